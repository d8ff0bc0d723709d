// The highlight of menu targets whose pictures have no highlighted frame: the arrows, the
// full-screen word and the flags.
#pragma once

#include <SDL.h>

// The highlight's colour, the warm yellow of the highlighted buttons.
constexpr SDL_Color HIGHLIGHT_COLOUR = {255, 214, 90, 255};
// Thickness of a highlight frame in pixels.
constexpr int HIGHLIGHT_FRAME = 2;

// The arrow drawn once more over itself, added, so it lights up; (x, y) is its 16 x 18 cell.
void drawArrowHighlight(SDL_Renderer* renderer, int look, bool right, int x, int y);
// A frame of HIGHLIGHT_FRAME pixels just outside the rectangle (inside when inside is true).
void drawHighlightFrame(SDL_Renderer* renderer, const SDL_Rect& rect, bool inside);
