// Process entry: SDL's main-entry support hands the arguments to gameMain.
#include <SDL.h>
#include <SDL_main.h>

#include <cstdio>

#include "app/shell.h"

int main(int argc, char** argv) {
    // Diagnostic lines leave one by one, also when standard output is a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return gameMain(argc, argv);
}
