// The game window: activity and focus, mouse mapping.
#include "platform/screen.h"

// Each window query reads SDL's flags afresh, so no copy of the window state has to be kept in
// step. A mouse position goes through windowToLogical, which picks the fitted or the whole-factor
// mapping by gPixelPerfect, the flag that applyPixelPerfect also passes to the renderer. Drawing
// and mapping must follow the same flag, or clicks would miss what is shown under them.
SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
bool gQuitRequested = false;
SDL_Texture* gLogicalScreenTexture = nullptr;
bool gPixelPerfect = false;

namespace {

// A null window yields no flags, so the queries built on this answer false before the window
// exists.
Uint32 windowFlags() { return gWindow ? SDL_GetWindowFlags(gWindow) : 0; }

// Rounds towards minus infinity, so that the pixels left of or above the picture map below 0.
int floorDivide(int value, int divisor) {
    // C++ division truncates towards zero: -1 / 2 is 0 with remainder -1, so 1 is taken off to
    // give -1. The divisor must be positive.
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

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
    // Tries the full width first: 1024 x 768 gives a height of 640 and bars of 64, so y 64 maps to
    // 0 and y 704 to 400, just past the picture. Results are not clamped to the logical screen.
    const int fitHeight = static_cast<int>(w / 640.0 * 400.0);
    if (fitHeight <= h) {
        // A width of 1 gives a height of 0, which would be a division by zero below.
        if (fitHeight <= 0) {
            x = -1;
            y = -1;
            return;
        }
        x = x * LOGICAL_WIDTH / w;
        y = (y - (h - fitHeight) / 2) * LOGICAL_HEIGHT / fitHeight;
    } else {
        // The window is too wide, so the bars go left and right: 1000 x 400 gives a width of 640
        // and bars of 180.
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

int pixelPerfectFactor(int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    const int byWidth = w / LOGICAL_WIDTH;
    const int byHeight = h / LOGICAL_HEIGHT;
    // The tighter side decides: 1920 x 1080 allows 3 by width but 2 by height, so the factor is 2.
    return byWidth < byHeight ? byWidth : byHeight;
}

SDL_Rect pixelPerfectViewport(int w, int h) {
    const int factor = pixelPerfectFactor(w, h);
    if (factor == 0) return SDL_Rect{0, 0, 0, 0};
    const int width = LOGICAL_WIDTH * factor;
    const int height = LOGICAL_HEIGHT * factor;
    return SDL_Rect{(w - width) / 2, (h - height) / 2, width, height};
}

void windowToLogicalPixelPerfect(int w, int h, int& x, int& y) {
    const int factor = pixelPerfectFactor(w, h);
    if (factor == 0) {
        windowToLogicalForSize(w, h, x, y);
        return;
    }
    const SDL_Rect view = pixelPerfectViewport(w, h);
    // With factor 2 and view.x 320, the window columns 320 and 321 both map to 0, and 319 maps to
    // -1.
    x = floorDivide(x - view.x, factor);
    y = floorDivide(y - view.y, factor);
}

void applyPixelPerfect(SDL_Renderer* renderer) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
    // SDL's whole-factor scaling gives the same viewport as pixelPerfectViewport; below factor 1
    // it would crop, so there the picture is scaled down as usual.
    const SDL_bool wanted = (gPixelPerfect && pixelPerfectFactor(w, h) > 0) ? SDL_TRUE : SDL_FALSE;
    if (SDL_RenderGetIntegerScale(renderer) != wanted) SDL_RenderSetIntegerScale(renderer, wanted);
}

void windowToLogical(int& x, int& y) {
    int w = 0;
    int h = 0;
    // Without a window the size stays 0 x 0, which either mapping turns into (-1, -1).
    if (gWindow) SDL_GetWindowSize(gWindow, &w, &h);
    if (gPixelPerfect) {
        windowToLogicalPixelPerfect(w, h, x, y);
    } else {
        windowToLogicalForSize(w, h, x, y);
    }
}

SDL_Point logicalMousePosition() {
    SDL_Point p = {0, 0};
    SDL_GetMouseState(&p.x, &p.y);
    windowToLogical(p.x, p.y);
    return p;
}
