// The options screen driven by clicks: volumes, full screen, language, and what it stores.
#include <gtest/gtest.h>

#include "fight/fight_resources.h"
#include "frontend/front_end.h"
#include "frontend/menu_resources.h"
#include "frontend/menus.h"
#include "frontend/options_screen.h"
#include "media/audio.h"
#include "platform/screen.h"
#include "settings/settings_store.h"
#include "settings/window_mode.h"
#include "support/front_end_fixture.h"
#include "support/stdout_capture.h"

using namespace frontend_fixture;

namespace {

// Plays the options screen as a user would, with clicks at page positions, and checks each effect
// where it lands: the volume and window state, the settings store, the click sounds and the drawn
// pixels. SetUp reaches the screen through the main menu, so the tests begin in STATE_OPTIONS with
// the click count emptied. takeClicks() returns the clicks since its last call, which is why its
// place between the steps matters. Tests of the drawing set the state first, then draw a frame,
// then read pixels.
class OptionsScreen : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        loadFrontEnd();
        clickAt(MAIN_OPTIONS.x + 5, MAIN_OPTIONS.y + 5);
        ASSERT_EQ(gGameState, STATE_OPTIONS);
        // Drops the click that opened the screen; the counts in the tests would otherwise be one
        // too high.
        takeClicks();
    }
    void TearDown() override {
        // Switching the language is tested with the fight's pictures loaded, so they are let go
        // while the base fixture is still up.
        releaseFightResources();
        FrontEndTest::TearDown();
    }
    // The fallback of -1 lies outside 0 to 100, so an entry that was not stored cannot pass for a
    // volume.
    int storedPercent(const char* key) { return gSettings.getInt("Sound", key, -1); }
};

TEST_F(OptionsScreen, ArrowsStepTheVolumesInTenthsAndStopAtTheEnds) {
    ASSERT_DOUBLE_EQ(gSoundVolume, 0.5);
    ASSERT_DOUBLE_EQ(gMusicVolume, 0.5);
    clickAt(605, 240);  // sound right
    // Tenths have no exact binary form, so stepped volumes are compared with a small tolerance.
    EXPECT_NEAR(gSoundVolume, 0.6, 1e-9);
    EXPECT_NEAR(gMusicVolume, 0.5, 1e-9);
    clickAt(365, 272);  // music left
    EXPECT_NEAR(gMusicVolume, 0.4, 1e-9);
    EXPECT_EQ(storedPercent("Musicvolume"), 40);
    EXPECT_EQ(takeClicks(), 2);

    // Four clicks take the sound from 0.6 to 1.0, and the other eight must leave it there. The
    // music below goes from 0.4 to 0.0 in the same way.
    for (int i = 0; i < 12; ++i) clickAt(605, 240);
    EXPECT_DOUBLE_EQ(gSoundVolume, 1.0);
    EXPECT_EQ(storedPercent("Soundvolume"), 100);
    for (int i = 0; i < 12; ++i) clickAt(365, 272);
    EXPECT_DOUBLE_EQ(gMusicVolume, 0.0);
    EXPECT_EQ(storedPercent("Musicvolume"), 0);
    // Every hit clicks, also at the ends.
    EXPECT_EQ(takeClicks(), 16);  // the mixer has 16 channels; the rest found none free
}

TEST_F(OptionsScreen, BarClicksChooseTheVolumeByPosition) {
    struct Case {
        int x;
        double volume;
    };
    // The cases sit on both sides of the steps. They fit (x - 400 + 9) / 18 in whole numbers, as
    // tenths: 408 gives 17 / 18 = 0, 409 gives 1, 570 gives 179 / 18 = 9 and 571 gives 10.
    const Case cases[] = {{400, 0.0}, {408, 0.0}, {409, 0.1}, {490, 0.5}, {570, 0.9}, {571, 1.0}, {579, 1.0}};
    for (const Case& c : cases) {
        clickAt(c.x, 240);
        EXPECT_NEAR(gSoundVolume, c.volume, 1e-9) << "sound at x " << c.x;
        clickAt(c.x, 285);
        EXPECT_NEAR(gMusicVolume, c.volume, 1e-9) << "music at x " << c.x;
    }
    // Near the upper edge of the music bar: y 270 still hits it, while 267 counts as a gap in the
    // next test.
    clickAt(490, 270);
    EXPECT_EQ(storedPercent("Musicvolume"), 50);
}

TEST_F(OptionsScreen, GapsBetweenTargetsHitNothing) {
    // The first two points lie between the sound bar and its arrows, the next two between the
    // sound and music bars. x 273 falls between the two flags.
    const SDL_Point misses[] = {{380, 240}, {590, 240}, {500, 254}, {500, 267},
                                {355, 165}, {420, 182}, {273, 340}, {190, 150}};
    for (const SDL_Point& p : misses) clickAt(p.x, p.y);
    EXPECT_EQ(gGameState, STATE_OPTIONS);
    EXPECT_DOUBLE_EQ(gSoundVolume, 0.5);
    EXPECT_DOUBLE_EQ(gMusicVolume, 0.5);
    EXPECT_FALSE(isFullscreen());
    EXPECT_EQ(takeClicks(), 0);
}

TEST_F(OptionsScreen, VolumeDotsShowTheRoundedVolume) {
    setSoundVolume(0.3);
    // 8.6 tenths must round up; cutting off the fraction would light only eight dots.
    setMusicVolume(0.86);  // nine dots
    moveMouse(10, 10);
    frame();
    for (int i = 0; i < 10; ++i) {
        // Dots are 18 pixels apart and read in their middle, from x 409 for the first to 571 for
        // the last.
        const int x = 400 + 18 * i + 9;
        EXPECT_TRUE(sameRgb(pixel(x, 244), pictureColour(i < 3 ? PicDotLit : PicDotUnlit, 0, "")))
            << "sound " << i;
        EXPECT_TRUE(sameRgb(pixel(x, 277), pictureColour(i < 9 ? PicDotLit : PicDotUnlit, 0, "")))
            << "music " << i;
    }
    EXPECT_TRUE(sameRgb(pixel(365, 240), pictureColour(PicArrows, 0, "", 0)));
    EXPECT_TRUE(sameRgb(pixel(605, 240), pictureColour(PicArrows, 0, "", 1)));
}

TEST_F(OptionsScreen, FullscreenTargetsToggleAndStoreTheChoice) {
    // The left arrow, the right arrow and the word. All three toggle, so the state goes on, off,
    // on, whichever side is clicked.
    const SDL_Point targets[] = {{425, 165}, {545, 165}, {490, 170}};
    bool expected = false;
    for (const SDL_Point& p : targets) {
        clickAt(p.x, p.y);
        expected = !expected;
        EXPECT_EQ(isFullscreen(), expected) << p.x;
        // The fallback is the opposite of what is expected, so a choice that was not stored fails
        // the check.
        EXPECT_EQ(gSettings.getBool("Window", "Fullscreen", !expected), expected);
    }
    EXPECT_EQ(takeClicks(), 3);
}

TEST_F(OptionsScreen, FullscreenWordFollowsTheWindowAndTheLanguage) {
    // Glyph widths of the block font: O 8, N 7, F 8, A 3, U 5, S 3.
    using Runs = std::vector<int>;
    // Measures the widths of the black runs along one pixel row through the word. It reads what is
    // drawn at the moment of the call, so a frame must come first.
    auto word = [this]() { return blackRuns(171, 442, 540); };
    moveMouse(10, 10);
    frame();
    EXPECT_EQ(word(), (Runs{8, 8, 8}));  // "OFF"
    // Switched directly and not by a click on the row, which shows that the word follows the
    // window itself.
    enterFullscreen();
    moveMouse(10, 10);
    frame();
    EXPECT_EQ(word(), (Runs{8, 7}));                 // "ON"
    gSettings.setString("Text", "Language", "fra");  // not "eng": the German word
    frame();
    EXPECT_EQ(word(), (Runs{3, 7}));  // "AN"
    leaveFullscreen();
    moveMouse(10, 10);
    frame();
    EXPECT_EQ(word(), (Runs{3, 5, 3}));  // "AUS"
    // Changing the setting is enough for the word: no flag is clicked and no pictures are reloaded
    // here.
    gSettings.setString("Text", "Language", "ger");
    frame();
    EXPECT_EQ(word(), (Runs{3, 5, 3}));
}

TEST_F(OptionsScreen, FlagsSwitchTheLanguageAndReloadItsPictures) {
    loadFightResources();
    clickAt(230, 340);  // German flag
    EXPECT_EQ(gSettings.getString("Text", "Language", ""), "ger");
    EXPECT_EQ(takeClicks(), 1);
    frame();
    EXPECT_TRUE(sameRgb(pixel(100, 100), pictureColour(PicOptionsScreen, 0, "ger")));
    // The German flag shows its chosen frame, the English flag its plain one.
    EXPECT_TRUE(sameRgb(pixel(200, 330), pictureColour(PicFlags, 0, "", 3)));
    EXPECT_TRUE(sameRgb(pixel(300, 330), pictureColour(PicFlags, 0, "", 0)));

    // The same language again still reloads and clicks. A freed texture's address may come
    // back from the allocator, so an emptied slot shows the reload, not a changed pointer.
    SDL_DestroyTexture(gMenuResources.startComputer[0]);
    gMenuResources.startComputer[0] = nullptr;
    // Loading pictures can print messages. They are caught here and dropped, as only the refilled
    // slot matters.
    StdoutCapture capture;
    clickAt(230, 340);
    capture.take();
    EXPECT_EQ(takeClicks(), 1);
    EXPECT_NE(gMenuResources.startComputer[0], nullptr);

    clickAt(580, 360);
    ASSERT_EQ(gGameState, STATE_MAIN_MENU);
    // The main menu shows the German picture too, so the flag reloaded more than the options
    // screen's own.
    EXPECT_TRUE(sameRgb(pixel(300, 160), pictureColour(PicStartComputer, 0, "ger")));

    clickAt(MAIN_OPTIONS.x + 5, MAIN_OPTIONS.y + 5);
    clickAt(330, 340);  // English flag
    EXPECT_EQ(gSettings.getString("Text", "Language", ""), "eng");
    // Each flag has a plain and a chosen frame: 2 and 3 for German, 0 and 1 for English.
    EXPECT_TRUE(sameRgb(pixel(200, 330), pictureColour(PicFlags, 0, "", 2)));
    EXPECT_TRUE(sameRgb(pixel(300, 330), pictureColour(PicFlags, 0, "", 1)));
}

TEST_F(OptionsScreen, FlagsReloadTheFightMenuButtonOfTheNewLanguage) {
    // A file that is no picture makes the loader name it on standard output, so finding the name
    // there proves that the click tried to load it. The capture has to start before the click.
    // This test does not load the fight resources itself.
    archive().write("menu/ger/menu_button_8bit.png", "broken");
    StdoutCapture capture;
    clickAt(230, 340);
    const std::string out = capture.take();
    EXPECT_NE(out.find("menu/ger/menu_button_8bit.png"), std::string::npos);
    EXPECT_NE(out.find("menu/ger/menu_button_16bit.png"), std::string::npos);
}

TEST_F(OptionsScreen, AnUnknownLanguageShowsBothFlagsPlain) {
    // Set in the store, since no flag offers it. The full-screen word falls back to German for
    // such a language, but the flags do not: neither shows its chosen frame.
    gSettings.setString("Text", "Language", "fra");
    moveMouse(10, 10);
    frame();
    EXPECT_TRUE(sameRgb(pixel(200, 330), pictureColour(PicFlags, 0, "", 2)));
    EXPECT_TRUE(sameRgb(pixel(300, 330), pictureColour(PicFlags, 0, "", 0)));
}

}  // namespace
