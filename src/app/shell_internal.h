// The shell's internals: the calls that can fail at start-up (replaceable in tests),
// the save-directory helpers, the frame time and the shell's own event handling.
#pragma once

#include <SDL.h>

#include <string>

// The library calls whose failures start-up must survive, and the program folder's query (tests
// put the program elsewhere); the defaults are SDL's own.
struct ShellHooks {
    char* (*getPrefPath)(const char* org, const char* app);
    SDL_Window* (*createWindow)(const char* title, int x, int y, int w, int h, Uint32 flags);
    SDL_Renderer* (*createRenderer)(SDL_Window* window, int index, Uint32 flags);
    void (*destroyWindow)(SDL_Window* window);
    int (*showMessageBox)(Uint32 flags, const char* title, const char* message, SDL_Window* window);
    char* (*getBasePath)();
};

// SDL's own functions.
[[nodiscard]] ShellHooks defaultShellHooks();
// The calls gameMain makes; tests replace single members and restore the defaults afterwards.
extern ShellHooks gShellHooks;

// Asks SDL for the save directory (creating it); on failure shows the 1005 box and returns false.
[[nodiscard]] bool ensureSaveDirectory();
// The save directory's path; on failure shows the 1004 box and returns the empty string.
[[nodiscard]] std::string saveDirectoryPath();
// The process's working directory, or the empty string.
[[nodiscard]] std::string workingDirectory();
// The folder of the program's own file, or the empty string.
[[nodiscard]] std::string programDirectory();

// Seconds since lastCounter (which moves to now): 0 right after a window event (clearing the
// flag), at most 0.1 otherwise.
[[nodiscard]] double computeFrameTime(Uint64 now, Uint64& lastCounter, Uint64 frequency,
                                      bool& windowEventSeen);
// The shell's reaction to one event: quit, window events, left Alt + Return, joystick hot-plug.
void handleShellEvent(const SDL_Event& event, bool& windowEventSeen);
