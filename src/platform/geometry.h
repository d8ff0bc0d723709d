// Tests on screen rectangles.
#pragma once

#include <SDL.h>

// x <= px < x + w and y <= py < y + h; the far edges are summed in 64 bits, so a rectangle at a
// wild position cannot overflow.
[[nodiscard]] inline bool pointInRect(int px, int py, const SDL_Rect& rect) {
    const long long right = static_cast<long long>(rect.x) + rect.w;
    const long long bottom = static_cast<long long>(rect.y) + rect.h;
    return rect.x <= px && px < right && rect.y <= py && py < bottom;
}
