// Scenarios through the front end's state machine: menu clicks to every screen and back,
// the match entered and left, and the rules of clicks and keys.
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "fight/match_world.h"
#include "frontend/front_end.h"
#include "frontend/menus.h"
#include "settings/game_settings.h"
#include "settings/highscores.h"
#include "settings/settings_store.h"
#include "support/front_end_fixture.h"

using namespace frontend_fixture;

namespace {

class FrontEndScenario : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        loadFrontEnd();
        takeClicks();
    }
    void click(const SDL_Rect& r) {
        const SDL_Point p = centre(r);
        clickAt(p.x, p.y);
    }
};

TEST_F(FrontEndScenario, EveryMainMenuButtonOpensItsScreenAndConfirmReturns) {
    struct Case {
        SDL_Rect button;
        GameState screen;
    };
    const Case cases[] = {{MAIN_OPTIONS, STATE_OPTIONS},
                          {MAIN_HELP, STATE_HELP},
                          {MAIN_HIGHSCORE, STATE_HIGHSCORE},
                          {MAIN_CREDITS, STATE_CREDITS}};
    frame();
    for (const Case& c : cases) {
        ASSERT_EQ(gGameState, STATE_MAIN_MENU);
        click(c.button);
        EXPECT_EQ(gGameState, c.screen);
        EXPECT_EQ(takeClicks(), 1);
        frames(3);
        clickAt(580, 360);  // the confirm button
        EXPECT_EQ(gGameState, STATE_MAIN_MENU);
        EXPECT_EQ(takeClicks(), 1);
    }
    EXPECT_FALSE(gQuitRequested);
    EXPECT_FALSE(gNameEntryActive);
}

TEST_F(FrontEndScenario, QuitButtonEndsTheGameAndStaysInTheMenu) {
    click(MAIN_QUIT);
    EXPECT_TRUE(gQuitRequested);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_EQ(takeClicks(), 1);
}

TEST_F(FrontEndScenario, ClicksAreJudgedByTheLastSampledPosition) {
    // Before the first update the position is (0, 0): nothing is hit, nothing plays.
    moveMouse(centre(MAIN_OPTIONS).x, centre(MAIN_OPTIONS).y);
    releaseMouseButton();
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_EQ(takeClicks(), 0);

    // Sampled over the options button, then moved away without an update: the click still counts.
    frame();
    moveMouse(10, 10);
    releaseMouseButton(SDL_BUTTON_RIGHT);  // any button is a click
    EXPECT_EQ(gGameState, STATE_OPTIONS);
    EXPECT_EQ(takeClicks(), 1);
}

TEST_F(FrontEndScenario, ClicksBesideEveryTargetDoNothing) {
    const SDL_Point misses[] = {{249, 160}, {388, 160}, {300, 149}, {300, 181}, {300, 390}, {600, 10}};
    for (const SDL_Point& p : misses) {
        clickAt(p.x, p.y);
        EXPECT_EQ(gGameState, STATE_MAIN_MENU) << p.x << ", " << p.y;
    }
    EXPECT_FALSE(gQuitRequested);
    EXPECT_EQ(takeClicks(), 0);
}

TEST_F(FrontEndScenario, MouseOverTheBlackBarsHitsNothing) {
    // A wide window puts bars left and right of the picture.
    SDL_SetWindowSize(window_, 800, 400);
    SDL_WarpMouseInWindow(window_, 40, 200);
    frame();
    EXPECT_LT(gMouseX, 0);
    releaseMouseButton();
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_EQ(takeClicks(), 0);

    // Inside the picture the mapping still finds the buttons.
    click(MAIN_CREDITS);
    EXPECT_EQ(gGameState, STATE_CREDITS);
}

TEST_F(FrontEndScenario, HelpArrowsStopAtTheFirstAndLastPageAndEveryHitClicks) {
    click(MAIN_HELP);
    takeClicks();
    const SDL_Point left = centre(HELP_ARROW_LEFT);
    const SDL_Point right = centre(HELP_ARROW_RIGHT);
    clickAt(left.x, left.y);
    EXPECT_EQ(gHelpPage, 0);
    EXPECT_EQ(takeClicks(), 1);
    for (int i = 0; i < 7; ++i) clickAt(right.x, right.y);
    EXPECT_EQ(gHelpPage, 5);
    EXPECT_EQ(takeClicks(), 7);
    clickAt(left.x, left.y);
    EXPECT_EQ(gHelpPage, 4);

    // The page survives leaving and reopening the help.
    clickAt(580, 360);
    click(MAIN_HELP);
    EXPECT_EQ(gGameState, STATE_HELP);
    EXPECT_EQ(gHelpPage, 4);
}

TEST_F(FrontEndScenario, EscapeLeavesAMatchWithoutResultToTheMainMenu) {
    click(MAIN_START_COMPUTER);
    EXPECT_EQ(gGameState, STATE_FIGHT);
    EXPECT_EQ(takeClicks(), 1);
    frames(30);
    // Key presses and other releases do not leave the fight.
    pressKey(SDL_SCANCODE_ESCAPE);
    releaseKey(SDL_SCANCODE_RETURN);
    frame();
    EXPECT_EQ(gGameState, STATE_FIGHT);
    releaseKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_FALSE(gNameEntryActive);
}

TEST_F(FrontEndScenario, EscapeWithAPendingResultThatNoLongerQualifiesGoesToTheMenu) {
    click(MAIN_START_TWO_PLAYERS);
    ASSERT_EQ(gGameState, STATE_FIGHT);
    gMatch.highscorePending = true;
    gMatch.finalScore = 0;  // a fresh table takes no 0
    releaseKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_FALSE(gNameEntryActive);
    EXPECT_EQ(gHighscores[0].name, "---");
}

TEST_F(FrontEndScenario, ALostMatchThatQualifiesOpensTheNameEntryAndEndsInTheTable) {
    insertHighscore("Aiko", 3, 900);
    insertHighscore("Bram", 1, 300);
    click(MAIN_START_COMPUTER);
    ASSERT_EQ(gGameState, STATE_FIGHT);
    frames(10);
    // The fight reports a lost bout with 500 points at the orange belt and leaves.
    gMatch.finalScore = 500;
    gMatch.finalBelt = 2;
    gMatch.highscoreRank = highscoreRankFor(500);
    gMatch.highscorePending = true;
    gMatch.leaveFight = true;
    frame();
    ASSERT_EQ(gGameState, STATE_HIGHSCORE);
    ASSERT_TRUE(gNameEntryActive);
    EXPECT_EQ(gNameEntryRow, 1);
    // The row holds the default name at once, and so do the settings.
    EXPECT_EQ(gHighscores[1].name, "PLAYER");
    EXPECT_EQ(gHighscores[1].diff, 2);
    EXPECT_EQ(gHighscores[1].score, 500);
    EXPECT_EQ(gSettings.getString("Highscore", "HS_Name1", ""), "PLAYER");
    EXPECT_EQ(gHighscores[2].name, "Bram");

    // The typed name starts as the default name; the player rubs it out first.
    EXPECT_EQ(gPlayerName, "PLAYER");
    for (int i = 0; i < 6; ++i) releaseKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(gHighscores[1].name, "PLAYER");
    releaseKey(SDL_SCANCODE_K, KMOD_LSHIFT);
    releaseKey(SDL_SCANCODE_E);
    releaseKey(SDL_SCANCODE_N);
    releaseKey(SDL_SCANCODE_7);
    frames(5);
    releaseKey(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(gNameEntryActive);
    EXPECT_EQ(gGameState, STATE_HIGHSCORE);
    EXPECT_EQ(gHighscores[1].name, "Ken7");
    // Keys after the commit change nothing.
    releaseKey(SDL_SCANCODE_X);
    EXPECT_EQ(gPlayerName, "Ken7");

    clickAt(580, 360);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_EQ(gHighscores[1].name, "Ken7");
}

TEST_F(FrontEndScenario, NameEntryDefaultsFollowTheLanguage) {
    gSettings.setString("Text", "Language", "ger");
    click(MAIN_START_COMPUTER);
    gMatch.finalScore = 100;
    gMatch.highscoreRank = 0;
    gMatch.highscorePending = true;
    releaseKey(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(gGameState, STATE_HIGHSCORE);
    EXPECT_EQ(gHighscores[0].name, "SPIELER");
    EXPECT_EQ(gPlayerName, "SPIELER");
}

TEST_F(FrontEndScenario, TheLookIsNormalisedAtEveryRead) {
    struct Case {
        const char* stored;
        int look;
    };
    const Case cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1}, {"2", 1}, {"-1", 1}, {"x", 0}};
    for (const Case& c : cases) {
        gSettings.clearSettings();
        if (c.stored) gSettings.setString("Menu", "GFX_16bit", c.stored);
        EXPECT_EQ(lookSetting(), c.look) << (c.stored ? c.stored : "absent");
    }
    // An out-of-range look draws the 16-bit pictures instead of reading past them.
    gSettings.setString("Menu", "GFX_16bit", "7");
    moveMouse(10, 10);
    frame();
    EXPECT_TRUE(sameRgb(pixel(10, 10), pictureColour(PicMainMenu, 1, "")));
}

TEST_F(FrontEndScenario, AnUnusedStateDrawsAndReactsToNothing) {
    gGameState = static_cast<GameState>(1);
    moveMouse(centre(MAIN_QUIT).x, centre(MAIN_QUIT).y);
    frame();
    releaseMouseButton();
    releaseKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, static_cast<GameState>(1));
    EXPECT_FALSE(gQuitRequested);
    EXPECT_EQ(takeClicks(), 0);
}

}  // namespace
