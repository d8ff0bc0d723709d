// BMFont descriptions: the glyph table of one rasterised font and its text and binary writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// One glyph's rectangle on its page and its placement relative to the pen and the line top.
struct BmGlyph {
    uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

// A kerning pair: amount is added to first's advance when second follows.
struct BmKerning {
    uint32_t first = 0, second = 0;
    int amount = 0;
};

// Everything a description file holds (one page per font here, but the writers take a list).
struct BmFont {
    std::string face;  // no spaces: the reader keeps only the first word
    int size = 0;
    bool bold = false, smooth = false;
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
    std::vector<std::string> pages;  // page file names relative to the .fnt, lower case, no spaces
    std::vector<BmGlyph> glyphs;
    std::vector<BmKerning> kernings;
};

// The text variant: info, common, page, chars, char lines (and kernings when there are any), LF ends.
std::string bmFontText(const BmFont& font);
// The binary variant, version 3: header "BMF" 3 and the five blocks; an empty kerning list
// gets one neutral pair, since a binary font is only complete with its kerning block.
std::vector<uint8_t> bmFontBinary(const BmFont& font);

}  // namespace datagen
