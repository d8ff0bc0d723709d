// The fighter and referee animations, effect pictures and fighter sounds.
#pragma once

// Loads the catalogue's records, the referee, the effects and the 28 sounds.
void loadFighterResources();
void releaseFighterResources();
