// Fonts over their limits (more than 64 pages, or more memory than a font may take) are refused
// with the font's parse warning; fonts at the limits load.
#include "support/media_bytes.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"
#include "support/text/font_fixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace fixtures;

namespace {

// A text description announcing `pages` pages, with `pageLines` page lines (all naming page.png)
// and `glyphs` glyph lines.
std::string textFont(int pages, int pageLines, int glyphs = 1) {
    std::string text = "info face=F size=10\ncommon lineHeight=10 base=8 scaleW=64 scaleH=64 pages=" +
                       std::to_string(pages) + "\n";
    for (int i = 0; i < pageLines; ++i) text += "page id=" + std::to_string(i) + " file=page.png\n";
    text += "chars count=" + std::to_string(glyphs) + "\n";
    for (int i = 0; i < glyphs; ++i)
        text += "char id=" + std::to_string(i) + " width=6 height=8 xadvance=7\n";
    return text;
}

// The binary fixture font with its common line announcing `announced` pages and `names` page
// names, or `glyphs` glyph records.
std::vector<unsigned char> binaryFontWith(int announced, int names, int glyphs = 6) {
    std::vector<RawBlock> blocks = fixtureBlocks(3);
    blocks[1].data[8] = static_cast<unsigned char>(announced & 0xFF);
    blocks[1].data[9] = static_cast<unsigned char>(announced >> 8);
    blocks[2].data.clear();
    for (int i = 0; i < names; ++i) {
        const std::string name = "page.png";
        blocks[2].data.insert(blocks[2].data.end(), name.begin(), name.end());
        blocks[2].data.push_back(0);
    }
    const std::vector<unsigned char> glyph(blocks[3].data.begin(), blocks[3].data.begin() + 20);
    blocks[3].data.clear();
    for (int i = 0; i < glyphs; ++i) blocks[3].data.insert(blocks[3].data.end(), glyph.begin(), glyph.end());
    return binaryFont(3, blocks);
}

std::unique_ptr<BitmapFont> parse(const std::string& text) { return parseText(text); }
std::unique_ptr<BitmapFont> parse(const std::vector<unsigned char>& bytes) {
    return parseFont(bytes.data(), bytes.size());
}

TEST(FontLimits, PageCountsUpTo64Parse) {
    const struct {
        const char* name;
        std::unique_ptr<BitmapFont> font;
        std::size_t pages;  // 0: refused
    } cases[] = {
        {"text, 1 page", parse(textFont(1, 1)), 1},
        {"text, 64 pages", parse(textFont(64, 64)), 64},
        {"text, 65 pages", parse(textFont(65, 65)), 0},
        {"text, 1000 pages", parse(textFont(1000, 1000)), 0},
        {"binary, 64 pages", parse(binaryFontWith(64, 64)), 64},
        {"binary, 65 names", parse(binaryFontWith(1, 65)), 0},
        {"binary, 65 announced", parse(binaryFontWith(65, 1)), 0},
        {"binary, 65535 announced", parse(binaryFontWith(65535, 1)), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pages == 0) {
            EXPECT_EQ(c.font, nullptr);
        } else {
            ASSERT_NE(c.font, nullptr);
            EXPECT_EQ(c.font->pageList.size(), c.pages);
        }
    }
}

TEST(FontLimits, RecordsBeyondTheMemoryLimitAreRefused) {
    // 64 MiB over the records with their index entries: some 760 thousand glyphs.
    const int fitting = static_cast<int>(FONT_MAX_BYTES / fontRecordBytes(1, 0));
    EXPECT_NE(parse(binaryFontWith(1, 1, 1000)), nullptr);
    EXPECT_NE(parse(binaryFontWith(1, 1, fitting)), nullptr);
    EXPECT_EQ(parse(binaryFontWith(1, 1, fitting + 1)), nullptr);
    EXPECT_EQ(parse(textFont(1, 1, fitting + 1)), nullptr);
    // Nor may one line hold more than 1024 tokens ("info face=F size=10" has five).
    for (int tokens : {1024, 1025}) {
        std::string extra;
        for (int i = 5; i < tokens; ++i) extra += " x";
        std::string text = textFont(1, 1);
        text.insert(text.find('\n'), extra);
        EXPECT_EQ(parse(text) != nullptr, tokens == 1024) << tokens;
    }
}

class FontPageMemory : public PhysFsTest {
protected:
    void SetUp() override {
        PhysFsTest::SetUp();
        screen = std::make_unique<SoftwareScreen>();
    }
    void TearDown() override {
        screen.reset();
        PhysFsTest::TearDown();
    }
    std::unique_ptr<SoftwareScreen> screen;
};

TEST_F(FontPageMemory, PagePicturesBeyondTheMemoryLimitRefuseTheFont) {
    // One page of 4096 x 2048 pixels takes 32 MiB: one fits, two with the records do not.
    archive().write("fonts/page.png", makePng(4096, 2048));
    for (int pages : {1, 2}) {
        SCOPED_TRACE(pages);
        archive().write("fonts/big.fnt", textFont(pages, pages));
        StdoutCapture capture;
        BitmapFont* font = loadFont("fonts/big.fnt");
        const std::string output = capture.take();
        if (pages == 1) {
            ASSERT_NE(font, nullptr);
            EXPECT_EQ(output, "");
            EXPECT_NE(font->pageList[0].texture, nullptr);
        } else {
            EXPECT_EQ(font, nullptr);
            EXPECT_EQ(output, "[WARN] - Failed to parse font. Filename: fonts/big.fnt\n");
        }
        destroyFont(font);
    }
}

}  // namespace
