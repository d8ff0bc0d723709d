// The recording of an online match: each confirmed step once, in the host's look, plays back
// with the recording playback to the same states and result.
#include "support/online_fixture.h"

#include "app/recording_playback.h"
#include "fight/match_recording.h"
#include "fight/match_recording_file.h"
#include "fight/match_rollback_game.h"
#include "fight/recording_store.h"
#include "frontend/front_end.h"
#include "platform/data_checksum.h"
#include "senvaro_version.h"
#include "settings/game_settings.h"

TEST_F(OnlineMatchTest, TheRecordingOfConfirmedStepsPlaysBackToTheSameMatch) {
    gRecordMatches = true;
    gRecordingClock = [] { return std::time_t{1700000000}; };
    setLookSetting(1);  // the host's look is the other one
    const InputScript script = randomInputs(17, 3000);
    gRecordMatches = false;
    const std::vector<std::uint32_t> sums = straightRun(0, RandomState{23}, script, false);
    endMatch();
    gRecordMatches = true;

    MatchRollbackGame game(0, RandomState{23}, mixerSoundOutput());
    InputMask guess = 0;
    for (int s = 0; s < 3000; ++s) {
        // The right side's input is confirmed two steps late: simulated first with a guess.
        game.saveState(s);
        game.advance(s, script[s][0], guess, false);
        if (s >= 2) {
            game.loadState(s - 2);
            for (int t = s - 2; t <= s; ++t) game.advance(t, script[t][0], script[t][1], true);
            game.rollbackFinished();
            recordOnlineStep(script[s - 2][0], script[s - 2][1]);
        }
        guess = script[s][1];
    }
    for (int s = 2998; s < 3000; ++s) recordOnlineStep(script[s][0], script[s][1]);
    const MatchResult live = currentMatchResult(MatchEnd::Quit);
    MatchRecording written = currentMatchRecording();
    gRecordMatches = false;
    endMatch();

    EXPECT_EQ(written.look, 0);
    EXPECT_FALSE(written.vsComputer);
    EXPECT_TRUE(written.online);  // listed and named as online
    const std::string name = recordingFileName(written);
    EXPECT_EQ(name.substr(19), "_online.recording") << name;
    EXPECT_NE(formatMatchRecording(written).find("\nkind online\n"), std::string::npos);
    EXPECT_TRUE(isRecordingFileName("2023-11-14_22-13-20_online-2.kept.recording"));
    EXPECT_EQ(written.start, RandomState{23});
    ASSERT_EQ(written.frames.size(), 3000u);
    written.result = live;
    MatchRecording recording;
    std::string error;
    ASSERT_EQ(parseMatchRecording(formatMatchRecording(written), {SENVARO_VERSION, gDataChecksum}, recording,
                                  error),
              RecordingRefusal::None)
        << error;
    EXPECT_TRUE(recording.online);
    EXPECT_FALSE(recording.vsComputer);
    EXPECT_EQ(recording.frames.front().dt, ONLINE_STEP_SECONDS);

    // Played as the window plays it: each frame drawn after its update.
    RecordingPlayback playback(recording);
    playback.start();
    std::vector<std::uint32_t> played;
    while (playback.step()) {
        drawFightScreen(gRenderer, recording.look);
        played.push_back(matchStateChecksum());
    }
    EXPECT_TRUE(playback.result().sameState(live));
    playback.stop();
    ASSERT_EQ(played.size(), sums.size());
    for (std::size_t i = 0; i < sums.size(); ++i) ASSERT_EQ(played[i], sums[i]) << "frame " << i;
}
