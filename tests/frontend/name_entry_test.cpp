// The name entry after a match: the default name as a selection, keys held from the fight, text
// input under any keyboard layout, Latin-1 letters and the length limit.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "fight/match_world.h"
#include "frontend/front_end.h"
#include "frontend/menu_resources.h"
#include "frontend/menus.h"
#include "frontend/name_entry.h"
#include "input/input.h"
#include "settings/highscores.h"
#include "settings/settings_store.h"
#include "support/front_end_fixture.h"
#include "text/bitmap_font.h"

using namespace frontend_fixture;

namespace {

class NameEntry : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        loadFrontEnd();
        takeClicks();
    }
    void TearDown() override {
        gKeyboardState = nullptr;
        FrontEndTest::TearDown();
    }
    // A lost match worth the top row, left with Escape while the given keys are held.
    void enterNameEntry(const std::vector<SDL_Scancode>& held = {}) {
        clickAt(MAIN_START_COMPUTER.x + 5, MAIN_START_COMPUTER.y + 5);
        ASSERT_EQ(gGameState, STATE_FIGHT);
        keyboard_.fill(0);
        for (SDL_Scancode code : held) keyboard_[code] = 1;
        gKeyboardState = keyboard_.data();
        gMatch.finalScore = 5000;
        gMatch.highscoreRank = 0;
        gMatch.highscorePending = true;
        releaseKey(SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(gGameState, STATE_HIGHSCORE);
        ASSERT_TRUE(gNameEntryActive);
        ASSERT_EQ(gPlayerName, "PLAYER");
    }
    // What SDL sends for a key that produces text: the press, its text, later the release.
    void type(SDL_Scancode code, const char* text, Uint16 mod = KMOD_NONE) {
        pressKey(code, mod);
        sendText(text);
        releaseKey(code, mod);
    }
    static void sendText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        handleFrontEndEvent(event);
    }
    // Return, then the name the top row of the table holds.
    std::string commit() {
        releaseKey(SDL_SCANCODE_RETURN);
        EXPECT_FALSE(gNameEntryActive);
        return gHighscores[0].name;
    }
    std::array<Uint8, SDL_NUM_SCANCODES> keyboard_{};
};

TEST_F(NameEntry, TheFirstLetterReplacesTheDefaultName) {
    enterNameEntry();
    EXPECT_TRUE(nameEntrySelected());
    type(SDL_SCANCODE_K, "K", KMOD_LSHIFT);
    EXPECT_FALSE(nameEntrySelected());
    type(SDL_SCANCODE_E, "e");
    type(SDL_SCANCODE_N, "n");
    EXPECT_EQ(commit(), "Ken");
}

TEST_F(NameEntry, AKeyWithoutTextReplacesItByItsKey) {
    enterNameEntry();
    pressKey(SDL_SCANCODE_M, KMOD_LSHIFT);
    releaseKey(SDL_SCANCODE_M, KMOD_LSHIFT);
    releaseKey(SDL_SCANCODE_O);
    EXPECT_EQ(commit(), "Mo");
}

TEST_F(NameEntry, OnceTextArrivesKeysWithoutTextTypeNothing) {
    enterNameEntry();
    type(SDL_SCANCODE_A, "a");
    // Control held: the system sends no text for the key, and its letter does not come by the key.
    pressKey(SDL_SCANCODE_B, KMOD_LCTRL);
    releaseKey(SDL_SCANCODE_B, KMOD_LCTRL);
    // An input method that sends its text only after the key's release: typed once.
    pressKey(SDL_SCANCODE_C);
    releaseKey(SDL_SCANCODE_C);
    sendText("c");
    EXPECT_EQ(commit(), "ac");
}

TEST_F(NameEntry, BackspaceClearsTheDefaultNameAndReturnKeepsIt) {
    enterNameEntry();
    releaseKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(gPlayerName, "");
    EXPECT_FALSE(nameEntrySelected());
    type(SDL_SCANCODE_J, "j");
    type(SDL_SCANCODE_O, "o");
    releaseKey(SDL_SCANCODE_BACKSPACE);  // now only the last letter
    EXPECT_EQ(commit(), "j");

    clickAt(580, 360);  // the confirm button: back to the menu for the next match
    enterNameEntry();
    EXPECT_EQ(commit(), "PLAYER");
}

TEST_F(NameEntry, KeysHeldWhenTheEntryOpensTypeNothingUntilReleased) {
    enterNameEntry({SDL_SCANCODE_D, SDL_SCANCODE_RETURN, SDL_SCANCODE_BACKSPACE});
    // Text still queued from before, then the held D repeating.
    sendText("d");
    pressKey(SDL_SCANCODE_D);
    sendText("d");
    pressKey(SDL_SCANCODE_D);
    sendText("d");
    releaseKey(SDL_SCANCODE_D);
    releaseKey(SDL_SCANCODE_BACKSPACE);
    releaseKey(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(gNameEntryActive);
    EXPECT_EQ(gPlayerName, "PLAYER");
    EXPECT_TRUE(nameEntrySelected());
    // Pressed again after the release, each key works.
    type(SDL_SCANCODE_D, "d");
    EXPECT_EQ(gPlayerName, "d");
    releaseKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(gPlayerName, "");
    type(SDL_SCANCODE_A, "a");
    EXPECT_EQ(commit(), "a");
}

TEST_F(NameEntry, LettersFollowTheLayoutNotTheKeyPosition) {
    enterNameEntry();
    // A German layout: the key in the US position of Y is marked Z, and the other way round.
    type(SDL_SCANCODE_Y, "z");
    type(SDL_SCANCODE_Z, "y");
    type(SDL_SCANCODE_Y, "Z", KMOD_RSHIFT);  // any Shift gives capitals through text input
    EXPECT_EQ(commit(), "zyZ");
}

TEST_F(NameEntry, Latin1LettersTheFontHasAreTyped) {
    enterNameEntry();
    type(SDL_SCANCODE_APOSTROPHE, "\xC3\xA4");  // ä
    type(SDL_SCANCODE_MINUS, "\xC3\x9F");       // ß
    type(SDL_SCANCODE_E, "\xC3\x89");           // É
    type(SDL_SCANCODE_E, "\xE2\x82\xAC");       // € is not Latin-1
    type(SDL_SCANCODE_W, "\xCE\xA9");           // Ω neither
    type(SDL_SCANCODE_SPACE, " ");              // a space would cut the stored name
    type(SDL_SCANCODE_U, "\xC3\xBC");           // ü
    EXPECT_EQ(gPlayerName, "\xE4\xDF\xC9\xFC");
    // A character one look's font lacks is not typed.
    gMenuResources.font[1]->glyphIndex.erase(0xF6);
    type(SDL_SCANCODE_SEMICOLON, "\xC3\xB6");  // ö
    type(SDL_SCANCODE_O, "o");
    EXPECT_EQ(commit(), "\xE4\xDF\xC9\xFCo");
    // The settings store the name in Latin-1, one byte a character.
    saveHighscores();
    EXPECT_EQ(gSettings.getString("Highscore", "HS_Name0", ""), "\xE4\xDF\xC9\xFCo");
}

TEST_F(NameEntry, NamesStopAtTenCharacters) {
    enterNameEntry();
    type(SDL_SCANCODE_A, "abcdefghijkl");  // one text event with more than fits (an input method)
    EXPECT_EQ(gPlayerName, "abcdefghij");
    type(SDL_SCANCODE_X, "x");
    releaseKey(SDL_SCANCODE_Y);
    EXPECT_EQ(gPlayerName, "abcdefghij");
    releaseKey(SDL_SCANCODE_BACKSPACE);
    type(SDL_SCANCODE_APOSTROPHE, "\xC3\xA4");
    type(SDL_SCANCODE_A, "a");
    EXPECT_EQ(commit(), "abcdefghi\xE4");
}

TEST_F(NameEntry, TheSelectedDefaultNameIsShownOnABand) {
    enterNameEntry();
    moveMouse(10, 10);
    frame();
    // The band starts a pixel left of the name's first glyph, in the top row's name cell.
    const int inkY = 180 + 12;
    const SDL_Color band = pixel(199, inkY);
    const SDL_Color background = pictureColour(PicHighscoreScreen, 0, "eng");
    EXPECT_FALSE(sameRgb(band, background));
    EXPECT_EQ(band.r, 255);
    EXPECT_EQ(band.g, 214);
    type(SDL_SCANCODE_A, "a");
    frame();
    EXPECT_TRUE(sameRgb(pixel(199, inkY), background));
}

TEST(Latin1FromUtf8Test, KeepsLatin1AndDropsTheRest) {
    struct Case {
        const char* utf8;
        const char* latin1;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"\xC3\xA4\xC3\x9F", "\xE4\xDF"},
        {"\xC2\xA0", "\xA0"},
        {"\xE2\x82\xAC", ""},        // €
        {"\xF0\x9F\x98\x80z", "z"},  // an emoji, then z
        {"\xC0\x81", ""},            // overlong forms of 'A'
        {"\xE0\x81\x81", ""},
        {"\xC3", ""},  // cut short
        {"\xC3"
         "A",
         "A"},
        {"\x80x", "x"},  // a stray continuation byte
        {"\xFF\xFEq", "q"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(latin1FromUtf8(c.utf8), c.latin1) << c.utf8;
    EXPECT_EQ(latin1FromUtf8(nullptr), "");
}

}  // namespace
