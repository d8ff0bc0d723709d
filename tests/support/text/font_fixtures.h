// Small fonts for the text tests: one description in the text variant, a writer for the same
// font in the binary variant, and a software renderer with a drawable page.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/bitmap_font.h"

namespace fixtures {

// Line height 10; glyphs ' ', 'A', 'B', 'g' (reaches 2 below the line), 'T' (rises 2 above it),
// 'j' (xoffset -1); kerning A then B is -1. The page is "test_0.png".
extern const char* const TEXT_FONT;

// Parses a text description; null when it is not a complete font.
std::unique_ptr<BitmapFont> parseText(const std::string& text);

// Little-endian byte writer for binary descriptions.
struct Bytes {
    std::vector<unsigned char> data;
    void u8(int v) { data.push_back(static_cast<unsigned char>(v)); }
    void u16(int v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(static_cast<int>(v >> 16));
    }
    void text(const std::string& s) { data.insert(data.end(), s.begin(), s.end()); }
};

// One block: its type and its data (the size field is written by binaryFont).
struct RawBlock {
    int type;
    std::vector<unsigned char> data;
};

// The blocks of TEXT_FONT's font in the given version (1 to 3).
std::vector<RawBlock> fixtureBlocks(int version);
// "BMF", the version and the blocks with the size field each version expects.
std::vector<unsigned char> binaryFont(int version, const std::vector<RawBlock>& blocks);
// Offset of block k's type byte in binaryFont's output.
std::size_t blockOffset(const std::vector<RawBlock>& blocks, std::size_t k);

// A software renderer on a 64 x 32 surface, installed as gRenderer for the test's lifetime.
class SoftwareScreen {
public:
    SoftwareScreen(int width = 64, int height = 32);
    ~SoftwareScreen();
    SDL_Surface* surface() const { return surface_; }
    // Fills the screen with opaque black.
    void clear();
    // The pixel as 0xRRGGBBAA.
    std::uint32_t pixel(int x, int y);
    // The bounding box of every pixel that is not black, or w = 0 when there is none.
    SDL_Rect inkBox();

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Gives every page of the font an opaque white texture of gRenderer, so that each glyph draws
// as a filled rectangle. The font's destroyFont or releasePages frees them.
void attachWhitePages(BitmapFont& font);
// Destroys the page textures of a font that is not freed by destroyFont.
void releasePages(BitmapFont& font);

}  // namespace fixtures
