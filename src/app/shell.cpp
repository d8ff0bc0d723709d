// Placeholder spine until the shell is built.
#include "app/shell.h"

SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
bool gQuitRequested = false;
SDL_Texture* gLogicalScreenTexture = nullptr;

int gameMain(int, char**) { return 0; }
void showFatalError(int, const std::string&) {}
void drawFrame(SDL_Renderer*) {}
void loadAllResources() {}
void unloadAllResources() {}
