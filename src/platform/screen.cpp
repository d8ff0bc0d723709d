// The game window: activity and focus, mouse mapping.
#include "platform/screen.h"

SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
bool gQuitRequested = false;
SDL_Texture* gLogicalScreenTexture = nullptr;

namespace {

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

void windowToLogicalForSize(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0) {
        x = -1;
        y = -1;
        return;
    }
    const int fitHeight = static_cast<int>(w / 640.0 * 400.0);
    if (fitHeight <= h) {
        if (fitHeight <= 0) {
            x = -1;
            y = -1;
            return;
        }
        x = x * LOGICAL_WIDTH / w;
        y = (y - (h - fitHeight) / 2) * LOGICAL_HEIGHT / fitHeight;
    } else {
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
    if (gWindow) SDL_GetWindowSize(gWindow, &w, &h);
    windowToLogicalForSize(w, h, x, y);
}

SDL_Point logicalMousePosition() {
    SDL_Point p = {0, 0};
    SDL_GetMouseState(&p.x, &p.y);
    windowToLogical(p.x, p.y);
    return p;
}
