// The online screens drawn headless: each puts its words on the page (the fixture's block font),
// the panel draws over the scene, and Escape leaves as it does on the menus.
#include "frontend/online_screens.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frontend/menu_resources.h"
#include "input/game_controllers.h"
#include "platform/screen.h"
#include "settings/settings_store.h"
#include "support/front_end_fixture.h"

namespace {

// Draws the online screens straight into the renderer through their draw functions, without
// running the front end's frames, and reads pixels back to see what was written. Text is
// recognised by its exact ink colour inside fixed rectangles, so the checks depend on where a line
// stands and in which ink, not on its wording. Language comes from the settings store and the
// look, 0 or 1, from an argument. The leaving rules are tested apart from the drawing, with events
// built by hand; the key check remembers presses between calls, so SetUp resets it and the order
// of calls in that test matters.
class OnlineScreens : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        loadFrontEnd();
        // A press of Escape or Return is remembered outside the fixture, so one left over from
        // another test would let a bare release leave the screen here.
        resetOnlineScreenKeys();
    }

    // Pixels in the rectangle that have exactly the colour.
    int count(const SDL_Rect& r, SDL_Color colour) const {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                const SDL_Color p = pixel(x, y);
                // The comparison adds 1 or 0. All three channels must match and alpha is ignored,
                // so a blended pixel at a glyph's edge does not count.
                n += p.r == colour.r && p.g == colour.g && p.b == colour.b;
            }
        }
        return n;
    }
    void clear() {
        // Black is neither of the inks, so after this a count can come only from the next drawing.
        // The panel test also relies on this exact black to find untouched pixels.
        SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
        SDL_RenderClear(gRenderer);
    }
};

constexpr SDL_Color INK = {40, 22, 14, 255};
constexpr SDL_Color RED_INK = {150, 24, 12, 255};
constexpr SDL_Rect HEADLINE = {40, 110, 560, 40};
constexpr SDL_Rect BODY = {40, 160, 560, 170};
constexpr SDL_Rect BOTTOM = {40, 340, 560, 30};

TEST_F(OnlineScreens, EachScreenWritesItsLinesInBothLanguagesAndLooks) {
    for (const char* language : {"eng", "ger"}) {
        // Set before the drawing, because the draw functions are given the look but not the
        // language.
        gSettings.setString("Text", "Language", language);
        for (int look : {0, 1}) {
            clear();
            drawHostWaitingScreen(gRenderer, look, {"192.168.1.20", "10.0.0.2"}, 7340);
            EXPECT_GT(count(HEADLINE, RED_INK), 50) << language << look;
            EXPECT_GT(count(BODY, RED_INK), 50) << language << look;  // the addresses
            EXPECT_GT(count(BODY, INK), 50) << language << look;
            EXPECT_GT(count(BOTTOM, INK), 50) << language << look;

            clear();
            drawConnectingScreen(gRenderer, look, "dojo.example.org", 7340);
            EXPECT_GT(count(HEADLINE, RED_INK), 50) << language << look;  // one line: the headline
            EXPECT_GT(count(BOTTOM, INK), 50) << language << look;

            clear();
            OnlineEndDetail detail;
            detail.step = 120;
            drawOnlineMessage(gRenderer, look, OnlineEnd::Desync, detail);
            // A message may wrap over several lines, so this rectangle runs from y 110 to 319,
            // across the headline and most of the body.
            EXPECT_GT(count({40, 110, 560, 210}, RED_INK), 50) << language << look;
            EXPECT_GT(count(BOTTOM, INK), 50) << language << look;
        }
    }
}

// The bottom line stands in the middle of the page, which has no confirm button beside it.
TEST_F(OnlineScreens, TheBottomLineIsCentredOnThePage) {
    drawConnectingScreen(gRenderer, 1, "dojo.example.org", 7340);
    int left = 640, right = 0;
    for (int y = BOTTOM.y; y < BOTTOM.y + BOTTOM.h; ++y) {
        for (int x = BOTTOM.x; x < BOTTOM.x + BOTTOM.w; ++x) {
            const SDL_Color p = pixel(x, y);
            if (p.r == INK.r && p.g == INK.g && p.b == INK.b)
                left = std::min(left, x), right = std::max(right, x);
        }
    }
    // The middle of the first and last ink columns is compared with half of the 640 pixel page.
    // Ink from 200 to 441 gives 320.5, which the allowance of two pixels accepts.
    EXPECT_NEAR((left + right) / 2.0, 320, 2);
}

// A message too long for one line is wrapped into balanced lines a clear gap apart.
TEST_F(OnlineScreens, ALongMessageWrapsIntoBalancedLinesAGapApart) {
    OnlineEndDetail detail;
    // Two version texts of 24 characters each make the message too long for one line.
    detail.ourVersion = "1.2.3-with-a-long-suffix";
    detail.theirVersion = "1.2.4-with-a-long-suffix";
    drawOnlineMessage(gRenderer, 1, OnlineEnd::VersionRefused, detail);
    std::vector<std::pair<int, int>> lines;  // each line's first and last row of ink
    for (int y = 100; y < 335; ++y) {
        const bool ink = count({40, y, 560, 1}, RED_INK) > 0;
        // A row with ink opens a new line only if the row above had none; otherwise it extends the
        // last one. Ink in rows 120 to 130 and 137 to 147 gives two pairs. The test for an empty
        // list must come first, since back() needs an element.
        if (ink && (lines.empty() || lines.back().second < y - 1)) lines.push_back({y, y});
        if (ink) lines.back().second = y;
    }
    // An assertion that ends the test, because the smallest and largest widths below are read
    // through iterators that need at least one line. The gap is then counted from last to first
    // ink row, so 6 means five empty rows between.
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i].first - lines[i - 1].second, 6);
    // Balanced: no line holds a word or two alone.
    std::vector<int> widths;
    for (const auto& [top, bottom] : lines) {
        int left = 640, right = 0;
        for (int x = 40; x < 600; ++x)
            if (count({x, top, 1, bottom - top + 1}, RED_INK) > 0)
                left = std::min(left, x), right = std::max(right, x);
        widths.push_back(right - left);
    }
    // The narrowest line must be wider than half the widest: with a widest of 300, 151 passes and
    // 150 does not.
    EXPECT_GT(*std::min_element(widths.begin(), widths.end()),
              *std::max_element(widths.begin(), widths.end()) / 2);
}

TEST_F(OnlineScreens, MoreAddressesThanFitAndNoneAtAll) {
    drawHostWaitingScreen(gRenderer, 0, {"1.1.1.1", "2.2.2.2", "3.3.3.3", "4.4.4.4", "5.5.5.5", "6.6.6.6"},
                          1);
    EXPECT_EQ(count({0, 298, 640, 40}, RED_INK), 0);  // four shown: the fifth would reach y 298
    // Wipes the four red addresses, so that they cannot be counted in the drawing with an empty
    // list. That one must still put dark text in the body, but nothing red.
    clear();
    drawHostWaitingScreen(gRenderer, 0, {}, 1);
    EXPECT_EQ(count(BODY, RED_INK), 0);
    EXPECT_GT(count(BODY, INK), 50);
}

TEST_F(OnlineScreens, PanelDrawsOverTheSceneAndLeavesTheRestAlone) {
    clear();
    ConnectionStats stats;
    stats.roundTripMs = 48;
    stats.inputDelay = 2;
    // Far beyond the range of any integer type, where a plain conversion would be undefined.
    // Together with the negative loss below, it checks that odd statistics still leave labels and
    // values on the panel.
    stats.rollbacksPerSecond = 1e300;
    stats.longestRollback = 7;
    stats.packetsLost = -3;
    drawConnectionPanel(gRenderer, 1, stats);
    EXPECT_GT(count(CONNECTION_PANEL, {255, 240, 204, 255}), 50);  // labels
    EXPECT_GT(count(CONNECTION_PANEL, {255, 214, 90, 255}), 20);   // values
    const SDL_Rect right = {CONNECTION_PANEL.x + CONNECTION_PANEL.w, 0, 300, 400};
    // The strip begins at the panel's right edge and is 300 by 400, so all 120000 pixels must
    // still have the black from clear().
    EXPECT_EQ(count(right, {0, 0, 0, 255}), right.w * right.h);
}

// A one-colour picture in the archive layer.
void writeSolid(const TempDir& dir, const std::string& file, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
    // Saving a PNG does not create folders, so the language folder has to exist first.
    std::filesystem::create_directories((dir.path() / file).parent_path());
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_EQ(IMG_SavePNG(s, (dir.path() / file).c_str()), 0);
    SDL_FreeSurface(s);
}

TEST_F(OnlineScreens, PicturesLoadWhenFirstDrawnAndFollowTheLanguage) {
    // Each file gets its own colour, so one pixel tells which was drawn: look 0 takes the plain
    // name, look 1 the one ending in _16bit. German needs just the second, as it is drawn with
    // look 1 alone.
    const SDL_Color eng8 = {10, 80, 10, 255}, eng16 = {10, 90, 10, 255}, ger16 = {10, 100, 10, 255};
    writeSolid(archive(), "menu/eng/menu_online.png", 64, 40, eng8);
    writeSolid(archive(), "menu/eng/menu_online_16bit.png", 64, 40, eng16);
    writeSolid(archive(), "menu/ger/menu_online_16bit.png", 64, 40, ger16);
    writeSolid(archive(), "menu/online_panel_16bit.png", 26, 10, {70, 10, 10, 255});
    loadMenuLanguagePictures();  // the pictures written now are read, not the fixture's absent ones
    // Loading the language's pictures leaves the slot empty; the drawing below fills it.
    EXPECT_EQ(gOnlineScreenResources.background[0], nullptr);
    drawConnectingScreen(gRenderer, 0, "box", 1);
    EXPECT_TRUE(sameRgb(pixel(5, 5), eng8));
    drawOnlineMessage(gRenderer, 1, OnlineEnd::PeerLeft, {});
    EXPECT_TRUE(sameRgb(pixel(5, 5), eng16));
    clear();
    drawConnectionPanel(gRenderer, 1, {});
    EXPECT_TRUE(sameRgb(pixel(CONNECTION_PANEL.x + 2, CONNECTION_PANEL.y + 2), {70, 10, 10, 255}));
    // The second pixel, near the right edge, shows that the picture covers the panel's whole width
    // and not just its left end.
    EXPECT_TRUE(sameRgb(pixel(CONNECTION_PANEL.x + CONNECTION_PANEL.w - 2, CONNECTION_PANEL.y + 2),
                        {70, 10, 10, 255}));

    gSettings.setString("Text", "Language", "ger");
    loadMenuLanguagePictures();
    // The English picture drawn above filled this slot. The reload must empty it, or the next
    // drawing would still show English.
    EXPECT_EQ(gOnlineScreenResources.background[1], nullptr);
    drawHostWaitingScreen(gRenderer, 1, {}, 1);
    EXPECT_TRUE(sameRgb(pixel(5, 5), ger16));
    releaseMenuResources();
    EXPECT_EQ(gOnlineScreenResources.background[1], nullptr);
    EXPECT_EQ(gOnlineScreenResources.panel[1], nullptr);
}

SDL_Event key(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    // Zeroed first, so only the type, scancode and modifiers are set, and the key code stays 0.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    return e;
}

TEST_F(OnlineScreens, EscapeLeavesOnItsReleaseAfterItsPressHere) {
    // Released without a press on this screen (held over from the one before): stays.
    EXPECT_FALSE(onlineScreenLeaves(key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), false));
    // The press alone does not leave, but it is remembered, and the release in the next line then
    // does.
    EXPECT_FALSE(onlineScreenLeaves(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), false));
    EXPECT_TRUE(onlineScreenLeaves(key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), false));
    // Return leaves the message screen only, and never with Alt (full screen).
    EXPECT_FALSE(onlineScreenLeaves(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), false));
    // Return was pressed here too, yet its release stays: the second argument is false for screens
    // other than the message.
    EXPECT_FALSE(onlineScreenLeaves(key(SDL_KEYUP, SDL_SCANCODE_RETURN), false));
    EXPECT_FALSE(onlineScreenLeaves(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), true));
    EXPECT_FALSE(onlineScreenLeaves(key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT), true));
    EXPECT_FALSE(onlineScreenLeaves(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), true));
    EXPECT_TRUE(onlineScreenLeaves(key(SDL_KEYUP, SDL_SCANCODE_RETURN), true));
    // This press is followed by a reset instead of a release, so the release after it counts as
    // held over and stays.
    EXPECT_FALSE(onlineScreenLeaves(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), false));
    resetOnlineScreenKeys();
    EXPECT_FALSE(onlineScreenLeaves(key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), false));

    EXPECT_TRUE(onlineScreenPadLeaves(PadEast, false));
    // The pad needs no earlier press, and a direction held along with the button does not matter.
    // South leaves the message screen only, and Start beside it changes nothing.
    EXPECT_TRUE(onlineScreenPadLeaves(PadBack | PadUp, false));
    EXPECT_FALSE(onlineScreenPadLeaves(PadSouth | PadStart, false));
    EXPECT_TRUE(onlineScreenPadLeaves(PadSouth, true));
}

}  // namespace
