// The fight screen: background, referee, fighters, bonus objects, status bar, texts, fade, menu
// button, and the pause overlay while the match is paused.
#pragma once

#include <SDL.h>

// Draws the whole logical screen of the running match in the look gfx (0 or 1).
void drawFightScreen(SDL_Renderer* renderer, int gfx);
// The look the background is drawn in: -1 (the stored look, as always) or 0 and 1 for a screen
// that must show another machine's (a spectator shows the host's).
extern int gBackgroundLookShown;
