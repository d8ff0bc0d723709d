// The fight screen: background, referee, fighters, bonus objects, status bar, texts, fade, menu
// button, and the pause overlay while the match is paused.
#pragma once

#include <SDL.h>

// Draws the whole logical screen of the running match in the look gfx (0 or 1).
void drawFightScreen(SDL_Renderer* renderer, int gfx);
