// The menus by keyboard alone: the focus in reading order, clicks on release, Escape back to the
// main menu, the highlight shared with the mouse, and the keys that must not reach the menus.
#include <gtest/gtest.h>

#include "fight/match.h"
#include "fight/match_pause.h"
#include "fight/match_world.h"
#include "fighters/karateka.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/menus.h"
#include "frontend/options_screen.h"
#include "frontend/target_highlight.h"
#include "media/audio.h"
#include "platform/screen.h"
#include "settings/highscores.h"
#include "settings/settings_store.h"
#include "settings/window_mode.h"
#include "support/front_end_fixture.h"

using namespace frontend_fixture;

namespace {

class KeyboardMenus : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        loadFrontEnd();
        moveMouse(10, 10);  // over no target
        frame();
        takeClicks();
    }
    void TearDown() override {
        endMatch();
        resetMatchWorld();
        FrontEndTest::TearDown();
    }
    // A key pressed and released, then a frame drawn.
    void type(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        pressKey(code, mod);
        releaseKey(code, mod);
        frame();
    }
    void type(std::initializer_list<SDL_Scancode> codes) {
        for (SDL_Scancode code : codes) type(code);
    }
    // The button picture's frame at a point of the button: 1 highlighted, 0 plain, -1 neither.
    int buttonFrame(const SDL_Rect& button, int picture) const {
        const SDL_Color c = pixel(button.x + 5, button.y + 5);
        for (int f = 0; f < 2; ++f)
            if (sameRgb(c, pictureColour(picture, 0, "eng", f))) return f;
        return -1;
    }
};

// The main menu's buttons in focus order with their pictures.
struct Button {
    SDL_Rect rect;
    int picture;
};
const Button FOCUS_ORDER[] = {
    {MAIN_START_COMPUTER, PicStartComputer},
    {MAIN_START_TWO_PLAYERS, PicStartTwoPlayers},
    {MAIN_HIGHSCORE, PicHighscoreButton},
    {MAIN_OPTIONS, PicOptionsButton},
    {MAIN_HELP, PicHelpButton},
    {MAIN_CREDITS, PicCreditsButton},
    {MAIN_QUIT, PicQuitButton},
};

TEST_F(KeyboardMenus, DownThenReturnStartsTheMatchOfTheFocusedButton) {
    type(SDL_SCANCODE_DOWN);
    // The first key shows where the focus is, on the first button, with the hovered frame.
    EXPECT_EQ(buttonFrame(MAIN_START_COMPUTER, PicStartComputer), 1);
    EXPECT_EQ(buttonFrame(MAIN_START_TWO_PLAYERS, PicStartTwoPlayers), 0);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    pressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU) << "keys act on release";
    releaseKey(SDL_SCANCODE_RETURN);
    ASSERT_EQ(gGameState, STATE_FIGHT);
    EXPECT_EQ(takeClicks(), 1);
    ASSERT_TRUE(gMatch.fighters[1].has_value());
    EXPECT_TRUE(gMatch.fighters[1]->isComputer);

    // Left with Escape, back on the button that started it; Down, keypad Enter: two players.
    releaseKey(SDL_SCANCODE_ESCAPE);
    frame();
    ASSERT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_EQ(buttonFrame(MAIN_START_COMPUTER, PicStartComputer), 1);
    type(SDL_SCANCODE_S);
    type(SDL_SCANCODE_KP_ENTER);
    ASSERT_EQ(gGameState, STATE_FIGHT);
    EXPECT_FALSE(gMatch.fighters[1]->isComputer);
}

TEST_F(KeyboardMenus, TheFocusMovesInReadingOrderAndWrapsAround) {
    struct Step {
        SDL_Scancode key;
        int focused;
    };
    const Step steps[] = {
        {SDL_SCANCODE_UP, 0},  // shows the focus
        {SDL_SCANCODE_UP, 8},  // RECORDINGS, the last in the order (beside the column, under ONLINE)
        {SDL_SCANCODE_DOWN, 0}, {SDL_SCANCODE_S, 1},    {SDL_SCANCODE_RIGHT, 2}, {SDL_SCANCODE_D, 3},
        {SDL_SCANCODE_W, 2},    {SDL_SCANCODE_LEFT, 1}, {SDL_SCANCODE_A, 0},
    };
    for (const Step& s : steps) {
        type(s.key);
        EXPECT_EQ(focusedTarget(STATE_MAIN_MENU), s.focused) << "after scancode " << s.key;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(buttonFrame(FOCUS_ORDER[i].rect, FOCUS_ORDER[i].picture), i == s.focused ? 1 : 0)
                << "button " << i << " after scancode " << s.key;
    }
    // A held arrow repeats.
    SDL_Event repeat = {};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.scancode = SDL_SCANCODE_DOWN;
    repeat.key.repeat = 1;
    handleFrontEndEvent(repeat);
    handleFrontEndEvent(repeat);
    EXPECT_EQ(focusedTarget(STATE_MAIN_MENU), 2);
    EXPECT_EQ(takeClicks(), 0);
}

TEST_F(KeyboardMenus, EveryScreenOpensByReturnAndEscapeOrConfirmLeadsBackToItsButton) {
    struct Case {
        int button;
        GameState screen;
        SDL_Scancode back;
    };
    const Case cases[] = {{2, STATE_HIGHSCORE, SDL_SCANCODE_ESCAPE},
                          {3, STATE_OPTIONS, SDL_SCANCODE_ESCAPE},
                          {4, STATE_HELP, SDL_SCANCODE_ESCAPE},
                          {5, STATE_CREDITS, SDL_SCANCODE_ESCAPE},
                          {5, STATE_CREDITS, SDL_SCANCODE_SPACE}};
    type(SDL_SCANCODE_DOWN);
    for (const Case& c : cases) {
        while (focusedTarget(STATE_MAIN_MENU) != c.button) type(SDL_SCANCODE_DOWN);
        type(SDL_SCANCODE_SPACE);
        ASSERT_EQ(gGameState, c.screen) << c.button;
        EXPECT_EQ(takeClicks(), 1);
        // Space clicks the focused target: the confirm button, but on help the next page first.
        if (c.screen == STATE_HELP) type(SDL_SCANCODE_DOWN);
        type(c.back);
        EXPECT_EQ(gGameState, STATE_MAIN_MENU) << c.button;
        EXPECT_EQ(takeClicks(), 1);
        EXPECT_EQ(buttonFrame(FOCUS_ORDER[c.button].rect, FOCUS_ORDER[c.button].picture), 1);
    }
    // On the main menu Escape does nothing at all.
    type(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_FALSE(gQuitRequested);
    EXPECT_EQ(takeClicks(), 0);
}

TEST_F(KeyboardMenus, OnTheOptionsScreenLeftAndRightChangeTheFocusedValue) {
    type(SDL_SCANCODE_DOWN);
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    ASSERT_EQ(gGameState, STATE_OPTIONS);
    takeClicks();
    // The screen opens on the pixel-perfect row; either side switches it, and the full screen's.
    type(SDL_SCANCODE_RIGHT);
    EXPECT_TRUE(gPixelPerfect);
    type(SDL_SCANCODE_LEFT);
    EXPECT_FALSE(gPixelPerfect);
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT});
    EXPECT_TRUE(isFullscreen());
    type(SDL_SCANCODE_LEFT);
    EXPECT_FALSE(isFullscreen());
    // Past the second page's button, the sound row: right raises, left lowers.
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT});
    EXPECT_NEAR(gSoundVolume, 0.7, 1e-9);
    type(SDL_SCANCODE_LEFT);
    EXPECT_NEAR(gSoundVolume, 0.6, 1e-9);
    // The music row, then the flags.
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT});
    EXPECT_NEAR(gMusicVolume, 0.4, 1e-9);
    EXPECT_EQ(gSettings.getInt("Sound", "Musicvolume", -1), 40);
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT});
    EXPECT_EQ(gSettings.getString("Text", "Language", ""), "ger");
    type(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(gSettings.getString("Text", "Language", ""), "eng");
    EXPECT_EQ(takeClicks(), 10);
    // Left and right on the confirm button (past the controls button) move the focus, round the ends.
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT});
    EXPECT_EQ(focusedTarget(STATE_OPTIONS), 0);
    type({SDL_SCANCODE_UP, SDL_SCANCODE_LEFT});
    EXPECT_EQ(focusedTarget(STATE_OPTIONS), 7);
    EXPECT_EQ(takeClicks(), 0);
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
}

TEST_F(KeyboardMenus, OptionsTargetsAreFramedUnderTheFocusAndTheMouseAlike) {
    gGameState = STATE_OPTIONS;
    // Each target in focus order, with the rectangle its frame surrounds.
    // Every row frames alike, as a whole.
    const SDL_Rect framed[] = {FOCUS_PIXEL_PERFECT_ROW, FOCUS_FULLSCREEN_ROW, OPTIONS_MORE,
                               FOCUS_SOUND_ROW,         FOCUS_MUSIC_ROW,      OPTIONS_FLAG_GERMAN,
                               OPTIONS_FLAG_ENGLISH};
    constexpr int FRAMED = static_cast<int>(sizeof framed / sizeof framed[0]);
    auto frameShown = [this](const SDL_Rect& r) {
        return sameRgb(pixel(r.x - HIGHLIGHT_GAP - 1, r.y + r.h / 2), HIGHLIGHT_COLOUR);
    };
    type(SDL_SCANCODE_DOWN);
    for (int focus = 0; focus < FRAMED; ++focus) {
        for (int i = 0; i < FRAMED; ++i)
            EXPECT_EQ(frameShown(framed[i]), i == focus) << "target " << i << ", focus " << focus;
        type(SDL_SCANCODE_DOWN);
    }
    for (int i = 0; i < FRAMED; ++i)
        EXPECT_FALSE(frameShown(framed[i])) << "target " << i << " with the confirm focused";
    // The mouse over the full-screen word frames its whole row, over a flag that flag.
    moveMouse(ON_OFF_BOX.x + 40, ON_OFF_BOX.y + 10);
    frame();
    EXPECT_TRUE(frameShown(FOCUS_FULLSCREEN_ROW));
    moveMouse(OPTIONS_FLAG_ENGLISH.x + 10, OPTIONS_FLAG_ENGLISH.y + 10);
    frame();
    EXPECT_FALSE(frameShown(FOCUS_FULLSCREEN_ROW));
    EXPECT_TRUE(frameShown(OPTIONS_FLAG_ENGLISH));
    EXPECT_EQ(takeClicks(), 0);
}

TEST_F(KeyboardMenus, TheMouseTakesTheHighlightBackWhenItMovesAndTheNextKeyShowsTheFocusAgain) {
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN});
    ASSERT_EQ(focusedTarget(STATE_MAIN_MENU), 1);
    moveMouse(MAIN_QUIT.x + 5, MAIN_QUIT.y + 5);
    frame();
    EXPECT_EQ(buttonFrame(MAIN_QUIT, PicQuitButton), 1);
    EXPECT_EQ(buttonFrame(MAIN_START_TWO_PLAYERS, PicStartTwoPlayers), 0);
    // Return while the mouse has the highlight only shows the focus, which takes the button the
    // mouse rests on, so the keys go on from the highlight the player saw.
    type(SDL_SCANCODE_RETURN);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_FALSE(gQuitRequested);
    EXPECT_EQ(buttonFrame(MAIN_QUIT, PicQuitButton), 1);
    EXPECT_EQ(buttonFrame(MAIN_START_TWO_PLAYERS, PicStartTwoPlayers), 0);
    type(SDL_SCANCODE_UP);
    EXPECT_EQ(buttonFrame(MAIN_CREDITS, PicCreditsButton), 1);
    // A click is the mouse's again, wherever the focus is.
    releaseMouseButton();
    EXPECT_TRUE(gQuitRequested);
}

TEST_F(KeyboardMenus, HelpArrowsLightUpUnderTheMouseAndTheFocus) {
    gGameState = STATE_HELP;
    const SDL_Color plainLeft = pictureColour(PicArrows, 0, "", 0);
    const SDL_Color plainRight = pictureColour(PicArrows, 0, "", 1);
    auto lit = [](const SDL_Color& shown, const SDL_Color& plain) {
        return shown.r > plain.r && shown.g >= plain.g && shown.b >= plain.b;
    };
    moveMouse(HELP_ARROW_LEFT.x + 8, HELP_ARROW_LEFT.y + 9);
    frame();
    EXPECT_TRUE(lit(pixel(160, 115), plainLeft));
    EXPECT_TRUE(sameRgb(pixel(595, 115), plainRight));
    // The first key shows the focus where the mouse rested, on the left arrow; right moves on.
    type(SDL_SCANCODE_UP);
    EXPECT_TRUE(lit(pixel(160, 115), plainLeft));
    EXPECT_TRUE(sameRgb(pixel(595, 115), plainRight));
    type(SDL_SCANCODE_RIGHT);
    EXPECT_TRUE(sameRgb(pixel(160, 115), plainLeft));
    EXPECT_TRUE(lit(pixel(595, 115), plainRight));
    type({SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN});
    EXPECT_EQ(gHelpPage, 2);
    type({SDL_SCANCODE_LEFT, SDL_SCANCODE_RETURN});
    EXPECT_EQ(gHelpPage, 1);
}

TEST_F(KeyboardMenus, KeysOfTheFightNeverReachTheMenuFocus) {
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_UP});
    ASSERT_EQ(focusedTarget(STATE_MAIN_MENU), 0);
    type(SDL_SCANCODE_RETURN);
    ASSERT_EQ(gGameState, STATE_FIGHT);
    // Fire is still held when the match is left: its release on the menu does nothing.
    pressKey(SDL_SCANCODE_SPACE);
    for (SDL_Scancode key : {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_UP,
                             SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN})
        type(key);
    EXPECT_EQ(gGameState, STATE_FIGHT);
    releaseKey(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(gGameState, STATE_MAIN_MENU);
    releaseKey(SDL_SCANCODE_SPACE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_EQ(focusedTarget(STATE_MAIN_MENU), 0);
    // Left Alt + Return is the full-screen switch, not a click.
    type(SDL_SCANCODE_RETURN, KMOD_LALT);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
}

TEST_F(KeyboardMenus, EscapeInTheNameEntryCommitsTheNameAsItStandsAndLeaves) {
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    ASSERT_EQ(gGameState, STATE_FIGHT);
    gMatch.finalScore = 500;
    gMatch.highscoreRank = highscoreRankFor(500);
    gMatch.highscorePending = true;
    releaseKey(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(gNameEntryActive);
    const int row = gNameEntryRow;
    // The name entry keeps its keys: arrows and Space do nothing, Backspace and letters type.
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_SPACE, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_K, SDL_SCANCODE_E});
    EXPECT_EQ(gPlayerName, "ke");
    EXPECT_TRUE(gNameEntryActive);
    type(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_FALSE(gNameEntryActive);
    EXPECT_EQ(gHighscores[row].name, "ke");
}

TEST_F(KeyboardMenus, PInAMatchPausesAndGoesOnAndTheOverlayDimsTheScreen) {
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    ASSERT_EQ(gGameState, STATE_FIGHT);
    frames(30);
    const double fade = gMatch.fade;
    // The overlay's panel has a frame in the highlight's gold.
    const SDL_Color gold = {255, 214, 90, 255};
    EXPECT_FALSE(sameRgb(pixel(110, 128), gold));
    type(SDL_SCANCODE_P);
    EXPECT_TRUE(gMatchPaused);
    frames(30);
    EXPECT_EQ(gMatch.fade, fade);
    EXPECT_TRUE(sameRgb(pixel(110, 128), gold));
    type(SDL_SCANCODE_PAUSE);
    EXPECT_FALSE(gMatchPaused);
    EXPECT_GT(gMatch.fade, fade);
    EXPECT_FALSE(sameRgb(pixel(110, 128), gold));

    // A lost input focus pauses until a key goes on.
    SDL_Event focus = {};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    handleFrontEndEvent(focus);
    EXPECT_TRUE(gMatchPaused);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    handleFrontEndEvent(focus);
    EXPECT_TRUE(gMatchPaused);
    // Escape leaves a paused match, which does not stay paused.
    releaseKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_FALSE(gMatchPaused);
}

}  // namespace
