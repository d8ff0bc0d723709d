// The program's spine: start-up, main loop, resource sequences and shutdown.
#pragma once

#include "platform/screen.h"

#include <SDL.h>

#include <functional>
#include <string>

// Exit codes of gameMain; a shell sees them modulo 256 (1011 arrives as 243).
enum ExitCode {
    EXIT_OK = 0,
    EXIT_USAGE = 2,  // a bad command line: the problem and the usage on standard error, nothing started
    EXIT_SDL_INIT = 1000,
    EXIT_CREATE_WINDOW = 1001,
    EXIT_CREATE_RENDERER = 1002,
    EXIT_SAVE_DIR_PATH = 1004,
    EXIT_SAVE_DIR_CREATE = 1005,
    EXIT_PHYSFS_INIT = 1006,
    EXIT_MOUNT_SAVE_DIR = 1007,
    EXIT_MOUNT_BASE_DIR = 1008,
    EXIT_WRITE_DIR = 1009,
    EXIT_IMG_INIT = 1010,
    EXIT_NO_DATA = 1011,  // no archive in any place looked in and no unpacked data in the working directory
    EXIT_RECORDING_REFUSED = 1012,  // --play-recording or --export-video named a file that cannot be played
    EXIT_VIDEO_EXPORT = 1013,       // --export-video could not write its video (none is left)
};

// The whole program lifetime; the arguments are the command line's options (see command_line.h).
int gameMain(int argc, char** argv);
// Message box and one "[ERROR]: " line on standard output.
void showFatalError(int code, const std::string& message);
// One frame of the front end into the logical screen, then onto the window.
void drawFrame(SDL_Renderer* renderer);
// The same with another screen than the front end's, drawn in 640 x 400 coordinates.
void drawFrameWith(SDL_Renderer* renderer, const std::function<void(SDL_Renderer*)>& drawScreen);
// The resource groups, loaded during the loading screen and released at shutdown.
void loadAllResources();
void unloadAllResources();
