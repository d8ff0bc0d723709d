// The bitmap fonts: Liberation Sans rasterised by FreeType into BMFont descriptions and PNG pages,
// with glyphs designed on the pixel grid where a face that small or that hard runs together.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"
#include "context.h"
#include "files.h"
#include "font_bmfont.h"
#include "font_finish.h"
#include "pixel_glyphs.h"
#include "platform/data_files.h"

namespace datagen {

namespace {

const char* const FONT_FILE = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* const BOLD_FONT_FILE = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

// One font the game reads: its line height (the size in its name) and how it is drawn.
struct FontRecipe {
    int size;              // line height, as the game draws it
    int pixels;            // glyph size: the scores' digits are larger than their 8-pixel line
    bool bold;             // the scores: bold digits read better at that size
    int base;              // baseline below the line top; 0: the usual
    int ceiling;           // most rows a glyph may rise above the baseline, its edge included: taller
                           // ones (accented capitals) are lowered; 0: no limit
    bool edged;            // drawn in colours (referee calls, pop-ups, belt names): a dark edge
    bool binary;           // written in the binary variant, so the game's binary reader serves too
    int pixelScale[2];     // by look (8-bit, 16-bit): > 0 draws the designed pixel glyphs this big
    bool pixelDigitsOnly;  // only the figures are designed; the letters stay the face's
};

// On the status bar the names (line top y 1), the scores (y 12) and the belt texts (y 19) share
// columns, so those three fonts keep every glyph inside their line: the game moves a whole font
// down by whatever rises above its line top, which would push the rows into each other. Their
// baselines put the names' capitals on rows 3 to 11 (the umlauts' dots above, brackets to 13),
// the scores' bold digits on 14 to 19 and the belt texts' edged capitals on 22 to 31 (their
// umlauts from 20). Accents taller than an umlaut's are lowered to fit. The scores are a pixel
// font of seven rows (13 to 19) with a column of space after each figure; the menu font's
// 8-bit figures are the same design doubled, since its hard edge closes the face's counters.
const FontRecipe FONTS[] = {
    {18, 18, false, 0, 0, true, false, {2, 0}, true},     {16, 16, false, 0, 0, false, true, {0, 0}, false},
    {12, 12, false, 11, 11, false, false, {0, 0}, false}, {11, 11, false, 12, 12, true, false, {0, 0}, false},
    {8, 8, true, 8, 8, false, true, {1, 1}, false},
};

// One rendered glyph before packing: coverage rows (0..255), metrics in pixels.
struct RenderedGlyph {
    uint32_t id;
    int width, height, left, top, advance;
    std::vector<uint8_t> alpha;  // width * height
    std::vector<uint8_t> white;  // premultiplied grey; empty: the same as alpha
};

// The designed glyph in place of the face's, standing on the baseline.
bool designedGlyph(const FontRecipe& recipe, Look look, uint32_t code, RenderedGlyph& out) {
    const int scale = recipe.pixelScale[look == Look::Bit8 ? 0 : 1];
    if (scale <= 0 || !hasPixelGlyph(code, recipe.pixelDigitsOnly)) return false;
    PixelGlyph p = pixelGlyph(code, scale);
    out.id = code;
    out.width = p.width;
    out.height = p.height;
    out.left = 0;
    out.top = p.height;
    out.advance = p.advance;
    out.alpha = std::move(p.alpha);
    out.white.clear();
    return true;
}

// The edge takes a pixel on each side of the glyph; the advance grows by the same two pixels, so
// neighbouring letters keep their gap and a black text stays legible as a bolder one.
void addEdge(RenderedGlyph& g, Look look) {
    g.advance += 2;
    if (g.width == 0) return;
    EdgedGlyph e = edgeGlyph(g.alpha, g.width, g.height, look);
    g.width = e.width;
    g.height = e.height;
    g.top += 1;
    g.alpha = std::move(e.alpha);
    g.white = std::move(e.white);
}

// Renders one character in the look's mode: mono hinting with hard pixels for the 8-bit look,
// normal hinting with coverage for the 16-bit look. The advance comes from the same mode,
// so the layout matches the pixels.
bool renderGlyph(FT_Face face, uint32_t code, Look look, RenderedGlyph& out) {
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 && code != ' ') return false;
    FT_Int32 flags = FT_LOAD_RENDER | (look == Look::Bit8 ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Glyph(face, index, flags) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out.id = code;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < out.width; ++x) {
            uint8_t a;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                a = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
                a = row[x];
            out.alpha[static_cast<size_t>(y) * out.width + x] = a;
        }
    }
    const bool blank = std::all_of(out.alpha.begin(), out.alpha.end(), [](uint8_t a) { return a == 0; });
    if (out.width == 0 || out.height == 0 || blank) {
        out.width = out.height = 0;
        out.alpha.clear();
    }
    return true;
}

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Renders Latin-1 32..255 at the pixel size, packs the glyphs in rows onto one page and
// writes the page and the description (text or binary).
void writeFont(FT_Face face, const FontRecipe& recipe, Look look, const GenContext& ctx) {
    const int size = recipe.size;
    const bool binary = recipe.binary;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(recipe.pixels)) != 0)
        throw std::runtime_error("FreeType cannot set the pixel size");
    std::vector<RenderedGlyph> glyphs;
    for (uint32_t c = 32; c <= 255; ++c) {
        RenderedGlyph g;
        if (!renderGlyph(face, c, look, g)) continue;
        designedGlyph(recipe, look, c, g);
        // The edge adds a row on top, so an edged glyph must stop a row lower.
        const int ceiling = recipe.ceiling - (recipe.edged ? 1 : 0);
        if (recipe.ceiling > 0 && g.width > 0 && g.top > ceiling) {
            g.height = lowerGlyph(g.alpha, g.width, g.height, g.top - ceiling, look);
            g.top = ceiling;
        }
        if (recipe.edged) addEdge(g, look);
        glyphs.push_back(std::move(g));
    }

    const std::string stem = data_files::fontStem(size, look == Look::Bit8 ? 0 : 1);
    BmFont font;
    font.face = "SenvaroSans";  // a converted font may not carry the original's reserved name
    font.size = size;
    font.smooth = look == Look::Bit16;
    // The line is exactly the size, so the game draws the font unscaled; the descender fits
    // below the base and accents above the line top count as top overhang.
    font.lineHeight = size;
    font.base = recipe.base ? recipe.base : size - static_cast<int>(std::lround(size * 0.212));
    font.bold = recipe.bold;
    font.pages.push_back(stem + "_0.png");

    // Row packing with one pixel of space between glyphs.
    const int pageW = size <= 12 ? 256 : 512;
    int penX = 1, penY = 1, rowH = 0;
    for (const RenderedGlyph& rg : glyphs) {
        BmGlyph g;
        g.id = rg.id;
        g.width = rg.width;
        g.height = rg.height;
        g.xoffset = rg.left;
        g.yoffset = font.base - rg.top;
        g.xadvance = rg.advance;
        if (rg.width > 0) {
            if (penX + rg.width + 1 > pageW) {
                penX = 1;
                penY += rowH + 1;
                rowH = 0;
            }
            g.x = penX;
            g.y = penY;
            penX += rg.width + 1;
            rowH = std::max(rowH, rg.height);
        }
        font.glyphs.push_back(g);
    }
    const int pageH = nextPowerOfTwo(penY + rowH + 1);
    font.scaleW = pageW;
    font.scaleH = pageH;

    // White glyphs, coverage as alpha (premultiplied in memory: all four channels equal), with
    // their dark edge where they have one.
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH);
    cairo_surface_flush(page);
    unsigned char* data = cairo_image_surface_get_data(page);
    const int stride = cairo_image_surface_get_stride(page);
    std::memset(data, 0, static_cast<size_t>(stride) * pageH);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const RenderedGlyph& rg = glyphs[i];
        const BmGlyph& g = font.glyphs[i];
        for (int y = 0; y < rg.height; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(data + (g.y + y) * stride) + g.x;
            for (int x = 0; x < rg.width; ++x) {
                const size_t at = static_cast<size_t>(y) * rg.width + x;
                const uint32_t a = rg.alpha[at];
                const uint32_t w = rg.white.empty() ? a : rg.white[at];
                row[x] = (a << 24) | (w << 16) | (w << 8) | w;
            }
        }
    }
    cairo_surface_mark_dirty(page);
    writeSurfacePngAndDestroy(page, joinPath(ctx.dataDir, "fonts/" + font.pages[0]));

    // Kerning in whole pixels of the hinted grid, where the face has a kerning table.
    if (FT_HAS_KERNING(face)) {
        auto designed = [&](uint32_t code) {
            return recipe.pixelScale[look == Look::Bit8 ? 0 : 1] > 0 &&
                   hasPixelGlyph(code, recipe.pixelDigitsOnly);
        };
        for (const RenderedGlyph& a : glyphs) {
            for (const RenderedGlyph& b : glyphs) {
                if (designed(a.id) || designed(b.id)) continue;  // their spacing is designed
                FT_Vector k;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a.id), FT_Get_Char_Index(face, b.id),
                                   FT_KERNING_DEFAULT, &k) == 0) {
                    int amount = static_cast<int>(k.x >> 6);
                    if (amount != 0) font.kernings.push_back(BmKerning{a.id, b.id, amount});
                }
            }
        }
    }

    const std::string path = joinPath(ctx.dataDir, data_files::fontFile(size, look == Look::Bit8 ? 0 : 1));
    if (binary)
        writeFile(path, bmFontBinary(font));
    else
        writeFile(path, bmFontText(font));
}

}  // namespace

void generateFonts(const GenContext& ctx) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType does not start");
    FT_Face faces[2] = {nullptr, nullptr};
    auto release = [&] {
        for (FT_Face f : faces)
            if (f) FT_Done_Face(f);
        FT_Done_FreeType(lib);
    };
    const char* const files[2] = {FONT_FILE, BOLD_FONT_FILE};
    for (int i = 0; i < 2; ++i) {
        if (FT_New_Face(lib, files[i], 0, &faces[i]) != 0) {
            faces[i] = nullptr;
            release();
            throw std::runtime_error(std::string("cannot open ") + files[i]);
        }
    }
    try {
        for (const FontRecipe& recipe : FONTS) {
            writeFont(faces[recipe.bold ? 1 : 0], recipe, Look::Bit8, ctx);
            writeFont(faces[recipe.bold ? 1 : 0], recipe, Look::Bit16, ctx);
        }
    } catch (...) {
        release();
        throw;
    }
    release();
}

}  // namespace datagen
