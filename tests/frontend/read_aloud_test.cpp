// The menus read aloud through the speech seam: each screen's title on entering, the focused
// item (with its value) as the focus moves or the value changes, the pause's text and the name
// entry's letters, in the game's language; nothing at all while the setting is off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/match.h"
#include "fight/match_pause.h"
#include "fight/match_world.h"
#include "frontend/front_end.h"
#include "frontend/read_aloud.h"
#include "media/speech.h"
#include "platform/screen.h"
#include "settings/game_settings.h"
#include "settings/highscores.h"
#include "support/front_end_fixture.h"

namespace {

// One line handed to the speech sink. The sink keeps the language beside the text so that a test
// can check both, though said() returns only the texts.
struct Spoken {
    std::string text;
    std::string language;
};
std::vector<Spoken> gSpoken;

// Stands in for the speech service: SetUp installs it as the sink, and each call appends one
// entry, so the order of speaking is kept.
void collect(const std::string& text, const std::string& language) { gSpoken.push_back({text, language}); }

class ReadAloud : public FrontEndTest {
protected:
    // The list is global and outlives a test, so it is emptied here. The closing frame runs before
    // a test switches reading aloud on.
    void SetUp() override {
        FrontEndTest::SetUp();
        loadFrontEnd();
        setSpeechSink(collect);
        gSpoken.clear();
        resetReadAloud();
        gPixelPerfect = false;  // another test may have left it on
        moveMouse(10, 10);
        frame();
    }
    // The sink goes first, so nothing said while the match is torn down reaches the list.
    void TearDown() override {
        setSpeechSink(nullptr);
        endMatch();
        resetMatchWorld();
        FrontEndTest::TearDown();
    }
    // Runs one frame per key, with the key already released, so several moves in one call each get
    // their own spoken line.
    void type(std::initializer_list<SDL_Scancode> codes) {
        for (SDL_Scancode code : codes) {
            pressKey(code);
            releaseKey(code);
            frame();
        }
    }
    // Empties the list as it reads it: each expectation sees only what was spoken since the last
    // call.
    std::vector<std::string> said() {
        std::vector<std::string> lines;
        for (const Spoken& s : gSpoken) lines.push_back(s.text);
        gSpoken.clear();
        return lines;
    }
};

TEST_F(ReadAloud, OffSaysNothing) {
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    EXPECT_TRUE(gSpoken.empty());
}

TEST_F(ReadAloud, TitlesAndTheFocusedItemsAsTheFocusMovesAndValuesChange) {
    setReadAloudSetting(true);
    frame();
    EXPECT_EQ(said(), (std::vector<std::string>{"Main menu"}));
    type({SDL_SCANCODE_DOWN});
    EXPECT_EQ(said(), (std::vector<std::string>{"Start against the computer"}));
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN});
    EXPECT_EQ(said(), (std::vector<std::string>{"Start two players", "Highscores", "Options"}));
    type({SDL_SCANCODE_RETURN});
    // The keys have already shown the focus, so title and focused row come as one line; the main
    // menu's first line was the title alone.
    EXPECT_EQ(said(), (std::vector<std::string>{"Options. Pixel perfect: OFF"}));
    type({SDL_SCANCODE_RIGHT});
    EXPECT_EQ(said(), (std::vector<std::string>{"Pixel perfect: ON"}));
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    EXPECT_EQ(said(),
              (std::vector<std::string>{"Full screen: OFF", "More options", "More options. Rumble: NORMAL"}));
    // German: the language's words and the language given to the speech.
    setLanguageSetting("ger");
    // No frame ran since the language changed, so the first German line is the newly focused row,
    // without the page's title.
    type({SDL_SCANCODE_DOWN});
    const std::vector<std::string> german = {"Totzone des Sticks: 20 %"};
    // Checked before said(), which drops the languages along with the entries.
    EXPECT_EQ(gSpoken.back().language, "ger");
    EXPECT_EQ(said(), german);
    type({SDL_SCANCODE_ESCAPE});
    EXPECT_EQ(said(), (std::vector<std::string>{"Optionen. Pixelgenau: AN"}));
}

TEST_F(ReadAloud, ThePauseTextAndTheNameEntrysLetters) {
    setReadAloudSetting(true);
    frame();
    type({SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    ASSERT_EQ(gGameState, STATE_FIGHT);
    gSpoken.clear();
    type({SDL_SCANCODE_P});
    ASSERT_TRUE(gMatchPaused);
    EXPECT_EQ(
        said(),
        (std::vector<std::string>{"PAUSE. P, PAUSE OR START - GO ON. ESCAPE OR BACK - LEAVE THE MATCH"}));
    // The match's end is set by hand, with 500 points and their rank; the next frame opens the
    // name entry.
    gMatch.finalScore = 500;
    gMatch.highscoreRank = highscoreRankFor(500);
    gMatch.highscorePending = true;
    releaseKey(SDL_SCANCODE_ESCAPE);
    frame();
    ASSERT_TRUE(gNameEntryActive);
    EXPECT_EQ(said(), (std::vector<std::string>{"New highscore. Type your name, then press Return."}));
    // Three keys but two lines: Backspace adds none.
    type({SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_K, SDL_SCANCODE_I});
    EXPECT_EQ(said(), (std::vector<std::string>{"k", "i"}));
}

}  // namespace
