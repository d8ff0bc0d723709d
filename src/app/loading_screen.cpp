// Placeholder until the loading screen is built: nothing is shown.
#include "app/loading_screen.h"

void showPublisherSplash(double) {}
void loadSplashTextures() {}
void drawLoadingProgress(double) {}
void freeSplashTextures() {}
