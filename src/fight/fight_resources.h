// The fight's shared pictures, fonts and sounds.
#pragma once

void loadFightResources();
void releaseFightResources();
