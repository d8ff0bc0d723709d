// Bitmap fonts: font descriptions (text and binary variant) with their page textures.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One page picture of a font; pages are addressed by their position in the list.
struct FontPage {
    int id = 0;                      // id as written in the description
    std::string file;                // picture path relative to the description's folder
    SDL_Texture* texture = nullptr;  // owned by the font; null when the picture failed
};

// One glyph: its rectangle on its page and how it sits on the line.
struct FontGlyph {
    int id = 0;  // character code
    int x = 0;   // rectangle on the page picture
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;  // rectangle relative to the pen and the top of the line
    int yoffset = 0;
    int xadvance = 0;  // pen movement after the glyph
    int page = 0;      // index into the page list
    int chnl = 0;      // stored, not used
};

// Extra advance of `first` when `second` follows it.
struct FontKerning {
    int first = 0;
    int second = 0;
    int amount = 0;
};

// Hash of a kerning pair.
struct KerningPairHash {
    std::size_t operator()(const std::pair<int, int>& p) const noexcept {
        const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.first)) << 32) |
                                  static_cast<std::uint32_t>(p.second);
        return std::hash<std::uint64_t>()(key);
    }
};

// A loaded font; its owner frees it with destroyFont.
struct BitmapFont {
    // Informational fields, read but not used for layout.
    std::string face;
    int size = 0;
    bool bold = false;
    bool italic = false;
    std::string charset;
    bool unicode = false;
    int stretchH = 0;
    bool fixedHeight = false;
    bool smooth = false;
    bool aa = false;
    int padding[4] = {0, 0, 0, 0};  // up, right, down, left
    int spacing[2] = {0, 0};        // horizontal, vertical
    int outline = 0;

    int lineHeight = 0;  // line pitch and the reference for scaling
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    int pages = 0;  // page count announced by the common line
    bool packed = false;
    int alphaChnl = 0;
    int redChnl = 0;
    int greenChnl = 0;
    int blueChnl = 0;

    std::vector<FontPage> pageList;        // page pictures, in order
    std::vector<FontGlyph> glyphList;      // glyphs, in order; not changed after prepareFont
    std::vector<FontKerning> kerningList;  // kerning pairs, in order

    std::unordered_map<int, const FontGlyph*> glyphIndex;                        // id to glyph in glyphList
    std::unordered_map<std::pair<int, int>, int, KerningPairHash> kerningIndex;  // pair to amount
    int topOverhang = 0;     // how far glyphs rise above the line top, at least 0
    int bottomOverhang = 0;  // how far glyphs reach below the line pitch, at least 0
    bool valid = false;      // the reader found a complete description
};

// What one font may hold. The game's fonts have one page of 256 by 256 pixels and a few hundred
// glyphs; a description with more pages, or one whose records (with their indexes) and page
// pictures (as 32-bit pixels) would take more memory, is refused with the font's parse warning.
constexpr int FONT_MAX_PAGES = 64;
constexpr std::size_t FONT_MAX_BYTES = std::size_t{64} << 20;

// Bytes the glyph and kerning records take, with their index entries.
[[nodiscard]] std::size_t fontRecordBytes(std::size_t glyphs, std::size_t kernings);

// Reads "path" from the virtual file system, parses it and loads its pages with gRenderer.
// Null with one warning when the file is missing, unreadable or not a complete font.
[[nodiscard]] BitmapFont* loadFont(const std::string& path);
// Destroys every page texture, then the font; null is allowed.
void destroyFont(BitmapFont* font);
// Destroys both looks of a font pair (0 8-bit, 1 16-bit) and empties both slots.
void destroyFontPair(BitmapFont* (&pair)[2]);
// Destroys what the pair held, then loads look 0 from file8 and look 1 from file16.
void loadFontPair(BitmapFont* (&pair)[2], const std::string& file8, const std::string& file16);

// Parses a description of either variant; null when it is empty, incomplete or over the limits.
[[nodiscard]] std::unique_ptr<BitmapFont> parseFont(const unsigned char* data, std::size_t size);
// The text variant; the font's `valid` tells whether it was complete.
[[nodiscard]] std::unique_ptr<BitmapFont> parseTextFont(const unsigned char* data, std::size_t size);
// The binary variant of the given version (1 to 3), after its 4-byte header.
[[nodiscard]] std::unique_ptr<BitmapFont> parseBinaryFont(const unsigned char* data, std::size_t size,
                                                          int version);
// Builds the glyph and kerning indexes and the overhangs.
void indexFont(BitmapFont& font);
// indexFont, then a texture for every page still without one (directory ends in "/" or is empty).
// False, with the pages loaded so far kept, once the pages and records pass FONT_MAX_BYTES.
[[nodiscard]] bool prepareFont(BitmapFont& font, const std::string& directory);
