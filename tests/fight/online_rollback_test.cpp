// The online match under rollback: a whole two-player match with late and mispredicted inputs,
// rolled back and simulated again, goes exactly as the straight run of the same inputs; and two
// matches share one process.
#include "fight/match_world.h"
#include "support/online_fixture.h"

#include "fight/match_recording.h"
#include "fight/match_rollback_game.h"

#include <algorithm>

namespace {

// What a session run left: the checksum after every step once its inputs were confirmed.
struct SessionRun {
    std::vector<std::uint32_t> confirmed;
    int rollbacks = 0;
    int longest = 0;
    int mispredicted = 0;
};

// Drives the game as a rollback session does: the right player's inputs arrive up to 14 steps
// late and are predicted as the last one known; a misprediction, and now and then a rollback for
// nothing, restores the state before the first step in doubt and simulates to the present again.
SessionRun runAsSession(RollbackGame& game, const InputScript& script, std::uint32_t seed) {
    ScriptRandom r(seed);
    const int n = static_cast<int>(script.size());
    std::vector<InputMask> used(script.size());
    std::vector<std::uint32_t> after(script.size());
    SessionRun run;
    int known = 0;  // steps whose right input has arrived
    auto rightFor = [&](int t) {
        return t < known ? script[t][1] : known > 0 ? script[known - 1][1] : InputMask{0};
    };
    auto simulate = [&](int t, bool again) {
        game.saveState(t);
        used[t] = rightFor(t);
        game.advance(t, script[t][0], used[t], again);
        after[t] = game.checksum();
    };
    for (int present = 0; present < n; ++present) {
        simulate(present, false);
        const bool last = present == n - 1;
        int arrived = std::max(known, present + 1 - 14);
        if (r.next() % 3 == 0) arrived = std::max(arrived, std::min(present + 1, known + int(r.next() % 8)));
        if (last) arrived = n;
        int from = -1;
        for (int t = known; t < arrived && from < 0; ++t)
            if (used[t] != script[t][1]) from = t;
        if (from >= 0) ++run.mispredicted;
        if (from < 0 && r.next() % 10 == 0) from = std::max(0, present - int(r.next() % 15));
        const int before = known;
        known = arrived;
        if (from >= 0) {
            game.loadState(from);
            for (int t = from; t <= present; ++t) simulate(t, true);
            game.rollbackFinished();
            ++run.rollbacks;
            run.longest = std::max(run.longest, present + 1 - from);
        }
        for (int t = before; t < known; ++t) run.confirmed.push_back(after[t]);
    }
    return run;
}

// The first step where two runs' checksums differ, or -1.
int firstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return static_cast<int>(i);
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

constexpr int MATCH_LIMIT = 60 * 60 * 12;  // twelve minutes: far beyond three bouts and their pauses
constexpr std::uint32_t MATCH_SEED = 7;    // random state and inputs of a match that is decided

}  // namespace

// A whole match played to the champion's call, and a ball and a bomb round at the black belt:
// every confirmed step's checksum and the end equal the straight run's, over rollbacks of 1 to 15
// steps, across bouts.
TEST_F(OnlineMatchTest, RollbacksAndMispredictionsEndAsTheStraightRun) {
    struct Case {
        const char* name;
        BonusKind kind;
        int steps;
        bool nextBout;  // the round ends and the next bout begins within the steps
    };
    // The test's pictures give a ball no body to hit: the ball round goes on for minutes.
    const Case cases[] = {{"a whole match", BonusNone, MATCH_LIMIT, true},
                          {"a ball round", BonusBalls, 1800, false},
                          {"a bomb round", BonusBombs, 1800, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputScript script = randomInputs(MATCH_SEED, c.steps);
        const std::vector<std::uint32_t> straight =
            straightRun(1, RandomState{MATCH_SEED}, script, true, c.kind);
        if (c.kind == BonusNone) {
            ASSERT_TRUE(gMatch.matchOver && gMatch.leaveFight)
                << "the match was not decided in " << c.steps << " steps";
        }
        EXPECT_EQ(gMatch.boutCount > 0, c.nextBout);
        const MatchResult straightResult = currentMatchResult(MatchEnd::Decided);
        endMatch();

        const InputScript played(script.begin(), script.begin() + static_cast<long>(straight.size()));
        LoggingSoundOutput sounds;
        MatchRollbackGame game(1, RandomState{MATCH_SEED}, sounds);
        if (c.kind != BonusNone) forceBonusRound(c.kind);
        const SessionRun run = runAsSession(game, played, 99);
        EXPECT_EQ(firstDifference(run.confirmed, straight), -1);
        EXPECT_GT(run.mispredicted, 20);
        EXPECT_EQ(run.longest, 15);
        EXPECT_TRUE(currentMatchResult(MatchEnd::Decided).sameState(straightResult));
        endMatch();
    }
}

// Two games in one process, stepped in turns, each go as their own straight run.
TEST_F(OnlineMatchTest, TwoMatchesShareTheProcess) {
    const InputScript first = randomInputs(11, 900);
    const InputScript second = randomInputs(12, 900);
    const std::vector<std::uint32_t> firstAlone = straightRun(0, RandomState{21}, first, false);
    const std::vector<std::uint32_t> secondAlone = straightRun(1, RandomState{22}, second, false);
    endMatch();

    LoggingSoundOutput soundsA, soundsB;
    MatchRollbackGame a(0, RandomState{21}, soundsA);
    MatchRollbackGame b(1, RandomState{22}, soundsB);
    std::vector<std::uint32_t> sumsA, sumsB;
    for (int s = 0; s < 900; ++s) {
        a.saveState(s);
        a.advance(s, first[s][0], first[s][1], false);
        b.saveState(s);
        b.advance(s, second[s][0], second[s][1], false);
        sumsA.push_back(a.checksum());
        sumsB.push_back(b.checksum());
        if (s % 50 == 49) {  // each rolls back in the other's turn
            a.loadState(s - 9);
            for (int t = s - 9; t <= s; ++t) a.advance(t, first[t][0], first[t][1], true);
            b.loadState(s - 4);
            for (int t = s - 4; t <= s; ++t) b.advance(t, second[t][0], second[t][1], true);
            a.rollbackFinished();
            b.rollbackFinished();
            sumsA.back() = a.checksum();
            sumsB.back() = b.checksum();
        }
    }
    EXPECT_EQ(firstDifference(sumsA, firstAlone), -1);
    EXPECT_EQ(firstDifference(sumsB, secondAlone), -1);
    EXPECT_FALSE(soundsA.playedOnce().empty());
    EXPECT_FALSE(soundsB.playedOnce().empty());
    a.makeLive();
}
