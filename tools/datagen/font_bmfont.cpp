/*
 * Serialises one BmFont into a BMFont description, either as text lines or as binary blocks. Both
 * writers emit info, common, pages, chars and kernings in that order and take their counts from
 * the vectors. The text writer formats each line in a reused buffer; the binary one fills a byte
 * vector per block, so its size is known before putBlock copies it out.
 */
#include "font_bmfont.h"

#include <cstdio>

namespace datagen {

std::string bmFontText(const BmFont& f) {
    std::string out;
    char line[512];
    std::snprintf(
        line, sizeof line,
        "info face=\"%s\" size=%d bold=%d italic=0 charset=\"\" unicode=1 stretchH=100 smooth=%d aa=1 "
        "padding=0,0,0,0 spacing=1,1 outline=0\n",
        f.face.c_str(), f.size, f.bold ? 1 : 0, f.smooth ? 1 : 0);
    out += line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=%d packed=0 alphaChnl=0 redChnl=4 "
                  "greenChnl=4 blueChnl=4\n",
                  f.lineHeight, f.base, f.scaleW, f.scaleH, static_cast<int>(f.pages.size()));
    out += line;
    for (size_t i = 0; i < f.pages.size(); ++i) {
        // The id is the position in f.pages, so a glyph's page number must index that same list.
        std::snprintf(line, sizeof line, "page id=%d file=\"%s\"\n", static_cast<int>(i), f.pages[i].c_str());
        out += line;
    }
    std::snprintf(line, sizeof line, "chars count=%d\n", static_cast<int>(f.glyphs.size()));
    out += line;
    for (const BmGlyph& g : f.glyphs) {
        // Negative field widths pad on the right, lining up the columns: id 65 becomes "65" and
        // two spaces.
        std::snprintf(line, sizeof line,
                      "char id=%-4u x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d "
                      "xadvance=%-5d page=%-2d chnl=15\n",
                      g.id, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance, g.page);
        out += line;
    }
    if (!f.kernings.empty()) {
        std::snprintf(line, sizeof line, "kernings count=%d\n", static_cast<int>(f.kernings.size()));
        out += line;
        for (const BmKerning& k : f.kernings) {
            std::snprintf(line, sizeof line, "kerning first=%u second=%u amount=%d\n", k.first, k.second,
                          k.amount);
            out += line;
        }
    }
    return out;
}

namespace {

void put8(std::vector<uint8_t>& b, int v) { b.push_back(static_cast<uint8_t>(v & 0xff)); }
// Low byte first, whatever the host's byte order. Negative offsets and kerning amounts come out as
// two's complement: -2 gives FE FF. Values beyond 16 bits lose their upper part.
void put16(std::vector<uint8_t>& b, int v) {
    put8(b, v);
    put8(b, v >> 8);
}
// The low half goes first: 0x01020304 is stored as 04 03 02 01.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, static_cast<int>(v & 0xffff));
    put16(b, static_cast<int>(v >> 16));
}
// Appends a block: type byte, 4-byte size of the data alone (version 3), the data.
void putBlock(std::vector<uint8_t>& out, int type, const std::vector<uint8_t>& data) {
    put8(out, type);
    put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

// Field order and widths are the format itself, with no names or padding in the bytes, so adding,
// dropping or reordering a put call shifts everything after it in the block.
std::vector<uint8_t> bmFontBinary(const BmFont& f) {
    std::vector<uint8_t> out{'B', 'M', 'F', 3};
    std::vector<uint8_t> info;
    put16(info, f.size);
    // bit 0 smooth, bit 1 unicode, bit 3 bold
    put8(info, (f.smooth ? 1 : 0) | 2 | (f.bold ? 8 : 0));
    put8(info, 0);                              // charset
    put16(info, 100);                           // stretchH
    put8(info, 1);                              // aa
    for (int i = 0; i < 4; ++i) put8(info, 0);  // padding
    put8(info, 1);
    put8(info, 1);  // spacing
    put8(info, 0);  // outline
    info.insert(info.end(), f.face.begin(), f.face.end());
    // The face name has no length field; this zero ends it. The info block is therefore 14 fixed
    // bytes plus the name and its terminator.
    put8(info, 0);
    putBlock(out, 1, info);

    std::vector<uint8_t> common;
    put16(common, f.lineHeight);
    put16(common, f.base);
    put16(common, f.scaleW);
    put16(common, f.scaleH);
    put16(common, static_cast<int>(f.pages.size()));
    put8(common, 0);  // bit field: not packed
    put8(common, 0);  // alpha channel holds the glyph
    put8(common, 4);
    put8(common, 4);
    put8(common, 4);  // colour channels are one
    putBlock(out, 2, common);

    // All page names must have the same length in this variant; ours differ only by number.
    std::vector<uint8_t> pages;
    // Each name carries its own zero byte, so two 10-character names make a 22-byte block.
    for (const std::string& p : f.pages) {
        pages.insert(pages.end(), p.begin(), p.end());
        put8(pages, 0);
    }
    putBlock(out, 3, pages);

    std::vector<uint8_t> chars;
    // Each record takes 20 bytes: a 4-byte id, seven 2-byte metrics, then page and channel bytes.
    // The glyph count is not stored; it follows from block size, so 3 glyphs give 60.
    for (const BmGlyph& g : f.glyphs) {
        put32(chars, g.id);
        put16(chars, g.x);
        put16(chars, g.y);
        put16(chars, g.width);
        put16(chars, g.height);
        put16(chars, g.xoffset);
        put16(chars, g.yoffset);
        put16(chars, g.xadvance);
        put8(chars, g.page);
        put8(chars, 15);
    }
    putBlock(out, 4, chars);

    // A copy, because the font is const and the filler pair must not reach the caller's list. Its
    // amount of 0 leaves spacing unchanged.
    std::vector<BmKerning> kerns = f.kernings;
    if (kerns.empty()) kerns.push_back(BmKerning{' ', ' ', 0});
    std::vector<uint8_t> pairs;
    // Ten bytes per pair, so the filler alone makes a 10-byte block.
    for (const BmKerning& k : kerns) {
        put32(pairs, k.first);
        put32(pairs, k.second);
        put16(pairs, k.amount);
    }
    putBlock(out, 5, pairs);
    return out;
}

}  // namespace datagen
