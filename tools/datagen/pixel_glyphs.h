// Glyphs designed on the pixel grid: the scores' small font and the 8-bit look's digits in the
// menu font, where a face rasterised that small runs 6, 8, 0 and 3 together.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

// One designed glyph: 5 columns by 7 rows on the baseline, drawn `scale` times, coverage 0 or 255.
struct PixelGlyph {
    int width = 0, height = 0;   // pixels of the drawn glyph
    int advance = 0;             // the design's 5 columns and one column of space, scaled
    std::vector<uint8_t> alpha;  // width * height
};

// Whether `code` has a designed glyph: the digits, the capitals and the punctuation a score or
// a name can hold (digitsOnly: just 0 to 9).
[[nodiscard]] bool hasPixelGlyph(uint32_t code, bool digitsOnly);
// The designed glyph of `code` at `scale` (1 or more); empty when it has none.
[[nodiscard]] PixelGlyph pixelGlyph(uint32_t code, int scale);

}  // namespace datagen
