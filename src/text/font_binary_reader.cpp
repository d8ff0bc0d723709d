// The binary variant of font descriptions, versions 1 to 3. Every size, count and terminator in
// the file is untrusted: each field is read inside its block and each block inside the buffer.
#include "text/bitmap_font.h"

#include <cstdint>
#include <cstring>

namespace {

// A bounded view of one block's bytes.
class Block {
public:
    Block(const unsigned char* data, std::uint64_t size) : data_(data), size_(size) {}

    std::uint64_t size() const { return size_; }
    // Whether `count` bytes at `offset` lie inside the block.
    bool has(std::uint64_t offset, std::uint64_t count) const {
        // Subtracting from the size, rather than adding offset and count, keeps huge values from
        // wrapping past the check.
        return offset <= size_ && count <= size_ - offset;
    }
    // The fixed-width readers do no bounds check; callers first establish the range with has() or
    // a record count derived from size().
    int u8(std::uint64_t o) const { return data_[o]; }
    // Low byte first: bytes 0x34 0x12 give 0x1234.
    int u16(std::uint64_t o) const { return data_[o] | (data_[o + 1] << 8); }
    // Sign-extended by hand so that the result does not hang on the platform's char or shifts.
    int i16(std::uint64_t o) const {
        const int v = u16(o);
        // For example 0xFFFE is 65534, and subtracting 65536 gives -2.
        return v >= 0x8000 ? v - 0x10000 : v;
    }
    std::uint32_t u32(std::uint64_t o) const {
        // Each byte is widened to unsigned before shifting, so a high last byte does not shift
        // into an int's sign bit.
        return static_cast<std::uint32_t>(data_[o]) | (static_cast<std::uint32_t>(data_[o + 1]) << 8) |
               (static_cast<std::uint32_t>(data_[o + 2]) << 16) |
               (static_cast<std::uint32_t>(data_[o + 3]) << 24);
    }
    // A uint32 id as the int the indexes use (values above INT_MAX wrap to negative ids).
    int id32(std::uint64_t o) const {
        const std::uint32_t v = u32(o);
        // 0xFFFFFFFF becomes -1; going through 64 bits keeps the subtraction in range.
        return v > 0x7FFFFFFFu ? static_cast<int>(static_cast<std::int64_t>(v) - 0x100000000LL)
                               : static_cast<int>(v);
    }
    // Length of the zero-terminated string at `offset`, or -1 when the block ends first.
    std::int64_t terminated(std::uint64_t offset) const {
        // Checked first so that the remaining length passed to memchr cannot wrap.
        if (offset >= size_) return -1;
        const void* zero = std::memchr(data_ + offset, 0, size_ - offset);
        if (!zero) return -1;
        return static_cast<const unsigned char*>(zero) - (data_ + offset);
    }
    std::string text(std::uint64_t offset, std::uint64_t length) const {
        return std::string(reinterpret_cast<const char*>(data_ + offset), length);
    }

private:
    const unsigned char* data_;
    std::uint64_t size_;
};

bool readInfo(const Block& b, int version, BitmapFont& f) {
    // Length of the fixed part, which is also where the face name starts; from version 2 on, the
    // outline byte makes it one longer.
    const std::uint64_t fixed = version >= 2 ? 14 : 13;
    if (!b.has(0, fixed)) return false;
    f.size = b.i16(0);
    const int bits = b.u8(2);
    f.smooth = bits & 0x01;
    f.unicode = bits & 0x02;
    f.italic = bits & 0x04;
    f.bold = bits & 0x08;
    f.fixedHeight = bits & 0x10;
    // The character set is kept as its raw byte in a one-character string.
    f.charset = std::string(1, static_cast<char>(b.u8(3)));
    f.stretchH = b.u16(4);
    f.aa = b.u8(6) != 0;
    for (int i = 0; i < 4; ++i) f.padding[i] = b.u8(7 + i);
    f.spacing[0] = b.u8(11);
    f.spacing[1] = b.u8(12);
    f.outline = version >= 2 ? b.u8(13) : 0;
    const std::int64_t nameLength = b.terminated(fixed);
    // A name without a terminator inside the block fails the font; an empty name is accepted.
    if (nameLength < 0) return false;
    f.face = b.text(fixed, static_cast<std::uint64_t>(nameLength));
    return true;
}

bool readCommon(const Block& b, int version, BitmapFont& f) {
    // Version 1 needs only the bytes up to the flags at offset 10; the four channel bytes follow
    // from version 2 on.
    if (!b.has(0, version >= 2 ? 15 : 11)) return false;
    f.lineHeight = b.u16(0);
    f.base = b.u16(2);
    f.scaleW = b.u16(4);
    f.scaleH = b.u16(6);
    f.pages = b.u16(8);
    // Limits the announced count only; readPages counts the actual names and applies the limit
    // again.
    if (f.pages > FONT_MAX_PAGES) return false;
    const int bits = b.u8(10);
    if (version >= 2) {
        f.packed = (bits & 0x80) != 0;
        f.alphaChnl = b.u8(11);
        f.redChnl = b.u8(12);
        f.greenChnl = b.u8(13);
        f.blueChnl = b.u8(14);
    } else {
        f.packed = false;
        // -1 cannot come from a byte field, so it stays distinct from every value a later version
        // can store.
        f.alphaChnl = f.redChnl = f.greenChnl = f.blueChnl = -1;
    }
    return true;
}

// Every name has the length of the first; false when the first has no terminator in the block.
bool readPages(const Block& b, BitmapFont& f) {
    const std::int64_t length = b.terminated(0);
    if (length < 0) return false;
    // At least 1 even for an empty first name, so the division below is defined. A 7-character
    // first name gives a stride of 8, and a 16-byte block holds two pages.
    const std::uint64_t stride = static_cast<std::uint64_t>(length) + 1;
    const std::uint64_t count = b.size() / stride;
    if (count > static_cast<std::uint64_t>(FONT_MAX_PAGES)) return false;
    f.pageList.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        FontPage page;
        page.id = static_cast<int>(i);
        std::string name = b.text(i * stride, static_cast<std::uint64_t>(length));
        // A later name may be shorter and padded with zeros, so it is cut at its first zero.
        page.file = name.substr(0, name.find('\0'));
        f.pageList.push_back(std::move(page));
    }
    return !f.pageList.empty();
}

bool readGlyphs(const Block& b, int version, BitmapFont& f) {
    // Versions differ only in the id, 4 bytes or 2; the other 16 bytes have the same layout.
    const std::uint64_t record = version >= 3 ? 20 : 18;
    const std::uint64_t count = b.size() / record;
    // Checked before reserve, so an oversized block is refused before memory is set aside for its
    // glyphs.
    if (count > FONT_MAX_BYTES || fontRecordBytes(count, 0) > FONT_MAX_BYTES) return false;
    f.glyphList.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t o = i * record;
        FontGlyph g;
        if (version >= 3) {
            g.id = b.id32(o);
            // Moves past the id so that the offsets below serve both layouts. In version 3 the
            // third record starts at 40 and its x is read at 44.
            o += 4;
        } else {
            g.id = b.u16(o);
            o += 2;
        }
        g.x = b.u16(o);
        g.y = b.u16(o + 2);
        g.width = b.u16(o + 4);
        g.height = b.u16(o + 6);
        g.xoffset = b.i16(o + 8);
        g.yoffset = b.i16(o + 10);
        g.xadvance = b.i16(o + 12);
        g.page = b.u8(o + 14);
        g.chnl = b.u8(o + 15);
        f.glyphList.push_back(g);
    }
    // An incomplete record at the end is dropped by the division, but at least one whole glyph is
    // required.
    return count >= 1;
}

bool readKernings(const Block& b, int version, BitmapFont& f) {
    const std::uint64_t record = version >= 3 ? 10 : 6;
    const std::uint64_t count = b.size() / record;
    // Counts the glyphs already read, so glyphs and kernings share one memory limit; this relies
    // on the glyph block coming first.
    if (count > FONT_MAX_BYTES || fontRecordBytes(f.glyphList.size(), count) > FONT_MAX_BYTES) return false;
    f.kerningList.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t o = i * record;
        FontKerning k;
        if (version >= 3) {
            k.first = b.id32(o);
            k.second = b.id32(o + 4);
            k.amount = b.i16(o + 8);
        } else {
            k.first = b.u16(o);
            k.second = b.u16(o + 2);
            k.amount = b.i16(o + 4);
        }
        f.kerningList.push_back(k);
    }
    return count >= 1;
}

}  // namespace

// Walks the blocks and hands each expected one to its reader, which fills the font directly. The
// result is never null: every early return leaves `valid` false, possibly with some fields already
// filled, so callers must check the flag.
std::unique_ptr<BitmapFont> parseBinaryFont(const unsigned char* data, std::size_t size, int version) {
    auto font = std::make_unique<BitmapFont>();
    BitmapFont& f = *font;
    // The blocks come in this order, each once; anything else is skipped.
    enum Stage { WantInfo, WantCommon, WantPages, WantChars, WantKernings, Done };
    int stage = WantInfo;
    const std::uint64_t total = size;
    std::uint64_t pos = 4;
    // Requires a 5-byte block header and at least one byte after it; the first comparison keeps
    // the subtraction from wrapping.
    while (pos < total && total - pos > 5) {
        const int type = data[pos];
        std::uint64_t blockSize = Block(data + pos + 1, 4).u32(0);
        pos += 5;
        if (version < 3) {
            // Older versions count the block header in its size.
            if (blockSize < 5) return font;
            // A stored size of 20 leaves 15 bytes of content, exactly what readCommon needs in
            // version 2.
            blockSize -= 5;
        }
        // A block reaching past the buffer ends the parse, so the readers only see bytes that
        // exist.
        if (blockSize > total - pos) return font;
        const Block block(data + pos, blockSize);
        // Advanced before the type check, so a skipped block is stepped over as well.
        pos += blockSize;
        // Block types start at 1 and stages at 0: while WantPages (2) is current, only type 3 is
        // read. A pages block ahead of the common block is therefore passed over and does not
        // count later.
        if (type != stage + 1) continue;
        bool ok = false;
        switch (type) {
            case 1:
                ok = readInfo(block, version, f);
                break;
            case 2:
                ok = readCommon(block, version, f);
                break;
            case 3:
                ok = readPages(block, f);
                break;
            case 4:
                ok = readGlyphs(block, version, f);
                break;
            case 5:
                ok = readKernings(block, version, f);
                break;
            default:
                break;
        }
        if (!ok) return font;
        ++stage;
    }
    // Done is reached only after the kerning block, so a description without at least one kerning
    // pair is not valid.
    f.valid = stage == Done;
    return font;
}
