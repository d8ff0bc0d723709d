// Publisher splash and the loading screen with its progress bar, drawn straight to the window.
#pragma once

#include <SDL.h>

extern SDL_Texture* gSplashTexture;      // background of the loading screen, or null
extern SDL_Texture* gLoadingBarTexture;  // progress bar: upper half empty, lower half full; or null

// Shows branding/publisher.png alone for the given seconds; nothing and no wait without it.
void showPublisherSplash(double seconds);
// The splash's pause at start-up: PUBLISHER_PAUSE_SECONDS, or the seconds (0 to that) in the
// environment's SENVARO_PUBLISHER_PAUSE, which the test scripts set to start the game at once.
// Any other value gets a warning and the full pause.
[[nodiscard]] double publisherPauseSeconds();
constexpr double PUBLISHER_PAUSE_SECONDS = 3.0;
// Loads the loading background and the progress bar of the look Menu/GFX_16bit chooses.
void loadSplashTextures();
// Draws the loading screen with the bar filled by the fraction (0..1) and presents it.
void drawLoadingProgress(double fraction);
// Destroys both loading-screen textures and sets them to null.
void freeSplashTextures();
