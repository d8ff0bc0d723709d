// Publisher splash and the loading screen with its progress bar.
#pragma once

// Shows branding/publisher.png alone for the given seconds.
void showPublisherSplash(double seconds);
// Loads the loading background and the progress bar.
void loadSplashTextures();
// Draws the loading screen with the bar filled by the fraction (0..1) and presents it.
void drawLoadingProgress(double fraction);
void freeSplashTextures();
