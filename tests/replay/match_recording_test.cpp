// Matches played through the front end are recorded into the save folder and play back to the
// same state frame for frame, without touching the highscore table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/recording_playback.h"
#include "app/recording_player.h"
#include "fight/bonus_objects.h"
#include "fight/match.h"
#include "fight/match_recording.h"
#include "fight/match_recording_file.h"
#include "fight/match_world.h"
#include "fight/recording_store.h"
#include "fight/sync_test.h"
#include "fighters/karateka.h"
#include "frontend/front_end.h"
#include "platform/data_checksum.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "senvaro_version.h"
#include "settings/highscores.h"
#include "support/replay/replay_fixture.h"
#include "support/stdout_capture.h"

namespace {

Replay replayFile(const std::string& name) {
    Replay replay;
    std::string error;
    const std::string path = std::string(SENVARO_SOURCE_DIR) + "/tests/replay/data/" + name + ".replay";
    EXPECT_TRUE(parseReplay(readFile(path), replay, error)) << path << ": " << error;
    return replay;
}

// The state of the fight after a frame, in enough detail that two runs that differ anywhere
// soon differ here: the random state alone moves with every draw.
std::string fightLine() {
    char line[512];
    std::snprintf(
        line, sizeof line, "state %d bout %d kind %d timer %.9f fade %.9f random %u balls %zu bombs %zu",
        static_cast<int>(gMatch.fightState), gMatch.boutCount, static_cast<int>(gMatch.bonusKind),
        gMatch.boutTimer, gMatch.fade, randomState().value, gMatch.balls.size(), gMatch.bombs.size());
    std::string out = line;
    for (const auto& f : gMatch.fighters) {
        if (!f) continue;
        std::snprintf(line, sizeof line, " | x %.9f y %.9f move %d t %.9f points %d score %d won %d", f->x,
                      f->y, f->move, f->animTime, f->points, f->score, f->boutsWon);
        out += line;
    }
    return out;
}

std::string tableText() {
    std::string text;
    for (const HighscoreEntry& e : gHighscores)
        text += e.name + " " + std::to_string(e.diff) + " " + std::to_string(e.score) + "\n";
    return text;
}

std::time_t fixedClock() { return 1700000000; }

// The same lines, else the first frame where they differ.
::testing::AssertionResult sameFrames(const std::vector<std::string>& played,
                                      const std::vector<std::string>& live) {
    for (std::size_t i = 0; i < played.size() && i < live.size(); ++i)
        if (played[i] != live[i])
            return ::testing::AssertionFailure()
                   << "frame " << i + 1 << " played \"" << played[i] << "\", live \"" << live[i] << "\"";
    if (played.size() != live.size())
        return ::testing::AssertionFailure() << played.size() << " frames played, " << live.size() << " live";
    return ::testing::AssertionSuccess();
}

class MatchRecordingTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        gRecordMatches = true;
        gRecordingClock = fixedClock;
    }
    void TearDown() override {
        gRecordMatches = false;
        gRecordingClock = [] { return std::time(nullptr); };
        ReplayTest::TearDown();
    }

    // Plays the replay's first `frames` frames (all when negative) through the front end and
    // keeps the fight's line after every frame that ran the fight and stayed in it.
    std::vector<std::string> playLive(const Replay& replay, long frames = -1) {
        resetGame();
        ReplayPlayer player(window_, gRenderer);
        player.start(replay.seed);
        std::vector<std::string> trace;
        for (const ReplayFrame& f : replay.frames) {
            if (frames >= 0 && player.framesPlayed() >= frames) break;
            player.play(f);
            if (gGameState == STATE_FIGHT) trace.push_back(fightLine());
        }
        return trace;
    }

    // The recording written last, read as a playback reads it.
    MatchRecording lastRecording() {
        MatchRecording recording;
        std::string error;
        const std::string path = lastRecordingPath();
        EXPECT_FALSE(path.empty()) << "no recording was written";
        EXPECT_EQ(parseMatchRecording(readFile(path), {SENVARO_VERSION, gDataChecksum}, recording, error),
                  RecordingRefusal::None)
            << error;
        return recording;
    }

    // Plays the recording from a fresh game, drawing every frame as the window does; the same
    // lines as playLive, and the result at the end.
    std::vector<std::string> playBack(const MatchRecording& recording, MatchResult& result) {
        resetGame();
        RecordingPlayback playback(recording);
        playback.start();
        std::vector<std::string> trace;
        while (playback.step()) {
            drawFrontEnd(gRenderer);
            if (!gMatch.leaveFight) trace.push_back(fightLine());
        }
        result = playback.result();
        playback.stop();
        return trace;
    }
};

}  // namespace

// Each recorded game of tests/replay/data is played through the front end to its end (the name
// entry after a lost computer match, a champion in a two-player match) and its match recording
// is played back frame for frame to the recorded result, leaving the highscore table alone.
class MatchRecordingOfEveryReplay : public MatchRecordingTest,
                                    public ::testing::WithParamInterface<std::string> {};

TEST_P(MatchRecordingOfEveryReplay, PlaysBackFrameForFrameToTheSameResult) {
    const std::string path = GetParam();
    const std::string text = readFile(path);
    ReplayScenario scenario;
    Replay replay;
    std::string error;
    ASSERT_TRUE(readScenario(path, text, scenario, error)) << error;
    ASSERT_TRUE(parseReplay(text, replay, error)) << error;

    const std::vector<std::string> live = playLive(replay);
    ASSERT_FALSE(live.empty());
    const MatchRecording recording = lastRecording();
    EXPECT_EQ(recording.result.end, MatchEnd::Decided);
    EXPECT_EQ(recording.vsComputer, scenario.vsComputer);
    // The table after the live match holds the row the recording names.
    if (recording.result.highscoreRow >= 0) {
        EXPECT_EQ(gHighscores[static_cast<std::size_t>(recording.result.highscoreRow)].score,
                  recording.result.scores[0]);
    }

    resetGame();
    const std::string table = tableText();
    MatchResult played;
    EXPECT_TRUE(sameFrames(playBack(recording, played), live));
    EXPECT_EQ(matchResultLines(played), matchResultLines(recording.result));
    EXPECT_EQ(tableText(), table) << "a playback changed the highscore table";
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
}

// The sync test over each recorded game: every step simulated again from 1 to 8 steps back goes
// the same way, and the run, which never draws, ends where the drawn game ended.
TEST_P(MatchRecordingOfEveryReplay, GoesTheSameWayFromEveryStepBackWithoutDrawing) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(readFile(GetParam()), replay, error)) << error;
    ASSERT_FALSE(playLive(replay).empty());
    const MatchRecording recording = lastRecording();
    ASSERT_FALSE(recording.frames.empty());

    resetGame();
    gRecordMatches = false;
    setRandomState(recording.start);
    startMatch(recording.vsComputer);
    const long steps = static_cast<long>(recording.frames.size());
    const SyncTestReport report = runSyncTest(recording.look, steps, [&recording](long step) {
        return recording.frames[static_cast<std::size_t>(step)];
    });
    EXPECT_EQ(report.steps, steps);
    for (const SyncMismatch& m : report.mismatches) {
        std::string fields;
        for (const std::string& f : m.fields) fields += " " + f;
        ADD_FAILURE() << "step " << m.step << " went another way " << m.back << " steps back:" << fields;
    }
    EXPECT_EQ(matchResultLines(currentMatchResult(recording.result.end)), matchResultLines(recording.result));
    endMatch();
}

INSTANTIATE_TEST_SUITE_P(Replays, MatchRecordingOfEveryReplay, ::testing::ValuesIn(replayFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return replayName(info.param);
                         });

// Escape in the middle of a bout ends the match; the recording is written all the same and
// plays back to the state the match was left in.
TEST_F(MatchRecordingTest, EscapeMidMatchStillWritesTheRecording) {
    const Replay replay = replayFile("computer_bout");
    const std::vector<std::string> live = playLive(replay, 400);
    ASSERT_EQ(gGameState, STATE_FIGHT);
    ASSERT_TRUE(matchRecordingOpen());
    const MatchResult atEscape = currentMatchResult(MatchEnd::Escape);
    releaseKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_FALSE(matchRecordingOpen());

    const MatchRecording recording = lastRecording();
    EXPECT_EQ(recording.result.end, MatchEnd::Escape);
    EXPECT_EQ(static_cast<std::size_t>(recording.frames.size()), live.size());
    EXPECT_EQ(matchResultLines(recording.result), matchResultLines(atEscape));
    MatchResult played;
    EXPECT_TRUE(sameFrames(playBack(recording, played), live));
    EXPECT_EQ(matchResultLines(played), matchResultLines(atEscape));
}

// The fight's menu button leaves the match after one more frame, which the recording keeps.
TEST_F(MatchRecordingTest, TheMenuButtonWritesTheRecordingWithItsLastFrame) {
    const std::vector<std::string> live = playLive(replayFile("computer_bout"), 400);
    ASSERT_EQ(gGameState, STATE_FIGHT);
    clickAt(FIGHT_MENU_BUTTON.x + 10, FIGHT_MENU_BUTTON.y + 10);
    ASSERT_EQ(gGameState, STATE_MAIN_MENU);

    const MatchRecording recording = lastRecording();
    EXPECT_EQ(recording.result.end, MatchEnd::MenuButton);
    EXPECT_EQ(static_cast<std::size_t>(recording.frames.size()), live.size() + 2);  // the click's two frames
    MatchResult played;
    const std::vector<std::string> back = playBack(recording, played);
    EXPECT_TRUE(sameFrames(
        std::vector<std::string>(back.begin(), back.begin() + static_cast<long>(live.size())), live));
    EXPECT_EQ(matchResultLines(played), matchResultLines(recording.result));
}

// A recording that cannot be written warns, and the game goes on exactly as it would have.
TEST_F(MatchRecordingTest, AFailedWriteChangesNothingElse) {
    save().write("recordings", "a file where the folder would go");
    const Replay replay = replayFile("computer_bout");
    StdoutCapture out;
    const std::vector<std::string> results = play(replay);
    const std::string printed = out.take();
    EXPECT_EQ(results, resultLines(replay.results));
    EXPECT_NE(printed.find("[WARN] : Could not write the match recording: "), std::string::npos) << printed;
    EXPECT_TRUE(lastRecordingPath().empty());
}

// Every match gets its own file, named by its start and kind; a playback writes none.
TEST_F(MatchRecordingTest, EachMatchGetsItsOwnFileAndAPlaybackWritesNone) {
    const Replay replay = replayFile("computer_bout");
    playLive(replay, 200);
    releaseKey(SDL_SCANCODE_ESCAPE);
    playLive(replay, 200);
    releaseKey(SDL_SCANCODE_ESCAPE);
    std::vector<std::string> names = listRecordings(recordingsFolder());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(names[0].find("_computer.recording"), std::string::npos) << names[0];
    EXPECT_NE(names[1].find("_computer-2.recording"), std::string::npos) << names[1];

    MatchResult played;
    (void)playBack(lastRecording(), played);
    EXPECT_EQ(listRecordings(recordingsFolder()).size(), 2u);
    EXPECT_TRUE(gRecordMatches) << "the playback must hand recording back";
}

namespace {

// The player's picture as pixels (the fight and the player's bar).
std::vector<Uint32> playerPixels(const RecordingPlayer& player) {
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gRenderer);
    drawRecordingPlayer(gRenderer, player, false, PLAYER_NORMAL_SPEED);
    std::vector<Uint32> pixels(static_cast<std::size_t>(LOGICAL_WIDTH) * LOGICAL_HEIGHT);
    EXPECT_EQ(SDL_RenderReadPixels(gRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), LOGICAL_WIDTH * 4), 0);
    return pixels;
}

}  // namespace

// Seeking to a frame through the keyframes draws, pixel for pixel, what watching straight through
// drew there: for every recorded game (bouts, a ball round, a bomb round), at frames all over the
// match, reached forwards and backwards, near and far, in an order that jumps about.
TEST_P(MatchRecordingOfEveryReplay, SeekingDrawsExactlyWhatWatchingStraightThroughDraws) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(readFile(GetParam()), replay, error)) << error;
    ASSERT_FALSE(playLive(replay).empty());
    const MatchRecording recording = lastRecording();
    const long total = static_cast<long>(recording.frames.size());
    ASSERT_GT(total, 2 * PLAYER_KEYFRAME_EVERY);
    gRecordMatches = false;

    // The frames looked at: the edges of the keyframes and of the match, and every 23rd.
    std::vector<long> wanted = {0, 1, PLAYER_KEYFRAME_EVERY - 1, PLAYER_KEYFRAME_EVERY, PLAYER_KEYFRAME_EVERY + 1,
                                total - 1, total};
    for (long k = 23; k < total; k += 23) wanted.push_back(k);
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());

    resetGame();
    std::vector<std::vector<Uint32>> straight(wanted.size());
    {
        RecordingPlayer player(recording);
        player.start();
        std::size_t next = 0;
        for (;;) {
            // Drawn after every frame, as the window does.
            std::vector<Uint32> pixels = playerPixels(player);
            if (next < wanted.size() && wanted[next] == player.frame()) straight[next++] = std::move(pixels);
            if (!player.step()) break;
        }
        ASSERT_EQ(next, wanted.size()) << "the straight run ended at frame " << player.frame();
        EXPECT_EQ(static_cast<long>(player.keyframes()), total / player.keyframeEvery() + 1);
        player.stop();
    }
    std::size_t distinct = 0;
    for (std::size_t i = 1; i < straight.size(); ++i) distinct += straight[i] != straight[i - 1];
    EXPECT_GT(distinct, straight.size() / 2) << "the pictures hardly change: the test would see nothing";

    // A fresh player that has seen only the start: the first far seek plays silently to there.
    resetGame();
    RecordingPlayer player(recording);
    player.start();
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < wanted.size(); ++i) order.push_back((i * 7 + wanted.size() / 2) % wanted.size());
    order.push_back(wanted.size() - 1);
    order.push_back(0);
    int compared = 0;
    for (std::size_t i : order) {
        player.seekTo(wanted[i]);
        ASSERT_EQ(player.frame(), wanted[i]);
        const std::vector<Uint32> pixels = playerPixels(player);
        std::size_t differ = 0;
        for (std::size_t p = 0; p < pixels.size(); ++p) differ += pixels[p] != straight[i][p];
        EXPECT_EQ(differ, 0u) << "frame " << wanted[i] << " after a seek";
        ++compared;
    }
    EXPECT_GE(compared, 10);
    // Seeking by time: 5 s back from the end lands on the frame that holds that moment.
    player.seekTo(total);
    const double end = player.timeAfter(total);
    player.seekBy(-PLAYER_SEEK_SECONDS);
    EXPECT_NEAR(player.timeAfter(player.frame()), end - PLAYER_SEEK_SECONDS, 0.1);
    player.seekBy(-1e9);
    EXPECT_EQ(player.frame(), 0);
    player.seekBy(1e9);
    EXPECT_EQ(player.frame(), total);
    player.stop();
}
