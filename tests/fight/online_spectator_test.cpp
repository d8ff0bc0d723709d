// A spectator's copy of an online match, fed the confirmed steps as a host would pass them on:
// however late it comes and however the steps arrive, it ends on the players' state, catches
// up silently, then follows a few steps behind at the match's pace.
#include "fight/online_match_spectator.h"
#include "fight/online_match_spectator_stream.h"
#include "support/online_fixture.h"

#include "fight/match_recording.h"
#include "fight/match_recording_file.h"
#include "fight/online_match_context.h"

#include <algorithm>

namespace {

constexpr int STEPS = 2400;
constexpr int LOOK = 0;
constexpr std::uint32_t START = 11;

std::vector<SpectatedStep> slice(const InputScript& script, int from, int to) {
    std::vector<SpectatedStep> out;
    for (int s = from; s < to; ++s)
        out.push_back({script[static_cast<std::size_t>(s)][0], script[static_cast<std::size_t>(s)][1]});
    return out;
}

struct FeedCase {
    const char* name;
    int joinsAt;     // steps the players had confirmed when the spectator came
    int burst;       // steps the host passes on at a time
    int stallFrom;   // the feed stops at this step for stallFrames frames (-1: never)
    int stallFrames;
};

void PrintTo(const FeedCase& c, std::ostream* out) { *out << c.name; }

class Spectator : public OnlineMatchTest, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(Spectator, EndsOnThePlayersStateAndFollowsAFewStepsBehind) {
    const FeedCase& c = GetParam();
    const InputScript script = randomInputs(START, STEPS);
    const std::vector<std::uint32_t> sums = straightRun(LOOK, RandomState{START}, script, false);
    const std::vector<std::string> result = matchResultLines(currentMatchResult(MatchEnd::Quit));
    endMatch();

    LoggingSoundOutput output;
    OnlineSoundLog log(output);
    SpectatorPlayback playback(LOOK, RandomState{START});
    OnlineMatchContext saved = gOnlineMatch;
    gOnlineMatch.sounds = &log;
    playback.stopAt(STEPS);

    // The players confirm a step a frame; the spectator gets what they had when it came, then
    // the rest in bursts, with a stall where the case has one.
    ASSERT_TRUE(playback.addSteps(0, slice(script, 0, c.joinsAt)));
    int confirmed = c.joinsAt, stalled = 0, caughtUpAt = -1, frames = 0, silentSounds = 0;
    const int bound = 2 * SPECTATOR_LAG_STEPS + c.burst + 1;
    int farthestBehind = 0, closeAt = -1;
    for (; frames < 4 * STEPS && playback.step() < STEPS; ++frames) {
        const bool stalling = c.stallFrom >= 0 && confirmed >= c.stallFrom && stalled < c.stallFrames;
        if (stalling) {
            ++stalled;
        } else if (confirmed < STEPS) {
            confirmed = std::min(STEPS, confirmed + 1);
            if (confirmed % c.burst == 0 || confirmed == STEPS) {
                const int from = playback.received();
                // A resend of the last steps too: they are skipped.
                ASSERT_TRUE(playback.addSteps(std::max(0, from - 3), slice(script, std::max(0, from - 3), confirmed)));
            }
        }
        const std::size_t before = output.events.size();
        playback.update(1000.0 / 60.0);
        if (playback.catchingUp()) silentSounds += static_cast<int>(output.events.size() - before);
        if (!playback.catchingUp() && caughtUpAt < 0 && playback.step() > 0) caughtUpAt = frames;
        // Past the catching up it closes the rest at twice the pace; from then on it stays close.
        if (caughtUpAt >= 0 && closeAt < 0 && confirmed - playback.step() <= bound) closeAt = frames;
        if (closeAt >= 0 && !stalling && confirmed < STEPS && stalled == 0)
            farthestBehind = std::max(farthestBehind, confirmed - playback.step());
    }
    ASSERT_EQ(playback.step(), STEPS) << "the spectator stopped at " << playback.step();
    EXPECT_EQ(matchStateChecksum(), sums.back());
    EXPECT_EQ(matchResultLines(currentMatchResult(MatchEnd::Quit)), result);
    EXPECT_EQ(silentSounds, 0) << "catching up made sounds";
    EXPECT_FALSE(output.events.empty()) << "following the match made no sound";
    // Caught up, it follows the newest step by the cushion and a burst, never by more.
    EXPECT_LE(closeAt - caughtUpAt, SPECTATOR_CATCH_UP_FROM + 1);
    EXPECT_LE(farthestBehind, bound);
    if (c.joinsAt > SPECTATOR_CATCH_UP_FROM) {
        EXPECT_LT(caughtUpAt, c.joinsAt / SPECTATOR_CATCH_UP_STEPS + 30) << "catching up took too long";
    }
    // Not faster than the match once caught up: about a frame a step after the late start.
    EXPECT_GT(frames, STEPS - c.joinsAt);
    gOnlineMatch = saved;
}

INSTANTIATE_TEST_SUITE_P(Feeds, Spectator,
                         ::testing::Values(FeedCase{"from_the_start", 0, 1, -1, 0},
                                           FeedCase{"late_in_bursts", 1500, 10, -1, 0},
                                           FeedCase{"late_with_a_stall", 900, 4, 1700, 180}),
                         [](const ::testing::TestParamInfo<FeedCase>& info) { return info.param.name; });

TEST_F(OnlineMatchTest, ASpectatorRefusesAGapAndStopsWhereItIsTold) {
    const InputScript script = randomInputs(START, 200);
    SpectatorPlayback playback(LOOK, RandomState{START});
    EXPECT_FALSE(playback.addSteps(5, slice(script, 5, 10)));  // steps 0..4 never came
    EXPECT_EQ(playback.received(), 0);
    EXPECT_FALSE(playback.addSteps(-1, slice(script, 0, 10)));
    ASSERT_TRUE(playback.addSteps(0, slice(script, 0, 200)));
    playback.stopAt(150);
    for (int i = 0; i < 400; ++i) playback.update(1000.0 / 60.0);
    EXPECT_EQ(playback.step(), 150);
    EXPECT_FALSE(playback.starved()) << "waiting where it was told is no starving";
    playback.stopAt(-1);
    for (int i = 0; i < 400; ++i) playback.update(1000.0 / 60.0);
    EXPECT_EQ(playback.step(), 200);
    EXPECT_TRUE(playback.starved());
    endMatch();
}

TEST(SpectatorStream, PiecesGoAcrossAndAnythingElseIsRefused) {
    SpectatedPiece start;
    start.look = 1;
    start.randomState = 0xDEADBEEF;
    SpectatedPiece run;
    run.kind = SpectatedKind::Steps;
    run.first = 4000;
    run.steps = {{0, 0}, {1, 272}, {INPUT_MASK_ALL, 16}};
    SpectatedPiece end;
    end.kind = SpectatedKind::End;
    end.first = 10800;
    for (const SpectatedPiece& piece : {start, run, end}) {
        const std::vector<std::uint8_t> bytes = writeSpectatedPiece(piece);
        SpectatedPiece back;
        ASSERT_TRUE(readSpectatedPiece(bytes.data(), bytes.size(), back));
        EXPECT_EQ(back.kind, piece.kind);
        EXPECT_EQ(back.look, piece.look);
        EXPECT_EQ(back.randomState, piece.kind == SpectatedKind::Start ? piece.randomState : 1u);
        EXPECT_EQ(back.first, piece.first);
        EXPECT_EQ(back.steps, piece.steps);
    }
    const std::vector<std::uint8_t> good = writeSpectatedPiece(run);
    auto damaged = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const std::vector<std::vector<std::uint8_t>> refused = {
        {},
        {9},                                     // no such kind
        {1, 2, 0, 0, 0, 0},                      // a third look
        {1, 0, 0, 0, 0},                         // a start cut short
        {3, 0, 0, 0, 1},                         // the end past 2^24
        std::vector<std::uint8_t>(good.begin(), good.end() - 1),  // a run cut short
        damaged(5, 4),                           // it says four steps, holds three
        damaged(5, 0),                           // none
        damaged(4, 1),                           // the first step past 2^24
        damaged(10, 0x02),                       // an input bit no key has
    };
    for (const auto& bytes : refused) {
        SpectatedPiece piece;
        EXPECT_FALSE(readSpectatedPiece(bytes.data(), bytes.size(), piece)) << bytes.size() << " bytes";
    }
    SpectatedPiece longRun = run;
    longRun.steps.assign(SPECTATED_RUN_MAX + 10, SpectatedStep{});
    EXPECT_EQ(writeSpectatedPiece(longRun).size(), 7u + 4u * SPECTATED_RUN_MAX);
}

}  // namespace
