// The RECORDINGS browser: every file of the folder listed newest first (damaged and foreign ones
// with their reason), keep and unkeep by a rename, delete only after the question, and WATCH
// leaving the request for the newest; by clicks, keys and the wheel.
#include <gtest/gtest.h>

#include <filesystem>

#include "fight/match_recording_file.h"
#include "frontend/front_end.h"
#include "frontend/menus.h"
#include "frontend/read_aloud.h"
#include "frontend/recordings_screen.h"
#include "media/speech.h"
#include "platform/data_checksum.h"
#include "senvaro_version.h"
#include "settings/game_settings.h"
#include "support/front_end_fixture.h"
#include "support/temp_dir.h"

namespace {

// Fills a temporary folder with recordings and drives the browser over it by simulated clicks,
// keys and wheel events. SetUp writes the files and points the browser at the folder; each test
// then enters from the main menu and checks the rows shown, the chosen index, the game state and
// the files on disk. Watching shows only as gWatchRequest, a global cleared before and after every
// test so that no request leaks into the next.
std::string recordingText(const std::string& at, const std::string& version, long frames) {
    MatchRecording r;
    r.gameVersion = version;
    r.dataChecksum = gDataChecksum;
    r.recordedAt = at;
    // The date is compared as text, which works because the year comes first: "2025-01-31
    // 20:15:00" sorts before "2025-06" and counts as against the computer, "2025-07-01 08:00:00"
    // sorts after it and has two players.
    r.vsComputer = at < "2025-06";
    // One fixed random state for every recording, because the listing test expects two of them to
    // show the same colours.
    r.start = RandomState{7};
    // Each frame lasts a sixtieth of a second with no input from either side, so 600 frames play
    // for 10 seconds and 120 for 2.
    for (long i = 0; i < frames; ++i) r.frames.push_back(RecordedFrame{1.0 / 60, {0, 0}});
    r.result.end = MatchEnd::Decided;
    r.result.bouts = 1;
    r.result.boutsWon[0] = 2;
    return formatMatchRecording(r);
}

class RecordingsScreen : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        loadFrontEnd();
        gWatchRequest = {};
        // The files are written out of date order, January 2025 before July 2025, so writing order
        // alone cannot give the expected listing.
        dir_.write("2025-01-31_20-15-00_computer.recording",
                   recordingText("2025-01-31 20:15:00", SENVARO_VERSION, 600));
        dir_.write("2025-07-01_08-00-00_two-players.recording",
                   recordingText("2025-07-01 08:00:00", SENVARO_VERSION, 120));
        dir_.write("2024-05-05_10-00-00_computer.recording",
                   recordingText("2024-05-05 10:00:00", "0.0.1", 60));
        dir_.write("from-a-friend.recording", "senvaro-recording 1\ngame-version\n");
        dir_.write("notes.txt", "not listed");
        setRecordingsFolderForTests(dir_.path().string());
        moveMouse(10, 10);
        frame();
    }
    void TearDown() override {
        setRecordingsFolderForTests("");
        gWatchRequest = {};
        FrontEndTest::TearDown();
    }
    void centre(const SDL_Rect& r) { clickAt(r.x + r.w / 2, r.y + r.h / 2); }
    // A whole key stroke and then a frame, so that its effect is in place before the next check,
    // whether it comes on the press, the release or the frame.
    void type(SDL_Scancode code) {
        pressKey(code);
        releaseKey(code);
        frame();
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const RecordingEntry& e : recordingsShown()) out.push_back(e.name);
        return out;
    }

    // Googletest builds a new fixture object for each test, so a rename or delete here never
    // reaches another test's folder.
    TempDir dir_;
};

TEST_F(RecordingsScreen, ListsEveryRecordingFileNewestFirstWithWhatCannotBePlayed) {
    centre(MAIN_RECORDINGS);
    ASSERT_EQ(gGameState, STATE_RECORDINGS);
    EXPECT_EQ(names(),
              (std::vector<std::string>{
                  "2025-07-01_08-00-00_two-players.recording", "2025-01-31_20-15-00_computer.recording",
                  "2024-05-05_10-00-00_computer.recording", "from-a-friend.recording"}));
    const std::vector<RecordingEntry>& e = recordingsShown();
    EXPECT_EQ(e[0].status, RecordingStatus::Playable);
    EXPECT_FALSE(e[0].vsComputer);
    // 120 frames of 1/60 second; the tolerance absorbs the rounding of the summed frame times.
    EXPECT_NEAR(e[0].seconds, 2.0, 1e-9);
    EXPECT_NEAR(e[1].seconds, 10.0, 1e-9);
    EXPECT_EQ(e[1].result.end, MatchEnd::Decided);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(e[0].colours[i], 0);  // dealt by the match's start
        EXPECT_EQ(e[0].colours[i], e[1].colours[i]) << "the same random state deals the same pair";
    }
    EXPECT_EQ(e[2].status, RecordingStatus::Foreign);
    EXPECT_NE(e[2].why.find("0.0.1"), std::string::npos) << e[2].why;
    EXPECT_EQ(e[3].status, RecordingStatus::Damaged);
    EXPECT_NE(e[3].why.find("line 2"), std::string::npos) << e[3].why;
    EXPECT_EQ(recordingsChosen(), 0);
    // The wheel and the keys choose; Escape goes back to the main menu.
    SDL_Event wheel = {};
    wheel.type = SDL_MOUSEWHEEL;
    // A negative y is a turn towards the user, which moves the choice one row down, from 0 to 1.
    wheel.wheel.y = -1;
    handleFrontEndEvent(wheel);
    EXPECT_EQ(recordingsChosen(), 1);
    type(SDL_SCANCODE_END);
    EXPECT_EQ(recordingsChosen(), 3);
    // A damaged file is not watched.
    centre(RECORDINGS_WATCH);
    EXPECT_FALSE(gWatchRequest.pending);
    type(SDL_SCANCODE_HOME);
    type(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
}

TEST_F(RecordingsScreen, KeepsUnkeepsDeletesAfterTheQuestionAndWatchesTheChosen) {
    centre(MAIN_RECORDINGS);
    ASSERT_EQ(gGameState, STATE_RECORDINGS);
    type(SDL_SCANCODE_DOWN);
    type(SDL_SCANCODE_K);
    EXPECT_TRUE(dir_.exists("2025-01-31_20-15-00_computer.kept.recording"));
    EXPECT_TRUE(recordingsShown()[1].kept);
    EXPECT_EQ(recordingsChosen(), 1) << "the kept file stays chosen";
    centre(RECORDINGS_KEEP);
    EXPECT_TRUE(dir_.exists("2025-01-31_20-15-00_computer.recording"));
    EXPECT_FALSE(recordingsShown()[1].kept);

    // Delete asks; NO (or Escape) keeps the file, YES deletes it.
    type(SDL_SCANCODE_DELETE);
    ASSERT_EQ(gGameState, STATE_RECORDINGS_DELETE);
    type(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_RECORDINGS);
    centre(RECORDINGS_DELETE);
    ASSERT_EQ(gGameState, STATE_RECORDINGS_DELETE);
    centre(RECORDINGS_NO);
    EXPECT_TRUE(dir_.exists("2025-01-31_20-15-00_computer.recording"));
    centre(RECORDINGS_DELETE);
    centre(RECORDINGS_YES);
    EXPECT_EQ(gGameState, STATE_RECORDINGS);
    EXPECT_FALSE(dir_.exists("2025-01-31_20-15-00_computer.recording"));
    EXPECT_EQ(recordingsShown().size(), 3u);

    // Return on the newest watches it: a request the program's loop takes.
    type(SDL_SCANCODE_HOME);
    type(SDL_SCANCODE_RETURN);
    type(SDL_SCANCODE_RETURN);  // the first key only shows the focus after the mouse
    ASSERT_TRUE(gWatchRequest.pending);
    EXPECT_EQ(std::filesystem::path(gWatchRequest.path).filename(),
              "2025-07-01_08-00-00_two-players.recording");
    // A click on the chosen row watches it too.
    gWatchRequest = {};
    centre(recordingsRow(0));
    EXPECT_TRUE(gWatchRequest.pending);
}

// The sink's lambda captures nothing and so collects into this global, which must be empty when
// the test starts because the count and the indexes below are exact.
std::vector<std::string> gSpokenTexts;

TEST_F(RecordingsScreen, ReadAloudSaysTheTitleTheChosenRowAndTheFocusedAction) {
    setSpeechSink([](const std::string& text, const std::string&) { gSpokenTexts.push_back(text); });
    resetReadAloud();
    setReadAloudSetting(true);
    centre(MAIN_RECORDINGS);
    frame();
    type(SDL_SCANCODE_DOWN);
    // Both globals are put back before the first ASSERT, which would leave the test at once on
    // failure and let later tests go on speaking into this sink.
    setReadAloudSetting(false);
    setSpeechSink(nullptr);
    ASSERT_EQ(gSpokenTexts.size(), 3u);  // the main menu's title first
    EXPECT_EQ(gSpokenTexts[1], "Recordings");
    // A search from the end limited to position 0 matches only at the start, so this is a prefix
    // check.
    EXPECT_EQ(gSpokenTexts[2].rfind("2025-01-31 20:15, COMPUTER, ", 0), 0u) << gSpokenTexts[2];
    EXPECT_EQ(gSpokenTexts[2].substr(gSpokenTexts[2].size() - 7), ". WATCH") << gSpokenTexts[2];
}

}  // namespace
