// The match world copied and assigned back: back to the same state from a later bout, into a
// process without a match, and over a match from an empty one.
#include "support/fight/online_fixture.h"

#include "fight/match_world.h"

namespace {

// Runs the script's steps from..to-1 of the online match.
void steps(const InputScript& script, int from, int to) {
    for (int s = from; s < to; ++s) stepOnlineMatch(s, script[s][0], script[s][1], false);
}

}  // namespace

TEST_F(OnlineMatchTest, RestoringGivesBackTheSameMatchWhereverItStands) {
    const InputScript script = randomInputs(3, 8000);
    startOnlineMatch(1, RandomState{5});
    steps(script, 0, 600);
    MatchWorld saved;
    saved = gMatch;
    const std::uint32_t atSave = matchStateChecksum();
    steps(script, 600, 1200);
    const std::uint32_t later = matchStateChecksum();

    struct Case {
        const char* where;
        std::function<void()> goThere;
    };
    const Case cases[] = {
        {"the same bout", [] {}},
        {"a later bout, with other fighters and referee",
         [&] {
             int s = 1200;
             while (gMatch.boutCount == 0 && s < 8000) steps(script, s, s + 1), ++s;
             ASSERT_GT(gMatch.boutCount, 0);
         }},
        {"no match at all", [] { endMatch(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        c.goThere();
        gMatch = saved;
        EXPECT_EQ(matchStateChecksum(), atSave);
        steps(script, 600, 1200);
        EXPECT_EQ(matchStateChecksum(), later) << "the restored match went another way";
    }
}

TEST_F(OnlineMatchTest, AnEmptySnapshotClearsARunningMatch) {
    resetMatchWorld();
    MatchWorld idle;
    idle = gMatch;
    const std::uint32_t idleSum = matchStateChecksum();
    startOnlineMatch(0, RandomState{8});
    steps(randomInputs(4, 100), 0, 100);
    gMatch = idle;
    EXPECT_FALSE(gMatch.fighters[0].has_value());
    EXPECT_FALSE(gMatch.fighters[1].has_value());
    EXPECT_FALSE(gMatch.referee.has_value());
    EXPECT_EQ(matchStateChecksum(), idleSum);
}
