// Whole matches frame by frame at 1/60 s with fixed seeds, as the front end runs them.
#include "platform/random.h"
#include "support/match_fixture.h"

#include <vector>

namespace {

// What a bout looked like when the referee was given its verdict.
struct Verdict {
    int points[2];
    int boutsWon[2];
    int score[2];
    std::vector<int> said;  // message kinds queued for the verdict
    int side = 0;           // side of the winner's colour message, 0 for none
};

constexpr int kMatchFrameLimit = 60 * 60 * 20;  // twenty minutes of fight

}  // namespace

class MatchScenarioTest : public MatchTest {
protected:
    // Runs the match to gLeaveFight, recording every verdict on the frame it is given.
    std::vector<Verdict> playMatch() {
        std::vector<Verdict> verdicts;
        bool announced = false;
        for (int i = 0; i < kMatchFrameLimit && !gLeaveFight; ++i) {
            frame();
            if (!gReferee) continue;
            if (gReferee->resultAnnounced && !announced) {
                Verdict v{};
                for (int s = 0; s < 2; ++s) {
                    v.points[s] = gFighters[s]->points;
                    v.boutsWon[s] = gFighters[s]->boutsWon;
                    v.score[s] = gFighters[s]->score;
                }
                for (const RefereeMessage& m : gReferee->messages) {
                    v.said.push_back(m.kind);
                    if (m.kind == MsgColour) v.side = m.side;
                }
                verdicts.push_back(v);
            }
            announced = gReferee->resultAnnounced;
        }
        return verdicts;
    }
};

TEST_F(MatchScenarioTest, AgainstTheComputerTheFirstLostBoutEndsTheMatchWithAPendingHighscore) {
    setHighscores({3000, 2500, 2000, 1500, 1000, 800, 600, 400});
    seedRandom(6);
    startMatch(true);
    scriptAttacker(0);
    const std::vector<Verdict> verdicts = playMatch();

    ASSERT_TRUE(gLeaveFight);
    ASSERT_GE(verdicts.size(), 2u) << "this seed gives won bouts before the lost one";
    for (size_t i = 0; i + 1 < verdicts.size(); ++i) {
        const Verdict& v = verdicts[i];
        EXPECT_GE(v.points[0], v.points[1]) << "bout " << i << ": a bout the player did not lose goes on";
        EXPECT_EQ(v.boutsWon[0], 0) << "bouts won against the computer are not counted";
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
    EXPECT_TRUE(gMatchOver);
    ASSERT_TRUE(gHighscorePending);
    EXPECT_EQ(gFinalScore, lost.score[0]);
    EXPECT_EQ(gFinalScore, 1300);
    EXPECT_EQ(gHighscoreRank, 4);  // below 1500, above 1000
    EXPECT_EQ(gFinalBelt, 0);
    EXPECT_EQ(gBoutCount, static_cast<int>(verdicts.size()) - 1);
    EXPECT_EQ(gFightState, FightFadingOut);
    EXPECT_EQ(gFade, 0.0);

    endMatch();
    EXPECT_EQ(gFighters[0], nullptr);
    EXPECT_EQ(gFighters[1], nullptr);
    EXPECT_EQ(gReferee, nullptr);
}

TEST_F(MatchScenarioTest, ALostBoutWhoseScoreDoesNotQualifyLeavesNoHighscore) {
    setHighscores({9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000});
    seedRandom(6);
    startMatch(true);
    scriptAttacker(0);
    playMatch();
    ASSERT_TRUE(gLeaveFight);
    EXPECT_TRUE(gMatchOver);
    EXPECT_FALSE(gHighscorePending);
}

TEST_F(MatchScenarioTest, TwoPlayersFightUntilOneHasWonTwoBouts) {
    seedRandom(11);
    startMatch(false);
    scriptAttacker(0);  // player 1 only stands
    const std::vector<Verdict> verdicts = playMatch();

    ASSERT_TRUE(gLeaveFight);
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(verdicts[0].boutsWon[0], 1);
    EXPECT_EQ(verdicts[0].said, (std::vector<int>{MsgBoutWinner, MsgColour}));
    EXPECT_EQ(verdicts[0].side, 1);
    // Bouts won and scores carried into the second bout.
    EXPECT_EQ(verdicts[1].boutsWon[0], 2);
    EXPECT_EQ(verdicts[1].said, (std::vector<int>{MsgChampion, MsgColour}));
    EXPECT_EQ(verdicts[1].side, 1);
    EXPECT_GT(verdicts[1].score[0], verdicts[0].score[0]);
    EXPECT_TRUE(verdicts[0].points[0] >= POINTS_TARGET_TWO_PLAYERS || verdicts[0].points[1] == 0);
    EXPECT_TRUE(gMatchOver);
    EXPECT_FALSE(gHighscorePending) << "two-player matches record no highscore";
    EXPECT_EQ(gBoutCount, 1);
}

TEST_F(MatchScenarioTest, ADrawnBoutIsFollowedByAnother) {
    seedRandom(3);
    startMatch(false);  // nobody presses a key: the 60 s run out at 0 : 0
    ASSERT_TRUE(runUntil([] { return gReferee && gReferee->resultAnnounced; }, 60 * 70));
    ASSERT_FALSE(gReferee->messages.empty());
    EXPECT_EQ(gReferee->messages.front().kind, MsgDraw);
    EXPECT_EQ(gReferee->messages.size(), 1u);
    EXPECT_EQ(gBoutTimer, 0.0);
    EXPECT_FALSE(gMatchOver);
    EXPECT_EQ(gFighters[0]->boutsWon + gFighters[1]->boutsWon, 0);

    ASSERT_TRUE(runUntil([] { return gBoutCount == 1 && gFightState == FightRunning; }, 60 * 10));
    EXPECT_FALSE(gLeaveFight);
    EXPECT_EQ(gBoutTimer, BOUT_TIME_TWO_PLAYERS);
    EXPECT_FALSE(gReferee->resultAnnounced);
}

TEST_F(MatchScenarioTest, TheOpeningCallComesWhenBothHaveBowedAndTheClosingBowHoldsThenPlays) {
    seedRandom(5);
    startMatch(false);
    ASSERT_TRUE(runUntil([] { return gFightState == FightRunning; }, 200));
    EXPECT_FALSE(gReferee->openingAnnounced);
    ASSERT_TRUE(runUntil([] { return gReferee->openingAnnounced; }, 60 * 5));
    EXPECT_TRUE(gFighters[0]->openingBowDone && gFighters[1]->openingBowDone);
    ASSERT_FALSE(gReferee->messages.empty());
    EXPECT_EQ(gReferee->messages.front().kind, MsgStart);

    // End the bout by the timer; both walk to their marks and start the closing bow together.
    gBoutTimer = kFrameTime / 2;
    frame();
    EXPECT_EQ(gBoutTimer, 0.0);
    EXPECT_TRUE(gFighters[0]->boutOver && gFighters[1]->boutOver);
    ASSERT_TRUE(runUntil([] { return gFighters[0]->closingBowStarted; }, 60 * 10));
    for (Karateka* k : gFighters) {
        EXPECT_TRUE(k->atMark);
        EXPECT_TRUE(k->closingBowStarted);
        EXPECT_EQ(k->move, MoveBow);
        EXPECT_EQ(k->nextMove, MoveBow);
        EXPECT_EQ(k->animTime, 0.0);
        EXPECT_EQ(k->bowHoldTime, 1.0);
    }
    // The bow waits its second at the first frame, then plays; nothing is judged before it ends.
    for (int i = 0; i < 55; ++i) frame();
    EXPECT_EQ(gFighters[0]->animTime, 0.0);
    EXPECT_FALSE(gReferee->resultAnnounced);
    ASSERT_TRUE(runUntil([] { return gReferee->resultAnnounced; }, 60 * 5));
    EXPECT_TRUE(gFighters[0]->closingBowDone && gFighters[1]->closingBowDone);
    EXPECT_EQ(gFighters[0]->move, MoveBow);
    EXPECT_EQ(gFightState, FightRunning) << "the verdict is spoken before the fade-out";
    ASSERT_TRUE(runUntil([] { return gFightState == FightFadingOut; }, 60 * 5));
    EXPECT_TRUE(gReferee->messages.empty());
}
