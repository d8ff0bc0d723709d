// The highlight of menu targets whose pictures have no highlighted frame: the arrows, the
// full-screen word and the flags.
#pragma once

#include <SDL.h>

// The highlight frame's colour: the lacquer red of the buttons, which stands out on the paper
// panels and differs from the gold frame of the chosen flag.
constexpr SDL_Color HIGHLIGHT_COLOUR = {200, 40, 24, 255};
// Thickness of a highlight frame, and the gap between it and its target, in pixels.
constexpr int HIGHLIGHT_FRAME = 2;
constexpr int HIGHLIGHT_GAP = 1;

// The arrow drawn once more over itself, added, so it lights up; (x, y) is its 16 x 18 cell.
void drawArrowHighlight(SDL_Renderer* renderer, int look, bool right, int x, int y);
// A frame of HIGHLIGHT_FRAME pixels around the rectangle, HIGHLIGHT_GAP pixels away from it.
void drawHighlightFrame(SDL_Renderer* renderer, const SDL_Rect& rect);
