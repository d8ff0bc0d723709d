// drawText on a software renderer: glyph boxes, alignment, scaling, clipping and colour.
#include "platform/screen.h"
#include "support/text/font_fixtures.h"
#include "text/text_layout.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

constexpr std::uint32_t BLACK_COLOUR = 0x000000FF;
constexpr std::uint32_t RED_COLOUR = 0xFF0000FF;
constexpr std::uint32_t GREEN_COLOUR = 0x00FF00FF;
const TextColour red{255, 0, 0, 255};
const TextColour green{0, 255, 0, 255};

// Every glyph of the fixture font draws as a filled rectangle in the text's colour.
class TextDraw : public ::testing::Test {
protected:
    void SetUp() override {
        font = parseText(TEXT_FONT);
        ASSERT_TRUE(font);
        indexFont(*font);
        attachWhitePages(*font);
    }
    void TearDown() override {
        if (font) releasePages(*font);
    }
    SoftwareScreen screen;  // 64 x 32
    std::unique_ptr<BitmapFont> font;
    const SDL_Rect full{0, 0, 64, 32};
};

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

::testing::AssertionResult inkIs(SoftwareScreen& s, SDL_Rect expected) {
    const SDL_Rect r = s.inkBox();
    if (sameRect(r, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "ink at (" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

}  // namespace

TEST_F(TextDraw, GlyphSitsBelowTheTopOverhang) {
    // The box starts at y 5; the tallest glyph rises 2 above the line, 'A' starts 1 below it.
    drawText(font.get(), L"A", SDL_Rect{10, 5, 50, 20}, 0, -1, red);
    EXPECT_TRUE(inkIs(screen, SDL_Rect{10, 8, 6, 8}));
    EXPECT_EQ(screen.pixel(12, 10), RED_COLOUR);
}

TEST_F(TextDraw, BlankLineTakesNoSpace) {
    drawText(font.get(), L"A\n\nB", full, 0, -1, red);
    EXPECT_TRUE(inkIs(screen, SDL_Rect{0, 3, 6, 18}));  // A in rows 3..10, B in 13..20
    EXPECT_EQ(screen.pixel(2, 11), BLACK_COLOUR);
    EXPECT_EQ(screen.pixel(2, 13), RED_COLOUR);
}

TEST_F(TextDraw, CentredLinesAreEachPlacedByTheirOwnWidth) {
    // Box 20 x 24 centred in 64 x 32: x 22, y 4. The A line is 6 wide, the BBB line 20.
    drawText(font.get(), L"A\n\nBBB", full, TEXT_HCENTER | TEXT_VCENTER, -1, red);
    EXPECT_TRUE(inkIs(screen, SDL_Rect{22, 7, 20, 18}));
    EXPECT_EQ(screen.pixel(28, 9), BLACK_COLOUR);
    EXPECT_EQ(screen.pixel(29, 9), RED_COLOUR);
    EXPECT_EQ(screen.pixel(34, 9), RED_COLOUR);
    EXPECT_EQ(screen.pixel(35, 9), BLACK_COLOUR);
    EXPECT_EQ(screen.pixel(22, 20), RED_COLOUR);
}

TEST_F(TextDraw, RightAndBottomAlignment) {
    drawText(font.get(), L"A", full, TEXT_RIGHT | TEXT_BOTTOM, -1, red);
    EXPECT_TRUE(inkIs(screen, SDL_Rect{58, 21, 6, 8}));
}

TEST_F(TextDraw, ScalingRoundsSizesUpAndPositionsDown) {
    // Size 5 on a 10-pixel font: 'A' advances 3.5, so the second A starts at floor(3.5);
    // 'g' is 5 x 9, drawn ceil(2.5) x ceil(4.5).
    drawText(font.get(), L"AAg", full, 0, 5, red);
    EXPECT_EQ(screen.pixel(2, 2), RED_COLOUR);
    EXPECT_EQ(screen.pixel(3, 2), RED_COLOUR);    // second A from x 3
    EXPECT_EQ(screen.pixel(6, 2), BLACK_COLOUR);  // 3 wide: x 3..5
    EXPECT_EQ(screen.pixel(7, 3), RED_COLOUR);    // g at floor(7.0)
    EXPECT_TRUE(inkIs(screen, SDL_Rect{0, 1, 10, 6}));
}

TEST_F(TextDraw, ClipsToTheRectangleAndRestoresTheClip) {
    const SDL_Rect narrow{0, 0, 10, 32};
    drawText(font.get(), L"AAAA", narrow, 0, -1, red);
    EXPECT_GT(screen.inkBox().w, 10);
    EXPECT_FALSE(SDL_RenderIsClipEnabled(gRenderer));

    screen.clear();
    drawText(font.get(), L"AAAA", narrow, TEXT_CLIP, -1, red);
    EXPECT_TRUE(inkIs(screen, SDL_Rect{0, 3, 10, 8}));
    EXPECT_FALSE(SDL_RenderIsClipEnabled(gRenderer));

    const SDL_Rect before{1, 2, 30, 20};
    SDL_RenderSetClipRect(gRenderer, &before);
    drawText(font.get(), L"AAAA", narrow, TEXT_CLIP, -1, red);
    SDL_Rect after{0, 0, 0, 0};
    SDL_RenderGetClipRect(gRenderer, &after);
    EXPECT_TRUE(sameRect(after, before));
}

TEST_F(TextDraw, EachCallSetsItsOwnColour) {
    drawText(font.get(), L"A", SDL_Rect{0, 0, 30, 30}, 0, -1, red);
    drawText(font.get(), L"B", SDL_Rect{20, 0, 30, 30}, 0, -1, green);
    EXPECT_EQ(screen.pixel(2, 5), RED_COLOUR);
    EXPECT_EQ(screen.pixel(22, 5), GREEN_COLOUR);

    drawText(font.get(), L"B", SDL_Rect{40, 0, 20, 30}, 0, -1, TextColour{0, 255, 0, 0});
    EXPECT_EQ(screen.pixel(42, 5), BLACK_COLOUR);  // fully transparent
}

TEST_F(TextDraw, SkipsWhatCannotBeDrawn) {
    // A glyph on a page that does not exist is not drawn but still advances the pen.
    const_cast<FontGlyph*>(font->glyphIndex.at('B'))->page = 3;
    drawText(font.get(), L"BA", full, 0, -1, red);
    EXPECT_TRUE(inkIs(screen, SDL_Rect{7, 3, 6, 8}));

    screen.clear();
    const wchar_t missing[] = {0x263A, 0};  // beyond the font's range
    drawText(font.get(), std::wstring(missing) + L"A", full, 0, -1, red);
    EXPECT_TRUE(inkIs(screen, SDL_Rect{0, 3, 6, 8}));

    screen.clear();
    drawText(font.get(), L"A", SDL_Rect{0, 0, 0, 32}, 0, -1, red);
    drawText(font.get(), L"A", SDL_Rect{0, 0, 64, 0}, 0, -1, red);
    drawText(font.get(), L"", full, 0, -1, red);
    drawText(nullptr, L"A", full, 0, -1, red);
    EXPECT_EQ(screen.inkBox().w, 0);

    // Without a usable line height the text is drawn unscaled.
    font->lineHeight = 0;
    drawText(font.get(), L"A", full, 0, 12, red);
    EXPECT_TRUE(inkIs(screen, SDL_Rect{0, 3, 6, 8}));
}
