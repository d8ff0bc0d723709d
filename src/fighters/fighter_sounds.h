// Playing one fighter sound effect.
#pragma once

#include <SDL_mixer.h>

// Plays the chunk once on any free channel; a null chunk plays nothing.
void playFighterSound(Mix_Chunk* chunk);
