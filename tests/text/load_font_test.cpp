// loadFont through the virtual file system: lowered paths, page textures and every warning.
#include "platform/screen.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"
#include "support/text/font_fixtures.h"
#include "text/text_layout.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// The screen sits in a unique_ptr so that its life can be nested inside that of the file system:
// built after the base SetUp and destroyed before the base TearDown.
class LoadFont : public PhysFsTest {
protected:
    void SetUp() override {
        PhysFsTest::SetUp();
        screen = std::make_unique<SoftwareScreen>();
    }
    void TearDown() override {
        screen.reset();
        PhysFsTest::TearDown();
    }
    // Writes an opaque white PNG of 64 x 64 under the archive layer.
    void writePage(const std::string& relative) {
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        // A fatal assertion in this helper only leaves writePage; the calling test carries on with
        // the failure recorded.
        ASSERT_NE(white, nullptr);
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        // IMG_SavePNG takes a real disk path and creates no directories, so the archive writes an
        // empty file at that place first and the picture then replaces it.
        archive().write(relative, "");
        ASSERT_EQ(IMG_SavePNG(white, (archive().path() / relative).string().c_str()), 0);
        SDL_FreeSurface(white);
    }
    // Copies by iterator range, since a binary font may hold zero bytes and a string built from a
    // plain pointer would end at the first one.
    static std::string bytesOf(const std::vector<unsigned char>& v) {
        return std::string(v.begin(), v.end());
    }

    std::unique_ptr<SoftwareScreen> screen;
};

}  // namespace

TEST_F(LoadFont, BothVariantsLoadWithTheirPages) {
    archive().write("fonts/test.fnt", TEXT_FONT);
    archive().write("fonts/test_bin.fnt", bytesOf(binaryFont(3, fixtureBlocks(3))));
    writePage("fonts/test_0.png");
    // The files are stored in lower case but asked for in mixed case, so the load succeeds only if
    // the lookup lowers the path. Both variants find their texture in the single page written
    // above.
    for (const char* path : {"Fonts/Test.fnt", "fonts/TEST_BIN.fnt"}) {
        SCOPED_TRACE(path);
        StdoutCapture out;
        BitmapFont* font = loadFont(path);
        EXPECT_EQ(out.take(), "");
        ASSERT_NE(font, nullptr);
        ASSERT_EQ(font->pageList.size(), 1u);
        EXPECT_NE(font->pageList[0].texture, nullptr);
        EXPECT_EQ(font->glyphIndex.size(), 6u);
        EXPECT_EQ(font->topOverhang, 2);

        screen->clear();
        drawText(font, L"A", SDL_Rect{0, 0, 64, 32}, 0, -1, TextColour{0, 0, 255, 255});
        // 'A' is 6 x 8 and starts at row 3 (overhang 2 plus yoffset 1), so pixel (2, 5) lies
        // inside it and must be opaque blue.
        EXPECT_EQ(screen->pixel(2, 5), 0x0000FFFFu);
        destroyFont(font);
    }
}

TEST_F(LoadFont, WarnsAndGivesNothing) {
    archive().write("fonts/empty.fnt", "");
    archive().write("fonts/junk.fnt", "this is no font\n");
    // A valid text font follows the four-byte header, so the refusal must come from the header and
    // not from the rest.
    archive().write("fonts/bmf4.fnt", std::string("BMF\x04") + TEXT_FONT);
    auto binary = binaryFont(2, fixtureBlocks(2));
    // The last block now ends three bytes short of its full data.
    binary.resize(binary.size() - 3);
    archive().write("fonts/cut.fnt", bytesOf(binary));
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"Fonts/Missing.fnt", "[WARN] - Font not loaded from file. File not found: Fonts/Missing.fnt\n"},
        {"Fonts/Empty.fnt",
         "[WARN] - Surface not loaded from file. File size 0 incorrect: Fonts/Empty.fnt\n"},
        {"fonts/junk.fnt", "[WARN] - Failed to parse font. Filename: fonts/junk.fnt\n"},
        {"fonts/bmf4.fnt", "[WARN] - Failed to parse font. Filename: fonts/bmf4.fnt\n"},
        {"fonts/cut.fnt", "[WARN] - Failed to parse font. Filename: fonts/cut.fnt\n"},
    };
    // The whole output is compared, so a second warning would fail too. The message must repeat
    // the path as the caller spelled it, capitals included.
    for (const auto& c : cases) {
        StdoutCapture out;
        EXPECT_EQ(loadFont(c.path), nullptr) << c.path;
        EXPECT_EQ(out.take(), c.message);
    }
}

TEST_F(LoadFont, PageProblemsDoNotFailTheFont) {
    // Two pages; only the second picture exists, and 'B' lives on it.
    std::string text = TEXT_FONT;
    // These edits depend on the exact fixture text, spaces included. If a search finds nothing,
    // npos reaches replace or insert, which throws out_of_range.
    text.replace(text.find("pages=1"), 7, "pages=2");
    text.insert(text.find("chars count"), "page id=1 file=\"two.png\"\n");
    text.replace(
        text.find(
            "char id=66   x=8    y=0   width=6   height=8   xoffset=0   yoffset=1   xadvance=7  page=0"),
        std::string(
            "char id=66   x=8    y=0   width=6   height=8   xoffset=0   yoffset=1   xadvance=7  page=0")
            .size(),
        "char id=66   x=8    y=0   width=6   height=8   xoffset=0   yoffset=1   xadvance=7  page=1");
    archive().write("fonts/two.fnt", text);
    writePage("fonts/two.png");

    StdoutCapture out;
    BitmapFont* font = loadFont("fonts/two.fnt");
    const std::string printed = out.take();
    ASSERT_NE(font, nullptr);
    EXPECT_NE(printed.find("fonts/test_0.png"), std::string::npos) << printed;
    // The failed page keeps its slot with a null texture, so page numbers in the glyphs still
    // match positions in pageList.
    EXPECT_EQ(font->pageList[0].texture, nullptr);
    EXPECT_NE(font->pageList[1].texture, nullptr);
    drawText(font, L"AB", SDL_Rect{0, 0, 64, 32}, 0, -1, TextColour{255, 255, 255, 255});
    EXPECT_EQ(screen->pixel(2, 5), 0x000000FFu);  // A: its page has no texture
    // 'A' advances 7 although it is not drawn, and kerning takes 1 back, so 'B' covers x 6 to 11.
    EXPECT_EQ(screen->pixel(8, 5), 0xFFFFFFFFu);  // B from the second page
    destroyFont(font);

    // Without a renderer the texture cannot be made: warned, and the font still loads.
    SDL_Renderer* renderer = gRenderer;
    gRenderer = nullptr;
    StdoutCapture noRenderer;
    font = loadFont("fonts/two.fnt");
    const std::string warned = noRenderer.take();
    // Restored before the assertions, because a fatal one would leave the test with gRenderer
    // still null.
    gRenderer = renderer;
    ASSERT_NE(font, nullptr);
    EXPECT_NE(warned.find("[WARN] - Failed to create texture from surface. Filename: fonts/two.png\n"),
              std::string::npos)
        << warned;
    destroyFont(font);
    destroyFont(nullptr);
}
