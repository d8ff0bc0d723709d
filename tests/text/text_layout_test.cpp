// Cleaning, wrapping and measuring wide strings with the fixture font.
#include "text/text_layout.h"
#include "support/text/font_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace fixtures;

namespace {

// The fixture font with its indexes; 'A' and 'B' are 6 wide and advance 7, A then B kerns -1,
// a space advances 4, 'j' has xoffset -1; lines are 10 high with 2 above and 2 below.
class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        font = parseText(TEXT_FONT);
        ASSERT_TRUE(font);
        indexFont(*font);
    }
    std::unique_ptr<BitmapFont> font;
    const SDL_Rect wide{0, 0, 200, 100};
};

std::wstring withoutLineFeeds(std::wstring s) {
    s.erase(std::remove(s.begin(), s.end(), L'\n'), s.end());
    return s;
}

}  // namespace

TEST_F(TextLayout, CleaningAndWrapping) {
    const struct {
        const char* what;
        std::wstring text;
        int width;
        int flags;
        std::wstring expected;
    } cases[] = {
        {"carriage returns go, tabs become four spaces", L"A\r\n\tB", 200, 0, L"A\n    B"},
        {"single line drops line feeds", L"A\nB", 200, TEXT_SINGLE_LINE, L"AB"},
        {"no wrap keeps unknown characters", L"AZB", 200, 0, L"AZB"},
        {"character wrap breaks where a glyph would cross the edge", L"AAAA", 20, TEXT_WRAP_CHARS, L"AAA\nA"},
        {"a glyph ending exactly on the edge fits", L"AAA", 20, TEXT_WRAP_CHARS, L"AAA"},
        {"wrap passes drop unknown characters", L"AZB", 200, TEXT_WRAP_WORDS, L"AB"},
        {"word wrap keeps the space on the first line", L"AA AA", 20, TEXT_WRAP_WORDS, L"AA \nAA"},
        {"the unfinished word moves to the next line", L"A AB", 20, TEXT_WRAP_WORDS, L"A \nAB"},
        {"both wrap flags wrap by characters", L"A AB", 20, TEXT_WRAP_CHARS | TEXT_WRAP_WORDS, L"A A\nB"},
        {"a line feed restarts the line", L"AA\nAA", 12, TEXT_WRAP_CHARS, L"A\nA\nA\nA"},
        {"no wrap without a width", L"AAAA", 0, TEXT_WRAP_CHARS, L"AAAA"},
        {"empty", L"", 20, TEXT_WRAP_WORDS, L""},
    };
    for (const auto& c : cases) {
        const SDL_Rect rect{0, 0, c.width, 50};
        EXPECT_EQ(prepareText(font.get(), c.text, rect, c.flags, -1), c.expected) << c.what;
    }
}

TEST_F(TextLayout, WordWiderThanTheRectangleIsBrokenAgain) {
    const SDL_Rect rect{0, 0, 30, 100};
    const std::wstring text = L"AB AAAAAAAAAA BA";
    const std::wstring wrapped = prepareText(font.get(), text, rect, TEXT_WRAP_WORDS, -1);
    EXPECT_EQ(withoutLineFeeds(wrapped), text);
    LineWidths widths;
    (void)measureText(font.get(), wrapped, rect, 0, -1, &widths);
    ASSERT_GE(widths.count, 4);
    for (int w : widths.widths) EXPECT_LE(w, rect.w);
}

TEST_F(TextLayout, MeasuresBoxAndLineWidths) {
    LineWidths widths;
    // Kerning pulls B one pixel closer to A: 6 + 7 - 1 = 12 wide; 2 + 10 + 2 high.
    TextBox box = measureText(font.get(), L"AB", wide, 0, -1, &widths);
    EXPECT_EQ(std::make_tuple(box.x, box.y, box.w, box.h), std::make_tuple(0.0, 0.0, 12.0, 14.0));
    EXPECT_EQ(widths.widths, std::vector<int>{12});

    // The blank line takes no height and has no width entry.
    box = measureText(font.get(), L"A\n\nBBB", wide, 0, -1, &widths);
    EXPECT_EQ(box.h, 24.0);
    EXPECT_EQ(widths.count, 2);
    EXPECT_EQ(widths.widths, (std::vector<int>{6, 20}));

    // An unknown character neither draws nor moves the pen, but it breaks the kerning pair.
    EXPECT_EQ(measureText(font.get(), L"A\u0100B", wide, 0, -1).w, 13.0);
    // A negative xoffset at the line start moves the pen right.
    EXPECT_EQ(measureText(font.get(), L"j", wide, 0, -1).w, 3.0);
    // A tab advances like four spaces.
    EXPECT_EQ(measureText(font.get(), L"A\tB", wide, 0, -1, nullptr, true).w, 7.0 + 16 + 6);
    // Half size halves every metric.
    box = measureText(font.get(), L"AB", wide, 0, 5);
    EXPECT_EQ(std::make_tuple(box.w, box.h), std::make_tuple(6.0, 7.0));
}

TEST_F(TextLayout, AlignsTheBox) {
    const SDL_Rect rect{10, 20, 100, 50};
    const struct {
        int flags;
        double x, y;
    } cases[] = {
        {TEXT_LEFT | TEXT_TOP, 10, 20},
        {TEXT_RIGHT | TEXT_BOTTOM, 110 - 12, 70 - 14},
        {TEXT_HCENTER | TEXT_VCENTER, 60 - 6, 45 - 7},
        {TEXT_HCENTER | TEXT_RIGHT | TEXT_VCENTER | TEXT_BOTTOM, 60 - 6, 45 - 7},
    };
    for (const auto& c : cases) {
        const TextBox box = measureText(font.get(), L"AB", rect, c.flags, -1);
        EXPECT_EQ(std::make_tuple(box.x, box.y), std::make_tuple(c.x, c.y)) << c.flags;
    }
}

TEST_F(TextLayout, DegenerateInputsGiveEmptyBoxes) {
    LineWidths widths;
    widths.count = 5;
    const TextBox empty = measureText(font.get(), L"", wide, 0, -1, &widths);
    EXPECT_EQ(std::make_tuple(empty.x, empty.y, empty.w, empty.h), std::make_tuple(0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(widths.count, 0);
    EXPECT_EQ(measureText(font.get(), L"AB", SDL_Rect{5, 5, 0, 10}, 0, -1).w, 0.0);
    EXPECT_EQ(measureText(font.get(), L"AB", SDL_Rect{5, 5, 10, 0}, 0, -1).w, 0.0);
    EXPECT_EQ(measureText(nullptr, L"AB", wide, 0, -1).w, 0.0);
    EXPECT_EQ(prepareText(nullptr, L"AB", wide, TEXT_WRAP_WORDS, -1), L"");
    // Only characters the font lacks: prepared away by the wrap.
    EXPECT_EQ(measureText(font.get(), L"ZZ", wide, TEXT_WRAP_WORDS, -1, nullptr, true).w, 0.0);

    // A font without a usable line height is measured unscaled and stays finite.
    for (int lineHeight : {0, -10}) {
        font->lineHeight = lineHeight;
        const TextBox box = measureText(font.get(), L"AB", wide, TEXT_VCENTER, 12);
        EXPECT_EQ(box.w, 12.0) << lineHeight;
        EXPECT_TRUE(std::isfinite(box.y)) << lineHeight;
    }
}
