// Process entry: SDL's main-entry support hands the arguments to gameMain.
#include <SDL.h>
#include <SDL_main.h>

#include "app/shell.h"

int main(int argc, char** argv) { return gameMain(argc, argv); }
