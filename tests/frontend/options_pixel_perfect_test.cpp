// The options screen's pixel-perfect row: its targets switch the scaling and store it, its word
// shows the choice, and the setting is read back at start-up.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/front_end.h"
#include "frontend/menus.h"
#include "frontend/options_screen.h"
#include "platform/screen.h"
#include "settings/settings_store.h"
#include "settings/window_mode.h"
#include "support/front_end_fixture.h"

using namespace frontend_fixture;

namespace {

using Runs = std::vector<int>;

class OptionsPixelPerfect : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        gPixelPerfect = false;
        loadFrontEnd();
        clickAt(MAIN_OPTIONS.x + 5, MAIN_OPTIONS.y + 5);
        ASSERT_EQ(gGameState, STATE_OPTIONS);
        takeClicks();
    }
    void TearDown() override {
        gPixelPerfect = false;
        FrontEndTest::TearDown();
    }
    // The glyph runs of the row's word (the block font: O 8, N 7, F 8, A 3, U 5, S 3).
    Runs word() const { return blackRuns(PIXEL_PERFECT_BOX.y + 11, PIXEL_PERFECT_BOX.x, 540); }
};

TEST_F(OptionsPixelPerfect, ArrowsAndWordToggleAndStoreTheChoice) {
    const SDL_Point targets[] = {{425, 125}, {545, 125}, {490, 128}};
    bool expected = false;
    for (const SDL_Point& p : targets) {
        clickAt(p.x, p.y);
        expected = !expected;
        EXPECT_EQ(gPixelPerfect, expected) << p.x;
        EXPECT_EQ(gSettings.getBool("Window", "PixelPerfect", !expected), expected) << p.x;
        EXPECT_FALSE(isFullscreen());
    }
    EXPECT_EQ(takeClicks(), 3);
    // Beside the row and between it and the full-screen row: nothing.
    for (const SDL_Point& p : {SDL_Point{355, 125}, SDL_Point{425, 140}, SDL_Point{490, 150}})
        clickAt(p.x, p.y);
    EXPECT_TRUE(gPixelPerfect);
    EXPECT_EQ(takeClicks(), 0);
}

TEST_F(OptionsPixelPerfect, TheRowShowsItsArrowsAndTheWordOfTheChoice) {
    moveMouse(10, 10);
    frame();
    EXPECT_EQ(word(), (Runs{8, 8, 8}));  // "OFF"
    // The arrows stand in the volume rows' column.
    EXPECT_TRUE(sameRgb(pixel(365, 125), pictureColour(PicArrows, 0, "", 0)));
    EXPECT_TRUE(sameRgb(pixel(605, 125), pictureColour(PicArrows, 0, "", 1)));
    setPixelPerfect(true);
    frame();
    EXPECT_EQ(word(), (Runs{8, 7}));  // "ON"
    // The full-screen word below stays as the window is.
    EXPECT_EQ(blackRuns(171, 442, 540), (Runs{8, 8, 8}));
    gSettings.setString("Text", "Language", "ger");
    frame();
    EXPECT_EQ(word(), (Runs{3, 7}));  // "AN"
}

TEST_F(OptionsPixelPerfect, StartUpTakesTheStoredChoiceOffByDefault) {
    gPixelPerfect = true;
    applyPixelPerfectSetting();
    EXPECT_FALSE(gPixelPerfect);
    gSettings.setString("Window", "PixelPerfect", "1");
    applyPixelPerfectSetting();
    EXPECT_TRUE(gPixelPerfect);
}

}  // namespace
