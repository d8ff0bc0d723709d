// The game window: full screen on and off, activity and focus, mouse mapping.
#include "app/window.h"

#include <SDL.h>

#include "app/shell.h"
#include "settings/settings_store.h"

namespace {

// Answers questions about the window from SDL's current flags, switches full screen, and maps
// mouse positions to the logical screen. No state is cached here; the switches record the mode in
// gSettings, where leaveFullscreen also finds the size to return to. Without a window the flags
// are 0, so the state queries answer false.
Uint32 windowFlags() { return gWindow ? SDL_GetWindowFlags(gWindow) : 0; }

}  // namespace

int clampWindowWidth(int width) { return width < 320 ? 320 : (width > 16384 ? 16384 : width); }
int clampWindowHeight(int height) { return height < 200 ? 200 : (height > 16384 ? 16384 : height); }

bool isFullscreen() { return (windowFlags() & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0; }

bool isWindowActive() {
    const Uint32 flags = windowFlags();
    return (flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED);
}

bool hasInputFocus() { return (windowFlags() & SDL_WINDOW_INPUT_FOCUS) != 0; }

void enterFullscreen() {
    SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    gSettings.setBool("Window", "Fullscreen", true);
    SDL_SetWindowResizable(gWindow, SDL_FALSE);
}

void leaveFullscreen() {
    SDL_SetWindowFullscreen(gWindow, 0);
    // An edited file may hold a size no window can have; the stored values stay as they are.
    const int width = clampWindowWidth(gSettings.getInt("Window", "Width", 1024));
    const int height = clampWindowHeight(gSettings.getInt("Window", "Height", 768));
    const bool maximized = gSettings.getBool("Window", "Maximized", true);
    if (maximized) {
        SDL_MaximizeWindow(gWindow);
    } else {
        SDL_RestoreWindow(gWindow);
    }
    SDL_SetWindowSize(gWindow, width, height);
    SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_SetWindowResizable(gWindow, SDL_TRUE);
    gSettings.setBool("Window", "Fullscreen", false);
}

void windowToLogicalForSize(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0) {
        x = -1;
        y = -1;
        return;
    }
    // The height a 640:400 picture has at full window width. At 1280 x 1024 it is 800, leaving
    // bars of 112 above and below, so (640, 512) becomes (320, 200).
    const int fitHeight = static_cast<int>(w / 640.0 * 400.0);
    if (fitHeight <= h) {
        // A width of 1 gives 0.625, cut to 0, which would be a division by zero below.
        if (fitHeight <= 0) {
            x = -1;
            y = -1;
            return;
        }
        x = x * LOGICAL_WIDTH / w;
        // Points on the bars are not clamped: y = 0 in that window gives -56.
        y = (y - (h - fitHeight) / 2) * LOGICAL_HEIGHT / fitHeight;
    } else {
        // Bars at the sides: 1000 x 400 gives a width of 640 and bars of 180, so x = 500 becomes
        // 320.
        const int fitWidth = static_cast<int>(h / 400.0 * 640.0);
        if (fitWidth <= 0) {
            x = -1;
            y = -1;
            return;
        }
        x = (x - (w - fitWidth) / 2) * LOGICAL_WIDTH / fitWidth;
        y = y * LOGICAL_HEIGHT / h;
    }
}

void windowToLogical(int& x, int& y) {
    int w = 0;
    int h = 0;
    // Without a window both sizes stay 0 and the result is (-1, -1).
    if (gWindow) SDL_GetWindowSize(gWindow, &w, &h);
    windowToLogicalForSize(w, h, x, y);
}
