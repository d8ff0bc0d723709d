// The one game window and its renderer, the logical screen, and the window queries every layer
// may ask: activity, focus and the mapping of window pixels to logical pixels.
#pragma once

#include <SDL.h>

constexpr int LOGICAL_WIDTH = 640;
constexpr int LOGICAL_HEIGHT = 400;

extern SDL_Window* gWindow;                 // the one game window, or null
extern SDL_Renderer* gRenderer;             // its renderer, or null
extern bool gQuitRequested;                 // ends the main loop after the current iteration
extern SDL_Texture* gLogicalScreenTexture;  // the 640 x 400 render target, or null
extern bool gPixelPerfect;                  // scale by whole factors only, with black bars

// The window is in (desktop) full screen.
[[nodiscard]] bool isFullscreen();
// Shown and not minimized.
[[nodiscard]] bool isWindowActive();
// The window has the keyboard focus.
[[nodiscard]] bool hasInputFocus();
// Window pixels to logical-screen pixels, in place; (-1, -1) for a window too small to map.
void windowToLogical(int& x, int& y);
// The same mapping for a window of w by h pixels.
void windowToLogicalForSize(int w, int h, int& x, int& y);
// The largest whole factor by which the logical screen fits a w by h window; 0 when none does.
[[nodiscard]] int pixelPerfectFactor(int w, int h);
// Where the logical screen lies in a w by h window scaled by pixelPerfectFactor: centred, the
// odd pixel of a bar on the right or bottom; empty when the factor is 0.
[[nodiscard]] SDL_Rect pixelPerfectViewport(int w, int h);
// The mapping with pixel-perfect scaling: each logical pixel is a square of factor window
// pixels; a window smaller than the logical screen maps as windowToLogicalForSize.
void windowToLogicalPixelPerfect(int w, int h, int& x, int& y);
// Sets the renderer's whole-factor scaling for its window target from gPixelPerfect; leaves the
// renderer alone when nothing changes. Call after the logical size is set.
void applyPixelPerfect(SDL_Renderer* renderer);
// The mouse position now, in logical-screen pixels.
[[nodiscard]] SDL_Point logicalMousePosition();
// The size used for a window: the stored value clamped to 320..16384 by 200..16384.
[[nodiscard]] int clampWindowWidth(int width);
[[nodiscard]] int clampWindowHeight(int height);
