// Publisher splash and the loading screen with its progress bar, drawn straight to the window.
#pragma once

#include <SDL.h>

extern SDL_Texture* gSplashTexture;      // background of the loading screen, or null
extern SDL_Texture* gLoadingBarTexture;  // progress bar: upper half empty, lower half full; or null

// Shows branding/publisher.png alone for the given seconds; nothing and no wait without it.
void showPublisherSplash(double seconds);
// Loads the loading background and the progress bar of the look Menu/GFX_16bit chooses.
void loadSplashTextures();
// Draws the loading screen with the bar filled by the fraction (0..1) and presents it.
void drawLoadingProgress(double fraction);
// Destroys both loading-screen textures and sets them to null.
void freeSplashTextures();
