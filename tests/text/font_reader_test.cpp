// The two font readers: fields, phases, counts, and hostile binary files.
#include "support/text/font_fixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <tuple>

using namespace fixtures;

namespace {

// Replaces the first occurrence of `from` in the fixture.
std::string fixtureWith(const std::string& from, const std::string& to) {
    std::string text = TEXT_FONT;
    const std::size_t at = text.find(from);
    // A pattern that is not in the fixture fails the test and leaves the text unedited, so a
    // changed fixture cannot quietly turn a case into a check of the plain font.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::unique_ptr<BitmapFont> parseBytes(const std::vector<unsigned char>& bytes) {
    // An exactly sized copy, so that the sanitizers see any read past the end.
    std::unique_ptr<unsigned char[]> copy(new unsigned char[bytes.size() ? bytes.size() : 1]);
    // data() of an empty vector may be null, which memcpy must not be given even for zero bytes.
    // The one-byte allocation still gives the reader a valid pointer with length 0.
    if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
    return parseFont(copy.get(), bytes.size());
}

// Puts all ten glyph fields into one value, so that a single comparison covers a whole record.
auto glyphTuple(const FontGlyph& g) {
    return std::make_tuple(g.id, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance, g.page,
                           g.chnl);
}

// Everything layout reads, and the informational fields both variants carry alike.
void expectSameFont(const BitmapFont& a, const BitmapFont& b) {
    // The charset and the channel fields are left out because the variants differ there; the
    // binary test checks charset and alphaChnl itself.
    EXPECT_EQ(a.face, b.face);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(std::make_tuple(a.bold, a.italic, a.smooth, a.aa, a.unicode, a.stretchH),
              std::make_tuple(b.bold, b.italic, b.smooth, b.aa, b.unicode, b.stretchH));
    EXPECT_EQ(std::vector<int>(a.padding, a.padding + 4), std::vector<int>(b.padding, b.padding + 4));
    EXPECT_EQ(std::make_tuple(a.lineHeight, a.base, a.scaleW, a.scaleH, a.pages),
              std::make_tuple(b.lineHeight, b.base, b.scaleW, b.scaleH, b.pages));
    // Asserting equal sizes first keeps the indexing below in range. A failed assertion leaves
    // this helper only, and the calling test goes on.
    ASSERT_EQ(a.pageList.size(), b.pageList.size());
    for (std::size_t i = 0; i < a.pageList.size(); ++i) {
        EXPECT_EQ(a.pageList[i].id, b.pageList[i].id);
        EXPECT_EQ(a.pageList[i].file, b.pageList[i].file);
    }
    ASSERT_EQ(a.glyphList.size(), b.glyphList.size());
    for (std::size_t i = 0; i < a.glyphList.size(); ++i) {
        EXPECT_EQ(glyphTuple(a.glyphList[i]), glyphTuple(b.glyphList[i])) << "glyph " << i;
    }
    ASSERT_EQ(a.kerningList.size(), b.kerningList.size());
    for (std::size_t i = 0; i < a.kerningList.size(); ++i) {
        EXPECT_EQ(std::make_tuple(a.kerningList[i].first, a.kerningList[i].second, a.kerningList[i].amount),
                  std::make_tuple(b.kerningList[i].first, b.kerningList[i].second, b.kerningList[i].amount));
    }
}

}  // namespace

TEST(TextFontReader, ReadsEveryField) {
    auto font = parseText(TEXT_FONT);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face, "Test");  // quotes only separate: the second word is a stray token
    EXPECT_EQ(font->size, 10);
    EXPECT_TRUE(font->bold);
    EXPECT_FALSE(font->italic);
    EXPECT_EQ(font->charset, "ANSI");
    EXPECT_EQ(font->stretchH, 100);
    EXPECT_EQ(std::vector<int>(font->padding, font->padding + 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(font->spacing[1], 2);
    EXPECT_EQ(font->lineHeight, 10);
    EXPECT_EQ(font->base, 8);
    EXPECT_EQ(font->alphaChnl, 1);
    ASSERT_EQ(font->pageList.size(), 1u);
    EXPECT_EQ(font->pageList[0].file, "test_0.png");
    ASSERT_EQ(font->glyphList.size(), 6u);
    // Glyph 5 is 'j', the one glyph with a negative xoffset, so this also checks that signs are
    // kept.
    EXPECT_EQ(glyphTuple(font->glyphList[5]), std::make_tuple(106, 32, 0, 3, 11, -1, 1, 3, 0, 15));
    ASSERT_EQ(font->kerningList.size(), 1u);
    EXPECT_EQ(font->kerningList[0].amount, -1);
}

TEST(TextFontReader, CrLfReadsLikeLf) {
    std::string crlf;
    for (const char* p = TEXT_FONT; *p; ++p) {
        // Puts a carriage return before each line feed, so the last value on each line is followed
        // by a byte that must not become part of it.
        if (*p == '\n') crlf += '\r';
        crlf += *p;
    }
    auto lf = parseText(TEXT_FONT);
    auto withCr = parseText(crlf);
    ASSERT_TRUE(lf && withCr);
    expectSameFont(*lf, *withCr);
}

// Each case edits the fixture and says whether the font stays valid.
TEST(TextFontReader, PhasesAndCountsDecideValidity) {
    // Must match the end of TEXT_FONT byte for byte, otherwise fixtureWith does not find it.
    const std::string kerningPart = "kernings count=1\nkerning first=65 second=66 amount=-1\n";
    // Kerning may be missing or announced as 0, but a kernings line needs a count and at least
    // that many pairs; chars needs a count above 0. In the bare info row the edit leaves "info"
    // alone on its line and moves the other fields to a line with the unknown tag x. In the row
    // with common before info, the fixture's own common line still follows.
    const struct {
        const char* what;
        std::string text;
        bool valid;
    } cases[] = {
        {"no kerning lines", fixtureWith(kerningPart, ""), true},
        {"kernings count 0", fixtureWith("kernings count=1", "kernings count=0"), true},
        {"kernings without count", fixtureWith("kernings count=1", "kernings"), false},
        {"fewer pairs than announced", fixtureWith("kernings count=1", "kernings count=2"), false},
        {"chars count 0", fixtureWith("chars count=6", "chars count=0"), false},
        {"chars without count", fixtureWith("chars count=6", "chars"), false},
        {"fewer glyphs than announced", fixtureWith("chars count=6", "chars count=7"), false},
        {"pages 0", fixtureWith("pages=1", "pages=0"), false},
        {"no page line", fixtureWith("page id=0 file=\"test_0.png\"\n", ""), false},
        {"no info line", fixtureWith("info face", "xinfo face"), false},
        {"tags are case-sensitive", fixtureWith("common lineHeight", "Common lineHeight"), false},
        {"a bare info line counts", fixtureWith("info face=\"Test Sans\"", "info\nx"), true},
        {"common before info", std::string("common pages=1\n") + TEXT_FONT, true},
        {"binary magic with version 4 goes to the text reader", std::string("BMF\x04") + TEXT_FONT, false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        auto font = parseText(c.text);
        EXPECT_EQ(font != nullptr, c.valid) << c.what;
    }
}

TEST(TextFontReader, LinesOutsideTheirPhaseAreIgnored) {
    // A page beyond pages=1, a glyph beyond count 5 ('j'), a pair beyond count 1.
    std::string text = fixtureWith("chars count=6", "chars count=5");
    // Inserted right after the one announced page line, so the page count is already met when it
    // is read.
    text.insert(text.find("chars count"), "page id=1 file=\"extra.png\"\n");
    text += "kerning first=1 second=2 amount=3\n";
    auto font = parseText(text);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pageList.size(), 1u);
    ASSERT_EQ(font->glyphList.size(), 5u);
    // 84 is 'T', the fifth glyph; the line for 'j' comes after the announced five and is dropped.
    EXPECT_EQ(font->glyphList.back().id, 84);
    EXPECT_EQ(font->kerningList.size(), 1u);

    // A glyph before the chars line does not count towards the glyphs.
    auto early = parseText(fixtureWith("chars count=6\n", "char id=90 width=1\nchars count=6\n"));
    ASSERT_TRUE(early);
    // Had the early line counted, id 90 would be in front and 'j' would have been left out.
    EXPECT_EQ(early->glyphList.front().id, 32);
    EXPECT_EQ(early->glyphList.size(), 6u);
}

// The pointer to member lets one table check different glyph fields. Extreme numbers are expected
// to clamp to INT_MAX or INT_MIN rather than wrap.
TEST(TextFontReader, KeyScanAndNumbers) {
    const struct {
        const char* what;
        std::string text;
        int FontGlyph::*field;
        int expected;
    } cases[] = {
        {"atoi stops at the first other byte", fixtureWith("width=6 ", "width=6px "), &FontGlyph::width, 6},
        {"no digits is 0", fixtureWith("width=6 ", "width=abc "), &FontGlyph::width, 0},
        {"plus sign", fixtureWith("width=6 ", "width=+6 "), &FontGlyph::width, 6},
        {"saturates high", fixtureWith("width=6 ", "width=99999999999999999999 "), &FontGlyph::width,
         INT_MAX},
        {"saturates low", fixtureWith("yoffset=1 ", "yoffset=-99999999999999999999 "), &FontGlyph::yoffset,
         INT_MIN},
        {"a missing key stays 0", fixtureWith("xadvance=7 ", ""), &FontGlyph::xadvance, 0},
        {"separator runs make no empty tokens", fixtureWith("width=6 ", "width = ,, 6 "), &FontGlyph::width,
         6},
    };
    for (const auto& c : cases) {
        auto font = parseText(c.text);
        ASSERT_TRUE(font) << c.what;
        // Index 1 is 'A'. The line of the space glyph has width 0, yoffset 0 and xadvance 4, so
        // the first match of each pattern falls in the line of 'A'.
        EXPECT_EQ(font->glyphList[1].*c.field, c.expected) << c.what;
    }
    // padding with too few values left on the line is skipped like an unknown key.
    auto font =
        parseText(fixtureWith("padding=1,2,3,4 spacing=1,2 outline=0", "spacing=1,2 outline=0 padding=1,2"));
    ASSERT_TRUE(font);
    // The edit moves padding to the end of the line, where just two values follow it instead of
    // four. Not even those two are stored.
    EXPECT_EQ(font->padding[0], 0);
}

TEST(FontIndex, IndexesAndOverhangs) {
    // The count must rise with the added glyph, or the reader would stop after six and drop the
    // last one.
    std::string text = fixtureWith("chars count=6", "chars count=7");
    text.insert(text.find("kernings"), "char id=65 x=40 width=2 height=3 xadvance=9\n");
    auto font = parseText(text);
    ASSERT_TRUE(font);
    indexFont(*font);
    ASSERT_EQ(font->glyphIndex.count(65), 1u);
    EXPECT_EQ(font->glyphIndex.at(65)->xadvance, 9);  // the later glyph with the same id wins
    // The index points into glyphList, so the list must not grow or move once indexFont has run.
    EXPECT_EQ(font->glyphIndex.at(65), &font->glyphList[6]);
    EXPECT_EQ(font->kerningIndex.at({65, 66}), -1);
    // 'T' has yoffset -2 and so rises 2 above the line.
    EXPECT_EQ(font->topOverhang, 2);
    // 'g' ends at 3 + 9 = 12 and 'j' at 1 + 11 = 12, which is 2 below the line height of 10.
    EXPECT_EQ(font->bottomOverhang, 2);

    auto flat = parseText(fixtureWith("yoffset=-2", "yoffset=0"));
    ASSERT_TRUE(flat);
    indexFont(*flat);
    // With 'T' at 0 no glyph has a negative yoffset, so nothing rises above the line.
    EXPECT_EQ(flat->topOverhang, 0);

    // Saturated metrics give bounded overhangs, not overflowed ones.
    auto wild = parseText(fixtureWith("yoffset=-2", "yoffset=-99999999999"));
    ASSERT_TRUE(wild);
    indexFont(*wild);
    // The yoffset is read as INT_MIN, whose negation, 2147483648, is one more than an int can
    // hold; the overhang stops at INT_MAX.
    EXPECT_EQ(wild->topOverhang, INT_MAX);
}

TEST(BinaryFontReader, EveryVersionReadsLikeTheTextFont) {
    auto text = parseText(TEXT_FONT);
    ASSERT_TRUE(text);
    for (int version = 1; version <= 3; ++version) {
        SCOPED_TRACE(version);
        auto binary = parseBytes(binaryFont(version, fixtureBlocks(version)));
        ASSERT_TRUE(binary);
        expectSameFont(*text, *binary);
        // The binary charset is a single byte, and 0 gives a string of one NUL character, not an
        // empty one.
        EXPECT_EQ(binary->charset, std::string(1, '\0'));
        // Version 1 has no channel bytes, so the field keeps -1 for "not given"; later versions
        // store 1.
        EXPECT_EQ(binary->alphaChnl, version == 1 ? -1 : 1);
        indexFont(*binary);
        // The text font is indexed again on each pass, so this also expects repeated indexing to
        // give the same overhangs.
        indexFont(*text);
        EXPECT_EQ(binary->topOverhang, text->topOverhang);
        EXPECT_EQ(binary->bottomOverhang, text->bottomOverhang);
    }
}

TEST(BinaryFontReader, BlockOrderAndKinds) {
    auto blocks = fixtureBlocks(3);
    auto withUnknown = blocks;
    // Lands between common and pages. A block of unknown type has to be stepped over by its size,
    // wherever it stands.
    withUnknown.insert(withUnknown.begin() + 2, RawBlock{9, {1, 2, 3}});
    withUnknown.insert(withUnknown.begin() + 4, RawBlock{1, {0, 0}});  // a second info: skipped
    EXPECT_TRUE(parseBytes(binaryFont(3, withUnknown)));

    auto noKerning = blocks;
    // Unlike the text variant, where the kerning lines may be missing, a binary font needs its
    // kerning block.
    noKerning.pop_back();
    EXPECT_FALSE(parseBytes(binaryFont(3, noKerning)));

    auto swapped = blocks;
    std::swap(swapped[3], swapped[4]);  // kerning before chars is skipped, so none is read
    EXPECT_FALSE(parseBytes(binaryFont(3, swapped)));

    // A big v3 id and the packed bit.
    auto big = blocks;
    // Four 0xFF bytes form the largest 32-bit id, which reads as -1 in the signed id field. The
    // kerning pair gets the same id, so that its key can be looked up below.
    big[3].data[0] = big[3].data[1] = big[3].data[2] = big[3].data[3] = 0xFF;
    big[4].data[0] = big[4].data[1] = big[4].data[2] = big[4].data[3] = 0xFF;
    // Byte 10 follows the five 16-bit fields of common; its top bit is the packed flag.
    big[1].data[10] = 0x80;
    auto font = parseBytes(binaryFont(3, big));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyphList[0].id, -1);
    EXPECT_TRUE(font->packed);
    indexFont(*font);
    EXPECT_EQ(font->kerningIndex.at({-1, 66}), -1);
}

TEST(BinaryFontReader, EveryTruncationIsInvalid) {
    for (int version = 1; version <= 3; ++version) {
        const auto full = binaryFont(version, fixtureBlocks(version));
        // Covers each proper prefix, from no bytes to one short of the end. This includes cuts
        // exactly between two blocks, where the blocks before the cut are whole but a later one is
        // absent.
        for (std::size_t length = 0; length < full.size(); ++length) {
            std::vector<unsigned char> cut(full.begin(), full.begin() + length);
            EXPECT_FALSE(parseBytes(cut)) << "version " << version << " length " << length;
        }
    }
}

TEST(BinaryFontReader, HostileSizesAndTerminators) {
    // Version 2 counts the 5 header bytes in the size field, which makes a size below 5 possible
    // as a case of its own.
    const auto blocks = fixtureBlocks(2);
    const struct {
        const char* what;
        std::size_t block;
        // The value written to the file, header included. The kerning block is correct at 6 + 5 =
        // 11, so 12 reaches one byte past the end; common needs 15 data bytes, and 5 + 10 leaves
        // it 10.
        std::uint32_t size;
    } sizes[] = {
        {"info size past the end", 0, 0xFFFFFFFFu},
        {"common size past the end", 1, 0x7FFFFFFFu},
        {"chars size past the end (a huge count)", 3, 0xFFFFFFF0u},
        {"kerning size one past the end", 4, 6 + 5 + 1},
        {"a v2 size below the header's 5 bytes", 2, 4},
        {"common shorter than its fields", 1, 5 + 10},
        {"info shorter than its fields", 0, 5 + 3},
    };
    for (const auto& c : sizes) {
        auto bytes = binaryFont(2, blocks);
        // The size field starts one byte after the block's type: common starts at 28, so its size
        // is at 29 to 32.
        const std::size_t at = blockOffset(blocks, c.block) + 1;
        // Writes the low byte first: 0x7FFFFFFF becomes FF FF FF 7F.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(c.size >> (8 * i));
        EXPECT_FALSE(parseBytes(bytes)) << c.what;
    }

    auto noFaceEnd = blocks;
    // binaryFont computes the size from the shortened data, so the block is consistent and the
    // terminator is the one thing wrong.
    noFaceEnd[0].data.pop_back();  // the name's zero byte
    EXPECT_FALSE(parseBytes(binaryFont(2, noFaceEnd))) << "face without terminator";

    auto noPageEnd = blocks;
    noPageEnd[2].data.pop_back();
    EXPECT_FALSE(parseBytes(binaryFont(2, noPageEnd))) << "page name without terminator";

    auto emptyChars = blocks;
    // A version 2 glyph record takes 18 bytes, so 17 hold none.
    emptyChars[3].data.resize(17);  // less than one record
    EXPECT_FALSE(parseBytes(binaryFont(2, emptyChars))) << "no whole glyph";

    // Two pages whose names share the first one's length; a remainder makes no page.
    auto twoPages = blocks;
    // Ten characters, as many as "test_0.png", so both names take 11 bytes with their zero byte.
    // The block then holds 11 + 11 + 1 = 23 bytes: two names and one byte over.
    const std::string second = "page_1.png";
    twoPages[2].data.insert(twoPages[2].data.end(), second.begin(), second.end());
    twoPages[2].data.push_back(0);
    twoPages[2].data.push_back('x');
    auto font = parseBytes(binaryFont(2, twoPages));
    ASSERT_TRUE(font);
    // The common block still announces one page, so the number of pages read comes from the size
    // of the pages block.
    ASSERT_EQ(font->pageList.size(), 2u);
    EXPECT_EQ(font->pageList[1].file, "page_1.png");
    // The block stores no page ids; a page's id is its position.
    EXPECT_EQ(font->pageList[1].id, 1);
}
