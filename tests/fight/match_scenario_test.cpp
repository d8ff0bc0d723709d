// Whole matches frame by frame at 1/60 s with fixed seeds, as the front end runs them.
#include "fight/match_world.h"
#include "platform/random.h"
#include "support/match_fixture.h"

#include <vector>

namespace {

// What a bout looked like when the referee was given its verdict.
struct Verdict {
    // The arrays are indexed like gMatch.fighters, from 0, while side counts from 1: side 1 is
    // fighters[0] and side 2 is fighters[1].
    int points[2];
    int boutsWon[2];
    int score[2];
    std::vector<int> said;  // message kinds queued for the verdict
    int side = 0;           // side of the winner's colour message, 0 for none
};

// At 1/60 s a frame this is 72000 frames. It only stops a match that never ends, so a caller must
// check gMatch.leaveFight before trusting the last verdict.
constexpr int MATCH_FRAME_LIMIT = 60 * 60 * 20;  // twenty minutes of fight

}  // namespace

class MatchScenarioTest : public MatchTest {
protected:
    // Runs the match to gMatch.leaveFight, recording every verdict on the frame it is given.
    std::vector<Verdict> playMatch() {
        std::vector<Verdict> verdicts;
        // Holds resultAnnounced as it stood on the frame before. The flag stays up for several
        // frames, and comparing the two records each verdict once, on the frame it rises.
        bool announced = false;
        for (int i = 0; i < MATCH_FRAME_LIMIT && !gMatch.leaveFight; ++i) {
            frame();
            if (!gMatch.referee) continue;
            if (gMatch.referee->resultAnnounced && !announced) {
                Verdict v{};
                for (int s = 0; s < 2; ++s) {
                    v.points[s] = gMatch.fighters[s]->points;
                    v.boutsWon[s] = gMatch.fighters[s]->boutsWon;
                    v.score[s] = gMatch.fighters[s]->score;
                }
                // The queue has to be read on this very frame, because it is empty again by the
                // time the fade-out starts.
                for (const RefereeMessage& m : gMatch.referee->messages) {
                    v.said.push_back(m.kind);
                    if (m.kind == MsgColour) v.side = m.side;
                }
                verdicts.push_back(v);
            }
            // Set after the comparison above. When a new bout brings the flag down again, this
            // follows it and the next verdict can be recorded.
            announced = gMatch.referee->resultAnnounced;
        }
        return verdicts;
    }
};

TEST_F(MatchScenarioTest, AgainstTheComputerTheFirstLostBoutEndsTheMatchWithAPendingHighscore) {
    setHighscores({3000, 2500, 2000, 1500, 1000, 800, 600, 400});
    // The next test uses the same seed and attacker script, so the two matches differ only in the
    // highscore table they meet.
    seedRandom(6);
    startMatch(true);
    scriptAttacker(0);
    const std::vector<Verdict> verdicts = playMatch();

    ASSERT_TRUE(gMatch.leaveFight);
    ASSERT_GE(verdicts.size(), 2u) << "this seed gives won bouts before the lost one";
    // The last verdict is left out because it is the lost bout, checked on its own below. Writing
    // i + 1 < size() also avoids the unsigned wrap that size() - 1 would give on an empty list.
    for (size_t i = 0; i + 1 < verdicts.size(); ++i) {
        const Verdict& v = verdicts[i];
        EXPECT_GE(v.points[0], v.points[1]) << "bout " << i << ": a bout the player did not lose goes on";
        EXPECT_EQ(v.boutsWon[0], 0) << "bouts won against the computer are not counted";
        // A draw passes the check on points above but has no winner to name, so the messages are
        // compared only for bouts the player won.
        if (v.points[0] > v.points[1]) {
            EXPECT_EQ(v.said, (std::vector<int>{MsgBoutWinner, MsgColour}));
            EXPECT_EQ(v.side, 1);
        }
    }
    const Verdict& lost = verdicts.back();
    EXPECT_LT(lost.points[0], lost.points[1]);
    EXPECT_EQ(lost.said, (std::vector<int>{MsgBoutWinner, MsgColour}));
    EXPECT_EQ(lost.side, 2);
    EXPECT_GE(lost.points[1], POINTS_TARGET_COMPUTER) << "the computer's points ended the bout";

    // The score the player carried through every bout is what the table is asked about.
    EXPECT_TRUE(gMatch.matchOver);
    ASSERT_TRUE(gMatch.highscorePending);
    EXPECT_EQ(gMatch.finalScore, lost.score[0]);
    EXPECT_EQ(gMatch.finalScore, 1300);
    // The rank counts from 0: 3000, 2500, 2000 and 1500 stay ahead of 1300, which gives 4.
    EXPECT_EQ(gMatch.highscoreRank, 4);  // below 1500, above 1000
    EXPECT_EQ(gMatch.finalBelt, 0);
    // The count goes up only when another bout follows, so the lost bout adds nothing: two
    // verdicts would leave it at 1.
    EXPECT_EQ(gMatch.boutCount, static_cast<int>(verdicts.size()) - 1);
    // leaveFight comes up at the end of the fade, with fade at 0.0 and the state still
    // FightFadingOut.
    EXPECT_EQ(gMatch.fightState, FightFadingOut);
    EXPECT_EQ(gMatch.fade, 0.0);

    endMatch();
    EXPECT_FALSE(gMatch.fighters[0].has_value());
    EXPECT_FALSE(gMatch.fighters[1].has_value());
    EXPECT_FALSE(gMatch.referee.has_value());
}

TEST_F(MatchScenarioTest, ALostBoutWhoseScoreDoesNotQualifyLeavesNoHighscore) {
    // All eight entries are above the 1300 that this seed and script end on in the test above.
    setHighscores({9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000});
    seedRandom(6);
    startMatch(true);
    scriptAttacker(0);
    playMatch();
    ASSERT_TRUE(gMatch.leaveFight);
    EXPECT_TRUE(gMatch.matchOver);
    EXPECT_FALSE(gMatch.highscorePending);
}

TEST_F(MatchScenarioTest, TwoPlayersFightUntilOneHasWonTwoBouts) {
    seedRandom(11);
    startMatch(false);
    scriptAttacker(0);  // player 1 only stands
    const std::vector<Verdict> verdicts = playMatch();

    ASSERT_TRUE(gMatch.leaveFight);
    // Both verdicts are indexed below, so a different count has to stop the test here.
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(verdicts[0].boutsWon[0], 1);
    EXPECT_EQ(verdicts[0].said, (std::vector<int>{MsgBoutWinner, MsgColour}));
    EXPECT_EQ(verdicts[0].side, 1);
    // Bouts won and scores carried into the second bout.
    EXPECT_EQ(verdicts[1].boutsWon[0], 2);
    // The win that decides the match is called with MsgChampion in place of MsgBoutWinner; the
    // colour message follows either way.
    EXPECT_EQ(verdicts[1].said, (std::vector<int>{MsgChampion, MsgColour}));
    EXPECT_EQ(verdicts[1].side, 1);
    EXPECT_GT(verdicts[1].score[0], verdicts[0].score[0]);
    // The bout may also end short of the target, but then this seed's loser must have no points.
    EXPECT_TRUE(verdicts[0].points[0] >= POINTS_TARGET_TWO_PLAYERS || verdicts[0].points[1] == 0);
    EXPECT_TRUE(gMatch.matchOver);
    EXPECT_FALSE(gMatch.highscorePending) << "two-player matches record no highscore";
    EXPECT_EQ(gMatch.boutCount, 1);
}

TEST_F(MatchScenarioTest, ADrawnBoutIsFollowedByAnother) {
    seedRandom(3);
    startMatch(false);  // nobody presses a key: the 60 s run out at 0 : 0
    // 4200 frames are 70 s, which leaves ten beyond the bout's 60 for the bows and the verdict.
    ASSERT_TRUE(runUntil([] { return gMatch.referee && gMatch.referee->resultAnnounced; }, 60 * 70));
    ASSERT_FALSE(gMatch.referee->messages.empty());
    EXPECT_EQ(gMatch.referee->messages.front().kind, MsgDraw);
    // A draw queues no colour message, since neither side won.
    EXPECT_EQ(gMatch.referee->messages.size(), 1u);
    EXPECT_EQ(gMatch.boutTimer, 0.0);
    EXPECT_FALSE(gMatch.matchOver);
    EXPECT_EQ(gMatch.fighters[0]->boutsWon + gMatch.fighters[1]->boutsWon, 0);

    // Both conditions are needed: the first bout is still FightRunning while its verdict is
    // spoken, so the state alone would match too early.
    ASSERT_TRUE(runUntil([] { return gMatch.boutCount == 1 && gMatch.fightState == FightRunning; }, 60 * 10));
    EXPECT_FALSE(gMatch.leaveFight);
    EXPECT_EQ(gMatch.boutTimer, BOUT_TIME_TWO_PLAYERS);
    EXPECT_FALSE(gMatch.referee->resultAnnounced);
}

TEST_F(MatchScenarioTest, TheOpeningCallComesWhenBothHaveBowedAndTheClosingBowHoldsThenPlays) {
    seedRandom(5);
    startMatch(false);
    ASSERT_TRUE(runUntil([] { return gMatch.fightState == FightRunning; }, 200));
    // FightRunning begins before the bows are finished, so the state alone does not mean the
    // opening call has been made.
    EXPECT_FALSE(gMatch.referee->openingAnnounced);
    ASSERT_TRUE(runUntil([] { return gMatch.referee->openingAnnounced; }, 60 * 5));
    EXPECT_TRUE(gMatch.fighters[0]->openingBowDone && gMatch.fighters[1]->openingBowDone);
    ASSERT_FALSE(gMatch.referee->messages.empty());
    EXPECT_EQ(gMatch.referee->messages.front().kind, MsgStart);

    // End the bout by the timer; both walk to their marks and start the closing bow together.
    gMatch.boutTimer = FRAME_TIME / 2;
    // One frame takes more time than the half frame left, and the timer must stop at exactly 0.0
    // instead of going negative.
    frame();
    EXPECT_EQ(gMatch.boutTimer, 0.0);
    EXPECT_TRUE(gMatch.fighters[0]->boutOver && gMatch.fighters[1]->boutOver);
    // Only the first fighter is waited for. The loop then finds the second in the same state on
    // the same frame, which shows that they start together.
    ASSERT_TRUE(runUntil([] { return gMatch.fighters[0]->closingBowStarted; }, 60 * 10));
    for (auto& k : gMatch.fighters) {
        EXPECT_TRUE(k->atMark);
        EXPECT_TRUE(k->closingBowStarted);
        EXPECT_EQ(k->move, MoveBow);
        EXPECT_EQ(k->nextMove, MoveBow);
        EXPECT_EQ(k->animTime, 0.0);
        EXPECT_EQ(k->bowHoldTime, 1.0);
    }
    // The bow waits its second at the first frame, then plays; nothing is judged before it ends.
    for (int i = 0; i < 55; ++i) frame();
    // 55 frames are about 0.92 s, just short of the one second hold, so the animation must not
    // have moved yet.
    EXPECT_EQ(gMatch.fighters[0]->animTime, 0.0);
    EXPECT_FALSE(gMatch.referee->resultAnnounced);
    ASSERT_TRUE(runUntil([] { return gMatch.referee->resultAnnounced; }, 60 * 5));
    EXPECT_TRUE(gMatch.fighters[0]->closingBowDone && gMatch.fighters[1]->closingBowDone);
    EXPECT_EQ(gMatch.fighters[0]->move, MoveBow);
    EXPECT_EQ(gMatch.fightState, FightRunning) << "the verdict is spoken before the fade-out";
    ASSERT_TRUE(runUntil([] { return gMatch.fightState == FightFadingOut; }, 60 * 5));
    EXPECT_TRUE(gMatch.referee->messages.empty());
}
