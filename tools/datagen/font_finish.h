// Finishing rendered glyphs for the bitmap fonts: a dark edge baked in (the game tints a font by
// multiplying its colour, so white glyph pixels take the tint and the dark edge stays dark on
// any background), and tall accented capitals lowered to fit under a font's ceiling.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace datagen {

// One glyph's pixels, premultiplied grey and alpha: fill is white, the edge black.
struct EdgedGlyph {
    int width = 0, height = 0;
    std::vector<uint8_t> white;  // premultiplied grey (the fill's coverage)
    std::vector<uint8_t> alpha;  // fill and edge together
};

// Grows a glyph's coverage (width x height, 0..255) by one pixel on every side and puts a dark
// edge round it: hard 8-neighbour pixels in the 8-bit look, a soft round edge in the 16-bit look.
[[nodiscard]] EdgedGlyph edgeGlyph(const std::vector<uint8_t>& coverage, int width, int height, Look look);

// Takes `rows` rows off a glyph's coverage (width x height, 0..255) while keeping its baseline:
// first the blank rows between an accent and its letter, then by squeezing it evenly; the
// 8-bit look's pixels stay hard. Returns the new height.
int lowerGlyph(std::vector<uint8_t>& coverage, int width, int height, int rows, Look look);

}  // namespace datagen
