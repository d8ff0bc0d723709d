// The highscore screen: name entry keys, the blinking cursor, committing, and the table's drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/colours.h"
#include "frontend/front_end.h"
#include "frontend/highscore_screen.h"
#include "settings/highscores.h"
#include "settings/settings_store.h"
#include "support/front_end_fixture.h"

using namespace frontend_fixture;

namespace {

using Runs = std::vector<int>;

// Top of a table row's cells, and a pixel row through its glyphs (the block font is 10 high).
int rowTop(int row) { return 180 + HIGHSCORE_ROW_HEIGHT * row; }
int rowInk(int row) { return rowTop(row) + 12; }

class HighscoreScreen : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        loadFrontEnd();
        takeClicks();
    }
    // The name entry as finishMatch leaves it, on the given row, with an empty typed name.
    void startEntry(int row) {
        gGameState = STATE_HIGHSCORE;
        gNameEntryActive = true;
        gNameEntryRow = row;
        gPlayerName.clear();
    }
};

TEST_F(HighscoreScreen, KeysTypeLettersAndDigitsOnRelease) {
    struct Case {
        SDL_Scancode key;
        Uint16 mod;
        const char* typed;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, KMOD_NONE, "a"},       {SDL_SCANCODE_Z, KMOD_NONE, "z"},
        {SDL_SCANCODE_Q, KMOD_LSHIFT, "Q"},     {SDL_SCANCODE_Q, KMOD_LSHIFT | KMOD_CAPS, "Q"},
        {SDL_SCANCODE_Q, KMOD_RSHIFT, "q"},     {SDL_SCANCODE_Q, KMOD_CAPS, "q"},
        {SDL_SCANCODE_1, KMOD_NONE, "1"},       {SDL_SCANCODE_9, KMOD_NONE, "9"},
        {SDL_SCANCODE_0, KMOD_LSHIFT, "0"},     {SDL_SCANCODE_KP_1, KMOD_NONE, "1"},
        {SDL_SCANCODE_KP_0, KMOD_NONE, "0"},    {SDL_SCANCODE_KP_5, KMOD_NONE, "5"},
        {SDL_SCANCODE_SPACE, KMOD_NONE, ""},    {SDL_SCANCODE_MINUS, KMOD_NONE, ""},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, ""},
    };
    for (const Case& c : cases) {
        startEntry(0);
        pressKey(c.key, c.mod);
        EXPECT_EQ(gPlayerName, "") << "a press types nothing: " << c.key;
        releaseKey(c.key, c.mod);
        EXPECT_EQ(gPlayerName, c.typed) << "scancode " << c.key << " mod " << c.mod;
        EXPECT_TRUE(gNameEntryActive) << c.key;
    }
}

TEST_F(HighscoreScreen, NameStopsAtTenCharactersAndBackspaceRemovesTheLast) {
    startEntry(0);
    releaseKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(gPlayerName, "");
    const SDL_Scancode keys[] = {SDL_SCANCODE_R, SDL_SCANCODE_Y, SDL_SCANCODE_U, SDL_SCANCODE_1,
                                 SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5,
                                 SDL_SCANCODE_6, SDL_SCANCODE_7};
    for (SDL_Scancode k : keys) releaseKey(k);
    EXPECT_EQ(gPlayerName, "ryu1234567");
    releaseKey(SDL_SCANCODE_X);
    releaseKey(SDL_SCANCODE_KP_9);
    EXPECT_EQ(gPlayerName, "ryu1234567");
    releaseKey(SDL_SCANCODE_BACKSPACE);
    releaseKey(SDL_SCANCODE_X, KMOD_LSHIFT);
    EXPECT_EQ(gPlayerName, "ryu123456X");
}

TEST_F(HighscoreScreen, ReturnCommitsTheNameAndKeypadEnterDoesNot) {
    for (SDL_Scancode commit : {SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN2}) {
        loadHighscores();
        startEntry(2);
        releaseKey(SDL_SCANCODE_M, KMOD_LSHIFT);
        releaseKey(SDL_SCANCODE_O);
        releaseKey(SDL_SCANCODE_KP_ENTER);
        EXPECT_TRUE(gNameEntryActive);
        EXPECT_EQ(gHighscores[2].name, "---");
        releaseKey(commit);
        EXPECT_FALSE(gNameEntryActive);
        EXPECT_EQ(gGameState, STATE_HIGHSCORE);
        EXPECT_EQ(gHighscores[2].name, "Mo");
        EXPECT_EQ(gHighscores[1].name, "---");
        EXPECT_EQ(takeClicks(), 0);
    }
}

TEST_F(HighscoreScreen, AnEmptyNameCommitsAsTheDefaultNameOfTheLanguage) {
    struct Case {
        const char* language;
        const char* name;
    };
    const Case cases[] = {{"ger", "SPIELER"}, {"eng", "PLAYER"}, {"fra", "PLAYER"}};
    for (const Case& c : cases) {
        gSettings.setString("Text", "Language", c.language);
        startEntry(4);
        releaseKey(SDL_SCANCODE_RETURN);
        EXPECT_EQ(gHighscores[4].name, c.name) << c.language;
    }
}

TEST_F(HighscoreScreen, ACommitForARowOutsideTheTableChangesNoRow) {
    startEntry(-1);
    releaseKey(SDL_SCANCODE_A);
    releaseKey(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(gNameEntryActive);
    for (const HighscoreEntry& e : gHighscores) EXPECT_EQ(e.name, "---");
}

TEST_F(HighscoreScreen, ConfirmButtonCommitsAndReturnsToTheMenu) {
    startEntry(0);
    releaseKey(SDL_SCANCODE_J);
    clickAt(300, 300);  // beside the button: nothing
    EXPECT_TRUE(gNameEntryActive);
    EXPECT_EQ(takeClicks(), 0);
    clickAt(556, 338);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_FALSE(gNameEntryActive);
    EXPECT_EQ(gHighscores[0].name, "j");
    EXPECT_EQ(takeClicks(), 1);
}

TEST_F(HighscoreScreen, CursorBlinksEverySecondAfterTheNameWhileTheEntryRuns) {
    insertHighscore("Top", 7, 1000);
    startEntry(1);
    releaseKey(SDL_SCANCODE_A, KMOD_LSHIFT);  // "A" is 3 wide, "|" 8 wide in the block font
    gCursorBlink = 1.0;
    moveMouse(10, 10);
    struct Step {
        int frames;  // frames since the restart of the blink timer
        bool cursor;
    };
    const Step steps[] = {{20, false}, {40, true}, {59, true}, {70, false}, {100, true}};
    int done = 0;
    for (const Step& s : steps) {
        frames(s.frames - done);
        done = s.frames;
        EXPECT_EQ(blackRuns(rowInk(1), 200, 300), s.cursor ? (Runs{3, 8}) : (Runs{3}))
            << "frame " << s.frames;
    }
    // The other rows show their stored names without cursor.
    EXPECT_EQ(blackRuns(rowInk(0), 200, 300), (Runs{4, 4, 5}));  // "Top"
    // After the commit the row shows the name only, and the timer stands still.
    releaseKey(SDL_SCANCODE_RETURN);
    const double blink = gCursorBlink;
    frames(40);
    EXPECT_EQ(gCursorBlink, blink);
    EXPECT_EQ(blackRuns(rowInk(1), 200, 300), (Runs{3}));
}

TEST_F(HighscoreScreen, TableShowsRanksNamesBeltsInTheirColoursAndRightAlignedScores) {
    insertHighscore("Ken", 3, 1234);
    gHighscores[1].diff = 9;  // only an edited file holds such a belt
    gGameState = STATE_HIGHSCORE;
    moveMouse(10, 10);
    frame();
    const SDL_Color background = pictureColour(PicHighscoreScreen, 0, "eng");

    EXPECT_EQ(blackRuns(rowInk(0), 170, 200), (Runs{5, 2}));     // "1."
    EXPECT_EQ(blackRuns(rowInk(7), 170, 200), (Runs{3, 2}));     // "8."
    EXPECT_EQ(blackRuns(rowInk(0), 200, 300), (Runs{4, 3, 3}));  // "Ken"
    // The belt name in the belt's colour: "GREEN" starts at x 350.
    EXPECT_TRUE(sameRgb(pixel(350, rowInk(0)), gBeltColours[0][3]));
    // A belt outside the table shows "ERROR" fully transparent: only its shadow darkens the picture.
    EXPECT_TRUE(sameRgb(pixel(350, rowInk(1)), background));
    const SDL_Color shadow = pixel(351, rowInk(1));
    EXPECT_LT(shadow.r + shadow.g + shadow.b, background.r + background.g + background.b);
    // "      1234" ends at x 550, its shadow at x 551.
    EXPECT_EQ(pixel(549, rowInk(0)).g, 0);
    const SDL_Color scoreShadow = pixel(550, rowInk(0));
    EXPECT_GT(scoreShadow.g, 0);
    EXPECT_LT(scoreShadow.g, background.g);
    EXPECT_TRUE(sameRgb(pixel(551, rowInk(0)), background));
    const Runs score = blackRuns(rowInk(0), 450, 551);
    EXPECT_EQ(score, (Runs{5, 6, 7, 8}));  // "1234"
}

TEST_F(HighscoreScreen, GermanChangesTheBeltHeaderAndNamesOnly) {
    insertHighscore("Ken", 3, 1234);
    gGameState = STATE_HIGHSCORE;
    moveMouse(10, 10);
    const int header = 155 + 12;
    frame();
    EXPECT_EQ(blackRuns(header, 350, 450), (Runs{4, 7, 5, 4}));  // "BELT"
    EXPECT_EQ(blackRuns(header, 200, 300), (Runs{7, 3, 6, 7}));  // "NAME"
    gSettings.setString("Text", "Language", "ger");
    frame();
    EXPECT_EQ(blackRuns(header, 350, 450), (Runs{9, 5, 2, 4, 7, 5}));  // "GÜRTEL"
    EXPECT_EQ(blackRuns(header, 200, 300), (Runs{7, 3, 6, 7}));
    EXPECT_EQ(blackRuns(header, 170, 200), (Runs{9, 2}));  // "P."
    // "GRÜN" in the belt colour: G 9, R 2, Ü 5, N 7 wide, one pixel apart.
    const int y = rowInk(0);
    EXPECT_TRUE(sameRgb(pixel(350 + 9 + 1 + 2 + 1, y), gBeltColours[0][3]));
    EXPECT_TRUE(sameRgb(pixel(350 + 9 + 1 + 2 + 1 + 5 + 1 + 6, y), gBeltColours[0][3]));
}

}  // namespace
