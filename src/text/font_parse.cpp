// Choosing the reader for a font description, and the lookup tables built from it.
#include "text/bitmap_font.h"

#include <algorithm>
#include <climits>
#include <cstdint>

std::size_t fontRecordBytes(std::size_t glyphs, std::size_t kernings) {
    // An index entry: a hash node and its share of the buckets.
    constexpr std::size_t INDEX_ENTRY = 48;
    return glyphs * (sizeof(FontGlyph) + INDEX_ENTRY) + kernings * (sizeof(FontKerning) + INDEX_ENTRY);
}

std::unique_ptr<BitmapFont> parseFont(const unsigned char* data, std::size_t size) {
    if (!data || size == 0) return nullptr;
    std::unique_ptr<BitmapFont> font;
    if (size >= 4 && data[0] == 'B' && data[1] == 'M' && data[2] == 'F' && data[3] >= 1 && data[3] <= 3) {
        font = parseBinaryFont(data, size, data[3]);
    } else {
        font = parseTextFont(data, size);
    }
    if (!font->valid) return nullptr;
    return font;
}

void indexFont(BitmapFont& font) {
    font.topOverhang = 0;
    font.bottomOverhang = 0;
    font.glyphIndex.clear();
    font.kerningIndex.clear();
    // Metrics from a text file may be anything an int holds, so the sums are taken in 64 bits.
    std::int64_t top = 0;
    std::int64_t bottom = 0;
    for (const FontGlyph& g : font.glyphList) {
        font.glyphIndex[g.id] = &g;
        if (g.yoffset < 0) top = std::max(top, -static_cast<std::int64_t>(g.yoffset));
        bottom = std::max(bottom, static_cast<std::int64_t>(g.yoffset) + g.height - font.lineHeight);
    }
    font.topOverhang = static_cast<int>(std::min<std::int64_t>(top, INT_MAX));
    font.bottomOverhang = static_cast<int>(std::min<std::int64_t>(bottom, INT_MAX));
    for (const FontKerning& k : font.kerningList) {
        font.kerningIndex[{k.first, k.second}] = k.amount;
    }
}
