// Small fonts and a software screen for the text tests.
#include "support/text/font_fixtures.h"

#include "platform/screen.h"

#include <gtest/gtest.h>

namespace fixtures {

// Provides one small font in two encodings and a surface to draw it on. The text below and
// fixtureBlocks describe the same glyphs and kerning, binaryFont joins the blocks into a byte
// image, and blockOffset finds a block in it for tests that patch bytes. SoftwareScreen publishes
// its renderer through gRenderer, and attachWhitePages creates textures on that renderer. A screen
// must therefore exist before pages are attached, and the pages must be released before it goes.
const char* const TEXT_FONT =
    "info face=\"Test Sans\" size=10 bold=1 italic=0 charset=ANSI unicode=0 stretchH=100 smooth=1 "
    "aa=1 padding=1,2,3,4 spacing=1,2 outline=0\n"
    "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1 packed=0 alphaChnl=1 redChnl=0 "
    "greenChnl=0 blueChnl=0\n"
    "page id=0 file=\"test_0.png\"\n"
    "chars count=6\n"
    "char id=32   x=0    y=0   width=0   height=0   xoffset=0   yoffset=0   xadvance=4  page=0  chnl=15\n"
    "char id=65   x=0    y=0   width=6   height=8   xoffset=0   yoffset=1   xadvance=7  page=0  chnl=15\n"
    "char id=66   x=8    y=0   width=6   height=8   xoffset=0   yoffset=1   xadvance=7  page=0  chnl=15\n"
    "char id=103  x=16   y=0   width=5   height=9   xoffset=0   yoffset=3   xadvance=6  page=0  chnl=15\n"
    "char id=84   x=24   y=0   width=6   height=10  xoffset=0   yoffset=-2  xadvance=7  page=0  chnl=15\n"
    "char id=106  x=32   y=0   width=3   height=11  xoffset=-1  yoffset=1   xadvance=3  page=0  chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-1\n";

std::unique_ptr<BitmapFont> parseText(const std::string& text) {
    return parseFont(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Tests patch these blocks by position (0 info, 1 common, 2 pages, 3 chars, 4 kerning) and by byte
// offset, so the order and layout must stay. Version 1 lacks the outline byte and the four channel
// bytes; version 3 widens character ids from 16 to 32 bits.
std::vector<RawBlock> fixtureBlocks(int version) {
    Bytes info;
    info.u16(10);
    info.u8(0x09);  // smooth, bold
    info.u8(0);
    info.u16(100);
    info.u8(1);
    for (int p : {1, 2, 3, 4}) info.u8(p);
    info.u8(1);
    info.u8(2);
    if (version >= 2) info.u8(0);
    // The text reader keeps just the first word of "Test Sans" as the face, so the binary name is
    // "Test" to compare equal.
    info.text("Test");
    info.u8(0);

    Bytes common;
    // Five 16-bit fields fill bytes 0 to 9, with the page count at 8 and 9; the packed byte
    // follows at offset 10.
    for (int v : {10, 8, 64, 64, 1}) common.u16(v);
    common.u8(0);
    if (version >= 2) {
        for (int v : {1, 0, 0, 0}) common.u8(v);
    }

    Bytes pages;
    pages.text("test_0.png");
    pages.u8(0);

    struct G {
        int id, x, y, w, h, xo, yo, xa;
    };
    // Same order as the char lines of TEXT_FONT, because the comparison between the two variants
    // goes index by index.
    const G glyphs[] = {{32, 0, 0, 0, 0, 0, 0, 4},    {65, 0, 0, 6, 8, 0, 1, 7},
                        {66, 8, 0, 6, 8, 0, 1, 7},    {103, 16, 0, 5, 9, 0, 3, 6},
                        {84, 24, 0, 6, 10, 0, -2, 7}, {106, 32, 0, 3, 11, -1, 1, 3}};
    Bytes chars;
    for (const G& g : glyphs) {
        if (version >= 3) {
            chars.u32(static_cast<std::uint32_t>(g.id));
        } else {
            chars.u16(g.id);
        }
        // Negative offsets are written as two's complement: -2 becomes 0xFFFE, stored as FE FF.
        // With the id and the two closing bytes a record takes 18 bytes, or 20 in version 3.
        for (int v : {g.x, g.y, g.w, g.h, g.xo, g.yo, g.xa}) chars.u16(v & 0xFFFF);
        chars.u8(0);
        chars.u8(15);
    }

    Bytes kerning;
    if (version >= 3) {
        kerning.u32(65);
        kerning.u32(66);
    } else {
        kerning.u16(65);
        kerning.u16(66);
    }
    kerning.u16(-1 & 0xFFFF);

    return {{1, info.data}, {2, common.data}, {3, pages.data}, {4, chars.data}, {5, kerning.data}};
}

std::vector<unsigned char> binaryFont(int version, const std::vector<RawBlock>& blocks) {
    Bytes out;
    out.text("BMF");
    out.u8(version);
    for (const RawBlock& b : blocks) {
        out.u8(b.type);
        // Before version 3 the size field also counts the 5 bytes of type and size, so 6 bytes of
        // kerning data are announced as 11.
        out.u32(static_cast<std::uint32_t>(b.data.size() + (version < 3 ? 5 : 0)));
        out.data.insert(out.data.end(), b.data.begin(), b.data.end());
    }
    return out.data;
}

std::size_t blockOffset(const std::vector<RawBlock>& blocks, std::size_t k) {
    // The magic and the version take 4 bytes, then each block takes 5 plus its data. With 19 bytes
    // of version 2 info data, block 1 starts at 4 + 5 + 19 = 28.
    std::size_t offset = 4;
    for (std::size_t i = 0; i < k; ++i) offset += 5 + blocks[i].data.size();
    return offset;
}

SoftwareScreen::SoftwareScreen(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    EXPECT_NE(renderer_, nullptr) << SDL_GetError();
    gRenderer = renderer_;
    clear();
}

SoftwareScreen::~SoftwareScreen() {
    // The global is cleared first so that it never points at a destroyed renderer. The renderer
    // goes before the surface it draws into.
    gRenderer = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareScreen::clear() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderFlush(renderer_);
}

std::uint32_t SoftwareScreen::pixel(int x, int y) {
    // SDL may still hold queued draw commands; without the flush the surface could show an older
    // picture.
    SDL_RenderFlush(renderer_);
    const auto* row = static_cast<const unsigned char*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

SDL_Rect SoftwareScreen::inkBox() {
    int minX = surface_->w, minY = surface_->h, maxX = -1, maxY = -1;
    for (int y = 0; y < surface_->h; ++y) {
        for (int x = 0; x < surface_->w; ++x) {
            // The mask drops alpha, so the opaque black of clear() counts as empty.
            if ((pixel(x, y) & 0xFFFFFF00u) == 0) continue;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    // maxX is still -1 when no pixel had ink. Otherwise both edges are inclusive, hence the + 1:
    // columns 2 to 7 give a width of 6.
    if (maxX < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void attachWhitePages(BitmapFont& font) {
    for (FontPage& page : font.pageList) {
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_NE(white, nullptr);
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        page.texture = SDL_CreateTextureFromSurface(gRenderer, white);
        SDL_FreeSurface(white);
        ASSERT_NE(page.texture, nullptr) << SDL_GetError();
        SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    }
}

void releasePages(BitmapFont& font) {
    for (FontPage& page : font.pageList) {
        if (page.texture) SDL_DestroyTexture(page.texture);
        // Clearing the pointer makes a second call harmless.
        page.texture = nullptr;
    }
}

}  // namespace fixtures
