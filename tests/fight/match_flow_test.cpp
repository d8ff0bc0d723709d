// The match's steps one at a time: fades and pause, bout end, verdicts, the next bout, pop-ups,
// the menu button and the end of a match.
#include "support/match_fixture.h"

#include "fight/bonus_rounds.h"
#include "fight/bout_fighters.h"
#include "media/backgrounds.h"
#include "platform/random.h"

#include <cmath>
#include <vector>

// Drives a match through its global state: a test sets the globals to where a step begins, runs
// frames or calls a step such as decideBout() or startNextBout() directly, then reads the globals
// again. startMatch() builds the fighters and the referee behind the global pointers,
// startNextBout() replaces them and endMatch() frees them, so a reference to a fighter holds only
// until the next of these calls. The states form a ring of fading in, running, fading out, pausing
// and fading in again, and the next bout is built while the picture is dark.
class MatchFlowTest : public MatchTest {
protected:
    // A running bout of the kind, both fighters past the opening.
    void runningBout(bool vsComputer) {
        // Must come first: it builds new fighters and a new referee and puts the state back to
        // fading in at brightness 0, which would undo the settings below.
        startMatch(vsComputer);
        gFade = 1.0;
        gFightState = FightRunning;
        // With the bows marked as done and the fighters standing, the next frame is ordinary play
        // instead of the opening.
        for (Karateka* k : gFighters) {
            k->openingBowStarted = k->openingBowDone = true;
            k->move = MoveStand;
        }
        // Keeps the opening announcement out of the message list, so a test finds only the
        // messages its own step caused.
        gReferee->openingAnnounced = true;
    }
    // Reduces the referee's messages to their kinds in spoken order, so that one comparison covers
    // the number, the order and the choice of messages.
    static std::vector<int> saidKinds() {
        std::vector<int> kinds;
        for (const RefereeMessage& m : gReferee->messages) kinds.push_back(m.kind);
        return kinds;
    }
};

// Leftovers of an earlier match are planted in the globals first, so that a reset which did not
// happen shows up as a failure. The second round also starts on top of the first match, because
// nothing ends it in between.
TEST_F(MatchFlowTest, StartMatchSetsUpAFreshMatchOfEitherKind) {
    for (bool vsComputer : {true, false}) {
        gBelts[0] = gBelts[1] = 5;
        gBoutCount = 4;
        gBonusKind = BonusBombs;
        gMatchOver = gHighscorePending = gLeaveFight = true;
        addScorePopup(1, 2, 3, {});
        startMatch(vsComputer);
        ASSERT_NE(gFighters[0], nullptr);
        ASSERT_NE(gFighters[1], nullptr);
        ASSERT_NE(gReferee, nullptr);
        EXPECT_FALSE(gFighters[0]->isComputer);
        EXPECT_EQ(gFighters[1]->isComputer, vsComputer);
        EXPECT_EQ(gFighters[0]->belt, 0);
        EXPECT_EQ(gBelts[1], 0);
        EXPECT_EQ(gBoutCount, 0);
        EXPECT_EQ(gBonusKind, BonusNone);
        EXPECT_TRUE(gScorePopups.empty());
        EXPECT_EQ(gFightState, FightFadingIn);
        EXPECT_EQ(gFade, 0.0);
        EXPECT_FALSE(gMatchOver || gHighscorePending || gLeaveFight);
        // The background may differ from match to match, so only the range of the index, 0 to 5,
        // is checked.
        EXPECT_GE(gBackgroundIndex, 0);
        EXPECT_LT(gBackgroundIndex, 6);
        EXPECT_EQ(gBoutTimer, vsComputer ? BOUT_TIME_COMPUTER : BOUT_TIME_TWO_PLAYERS);
    }
}

// Counts frames across the fade: the state changes in the frame that reaches full brightness, but
// the fighters and the clock start only in the frame after it.
TEST_F(MatchFlowTest, TheSceneFadesInAt0Point7PerSecondAndOnlyThenTheFightersAct) {
    startMatch(true);
    frame();
    EXPECT_NEAR(gFade, 0.7 * kFrameTime, 1e-12);
    EXPECT_FALSE(gFighters[0]->active);
    EXPECT_FALSE(gFighters[0]->openingBowStarted);
    EXPECT_EQ(gBoutTimer, BOUT_TIME_COMPUTER) << "the clock waits for the fade";
    // 1 / 0.7 s = 85.7 frames: the 86th frame reaches full brightness.
    for (int i = 1; i < 85; ++i) frame();
    // 85 frames have run by now: the one above and 84 in the loop. 85 * 0.7 / 60 = 0.992 is still
    // short of 1, and the next step would give 1.003, which is cut to exactly 1.0.
    EXPECT_EQ(gFightState, FightFadingIn);
    frame();
    EXPECT_EQ(gFightState, FightRunning);
    EXPECT_EQ(gFade, 1.0);
    frame();
    EXPECT_TRUE(gFighters[0]->active && gFighters[1]->active);
    EXPECT_TRUE(gFighters[0]->openingBowStarted);
    // Just one frame is missing from the clock, so the frame that completed the fade did not count
    // against the bout.
    EXPECT_NEAR(gBoutTimer, BOUT_TIME_COMPUTER - kFrameTime, 1e-12);
}

// Follows the way from one bout to the next: darkness builds the bout and starts the pause, and
// the end of the pause starts the fade-in.
TEST_F(MatchFlowTest, AfterTheFadeOutTheNextBoutIsBuiltInTheDarkAndAPauseFollows) {
    runningBout(true);
    gFighters[0]->move = MoveStand;
    gFighters[0]->score = 700;
    gFightState = FightFadingOut;
    // So little brightness is left that a single frame uses it up; the result must stop at exactly
    // 0 and not go below.
    gFade = 0.01;
    frame();
    EXPECT_EQ(gFade, 0.0);
    EXPECT_EQ(gFightState, FightPausing);
    EXPECT_EQ(gPauseTime, PAUSE_TIME);
    EXPECT_EQ(gBoutCount, 1);
    // The old fighter was set to MoveStand above, so MoveBow can only come from a newly built one,
    // while the score of 700 is carried over to it.
    EXPECT_EQ(gFighters[0]->move, MoveBow) << "a new fighter, before its opening bow";
    EXPECT_EQ(gFighters[0]->score, 700);
    EXPECT_FALSE(gLeaveFight);
    // 0.5 s: the pause ends once the time is below 0, after 30 or 31 frames of 1/60 s.
    for (int i = 0; i < 29; ++i) frame();
    // 29 frames take 0.483 s, which is still inside the pause.
    EXPECT_EQ(gFightState, FightPausing);
    frame();
    // After 30 subtractions of 1/60 the rest is about 0, and rounding decides on which side of it.
    // The 31st frame runs only if needed, since a frame too many would already brighten the
    // picture and break the check of gFade.
    if (gFightState == FightPausing) frame();
    EXPECT_EQ(gFightState, FightFadingIn);
    EXPECT_EQ(gPauseTime, 0.0);
    EXPECT_EQ(gFade, 0.0);
}

// gMatchOver decides what darkness leads to: here it raises gLeaveFight, and the state stays at
// fading out instead of moving on to the pause.
TEST_F(MatchFlowTest, AFadeOutOfAFinishedMatchLeavesTheFightAndStaysDark) {
    runningBout(true);
    gMatchOver = true;
    gFightState = FightFadingOut;
    gFade = 0.01;
    frame();
    EXPECT_TRUE(gLeaveFight);
    EXPECT_EQ(gFightState, FightFadingOut);
    EXPECT_EQ(gFade, 0.0);
    EXPECT_EQ(gBoutCount, 0) << "no next bout";
}

TEST_F(MatchFlowTest, TheBoutTimerCountsDownToZeroInNormalBoutsOnly) {
    runningBout(false);
    gBoutTimer = 10.0;
    frame();
    EXPECT_NEAR(gBoutTimer, 10.0 - kFrameTime, 1e-12);
    EXPECT_FALSE(gFighters[0]->boutOver);
    // A third of a frame is left, so a plain subtraction would give a negative time. The clock
    // must stop at exactly 0 and end the bout for both fighters in that same frame.
    gBoutTimer = kFrameTime / 3;
    frame();
    EXPECT_EQ(gBoutTimer, 0.0);
    EXPECT_TRUE(gFighters[0]->boutOver && gFighters[1]->boutOver);

    endMatch();
    gBonusKind = BonusBalls;
    runningBout(false);
    gBonusKind = BonusBalls;  // startMatch always begins with a normal bout
    gBoutTimer = 5.0;
    // Half a second of a bonus round passes without touching the clock, so time cannot end such a
    // round.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(gBoutTimer, 5.0);
}

// The target is 4 points against the computer and 12 between two players, and either fighter can
// reach it.
TEST_F(MatchFlowTest, ThePointsTargetEndsTheBout) {
    struct Case {
        bool vsComputer;
        int slot;
        int points;
        bool over;
    };
    // For both kinds of match one case lies a point below the target, where the bout goes on, and
    // the others lie on it.
    const Case cases[] = {
        {true, 0, 3, false},   {true, 0, 4, true},   {true, 1, 4, true},
        {false, 1, 11, false}, {false, 0, 12, true}, {false, 1, 12, true},
    };
    for (const Case& c : cases) {
        runningBout(c.vsComputer);
        gFighters[c.slot]->points = c.points;
        frame();
        // Only one fighter was given points, yet both must be told that the bout is over.
        EXPECT_EQ(gFighters[0]->boutOver, c.over) << c.vsComputer << " " << c.slot << " " << c.points;
        EXPECT_EQ(gFighters[1]->boutOver, c.over) << c.vsComputer << " " << c.slot << " " << c.points;
        endMatch();
    }
}

// Runs decideBout() on prepared points and compares the messages, the winning side, the end of the
// match and the bouts won.
TEST_F(MatchFlowTest, TheVerdictOfEveryOutcome) {
    struct Case {
        bool vsComputer;
        int points[2];
        int boutsWonBefore[2];
        std::vector<int> said;
        int side;
        bool matchOver;
        int boutsWonAfter[2];
    };
    // Against the computer a won bout lets the match go on, a lost one ends it, and boutsWon stays
    // 0. Between two players the winner's boutsWon grows by one, and the second won bout makes a
    // champion: {6, 2} at 1:1 gives 2:1 and ends the match. A draw changes no count and ends
    // nothing, even at 1:1.
    const Case cases[] = {
        {true, {4, 1}, {0, 0}, {MsgBoutWinner, MsgColour}, 1, false, {0, 0}},
        {true, {1, 4}, {0, 0}, {MsgBoutWinner, MsgColour}, 2, true, {0, 0}},
        {true, {2, 2}, {0, 0}, {MsgDraw}, 0, false, {0, 0}},
        {false, {12, 0}, {0, 0}, {MsgBoutWinner, MsgColour}, 1, false, {1, 0}},
        {false, {3, 5}, {1, 0}, {MsgBoutWinner, MsgColour}, 2, false, {1, 1}},
        {false, {6, 2}, {1, 1}, {MsgChampion, MsgColour}, 1, true, {2, 1}},
        {false, {0, 12}, {0, 1}, {MsgChampion, MsgColour}, 2, true, {0, 2}},
        {false, {0, 0}, {1, 1}, {MsgDraw}, 0, false, {1, 1}},
    };
    for (const Case& c : cases) {
        runningBout(c.vsComputer);
        for (int s = 0; s < 2; ++s) {
            gFighters[s]->points = c.points[s];
            gFighters[s]->boutsWon = c.boutsWonBefore[s];
        }
        decideBout(1);
        EXPECT_EQ(saidKinds(), c.said) << c.points[0] << ":" << c.points[1];
        // After a won bout this is the MsgColour message, which names the winner by side and
        // colour; after a draw it is MsgDraw with side 0.
        const RefereeMessage& last = gReferee->messages.back();
        EXPECT_EQ(last.side, c.side);
        if (c.side != 0) {
            // Sides count from 1 because 0 stands for no winner, so side 2 is the fighter in slot
            // 1.
            const Karateka& winner = *gFighters[c.side - 1];
            EXPECT_EQ(last.colourIndex, winner.colourIndex);
            // The first index, 1, is the same number that was passed to decideBout() above.
            EXPECT_TRUE(sameColour(last.colour, fighterColours[1][winner.colourIndex]));
            EXPECT_EQ(last.duration, 2.0);
        }
        EXPECT_EQ(gMatchOver, c.matchOver);
        EXPECT_EQ(gFighters[0]->boutsWon, c.boutsWonAfter[0]);
        EXPECT_EQ(gFighters[1]->boutsWon, c.boutsWonAfter[1]);
        EXPECT_FALSE(gHighscorePending) << "the default player score of 0 never qualifies";
        endMatch();
    }
}

// A score enters the table only if it is higher than a row, so a tie ranks below that row: 9000
// equals row 0 and gets rank 1, while 2000 equals the last row and does not qualify.
TEST_F(MatchFlowTest, ALostBoutAgainstTheComputerRemembersScoreBeltAndRank) {
    struct Case {
        int score;
        bool pending;
        int rank;
    };
    // Table 9000 .. 2000 in steps of 1000.
    const Case cases[] = {{9001, true, 0}, {9000, true, 1},   {8500, true, 1},
                          {2001, true, 7}, {2000, false, -1}, {0, false, -1}};
    for (const Case& c : cases) {
        runningBout(true);
        // Cleared for each case, so the -1 expected of a score that does not qualify cannot be
        // confused with a rank from the case before.
        gHighscoreRank = -1;
        gFighters[0]->score = c.score;
        gFighters[0]->belt = 3;
        // The player has no points yet, so 4 for the computer makes this a lost bout, the outcome
        // that ends the match.
        gFighters[1]->points = 4;
        decideBout(0);
        EXPECT_TRUE(gMatchOver);
        EXPECT_EQ(gHighscorePending, c.pending) << c.score;
        EXPECT_EQ(gHighscoreRank, c.rank) << c.score;
        if (c.pending) {
            EXPECT_EQ(gFinalScore, c.score);
            EXPECT_EQ(gFinalBelt, 3);
        }
        endMatch();
    }
}

// A belt takes 6000 points and the highest is 7: 35999 / 6000 gives 5, 42000 gives 7, and 1000000
// would give 166 but is held at 7.
TEST_F(MatchFlowTest, BeltsComeFromTheScoresAndTheComputerWearsThePlayersBelt) {
    struct Case {
        int score;
        int belt;
    };
    const Case cases[] = {{0, 0},     {5999, 0},  {6000, 1},  {11999, 1},  {12000, 2},
                          {35999, 5}, {41999, 6}, {42000, 7}, {1000000, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(beltForScore(c.score), c.belt) << c.score;

        runningBout(false);
        gFighters[0]->score = c.score;
        // A fixed score for the second player must give belt 1 in all cases, which shows that the
        // two belts are worked out separately.
        gFighters[1]->score = 6000;
        startNextBout();
        EXPECT_EQ(gBelts[0], c.belt);
        EXPECT_EQ(gBelts[1], 1);
        EXPECT_EQ(gFighters[0]->belt, c.belt);
        EXPECT_EQ(gFighters[0]->score, c.score) << "both keep their scores";
        EXPECT_EQ(gFighters[1]->score, 6000);
        endMatch();

        runningBout(true);
        gFighters[0]->score = c.score;
        // This score alone would be worth belt 7. The computer must take the player's belt
        // instead, and its score goes back to 0 in the next bout.
        gFighters[1]->score = 50000;
        startNextBout();
        EXPECT_EQ(gBelts[0], c.belt);
        EXPECT_EQ(gBelts[1], c.belt) << "the computer plays at the player's level";
        EXPECT_EQ(gFighters[1]->belt, c.belt);
        EXPECT_EQ(gFighters[1]->score, 0);
        EXPECT_EQ(gBoutTimer, BOUT_TIME_COMPUTER);
        endMatch();
    }
}

// Separates what belongs to the match from what belongs to a bout: bouts won and scores move to
// the new fighters, while points, the referee's messages, the pop-ups and the clock start again.
TEST_F(MatchFlowTest, StartNextBoutReplacesFightersAndRefereeAndKeepsTheTwoPlayerRecord) {
    runningBout(false);
    gFighters[0]->boutsWon = 1;
    gFighters[0]->points = 7;
    gFighters[1]->score = 300;
    gReferee->resultAnnounced = true;
    gReferee->sayDraw();
    addScorePopup(10, 10, 100, {});
    gBoutTimer = 0;
    startNextBout();
    EXPECT_EQ(gFighters[0]->boutsWon, 1);
    EXPECT_EQ(gFighters[0]->points, 0);
    EXPECT_EQ(gFighters[1]->score, 300);
    EXPECT_FALSE(gReferee->resultAnnounced);
    EXPECT_TRUE(gReferee->messages.empty());
    EXPECT_TRUE(gScorePopups.empty());
    EXPECT_EQ(gBoutTimer, BOUT_TIME_TWO_PLAYERS);
    EXPECT_EQ(gBoutCount, 1);
}

TEST_F(MatchFlowTest, ABonusRoundCanFirstReplaceTheFourthBoutAndNeverFollowsAnother) {
    // Bouts 2 and 3 (gBoutCount 1 and 2) are never bonus rounds, whatever randomInt() gives.
    for (unsigned seed = 0; seed < 50; ++seed) {
        // startNextBout() raises these to 1 and 2, the counts of the second and third bout.
        for (int before : {0, 1}) {
            runningBout(true);
            gBoutCount = before;
            seedRandom(seed);
            startNextBout();
            EXPECT_EQ(gBonusKind, BonusNone) << seed << " " << before;
            endMatch();
        }
    }
    // From the fourth bout on: randomInt() % 5 == 0 makes one, and an odd second draw makes it bombs.
    int seen[3] = {};
    for (unsigned seed = 0; seed < 200; ++seed) {
        seedRandom(seed);
        // Repeats the draws that startNextBout() is expected to make. The second draw is taken
        // only if the first calls for a bonus round, so an extra draw before or between them in
        // the game would break the prediction.
        const bool bonus = randomInt() % 5 == 0;
        const BonusKind expected = !bonus ? BonusNone : (randomInt() % 2 != 0 ? BonusBombs : BonusBalls);

        runningBout(true);
        gBoutCount = 2;
        // Seeded again after the match is set up, so that numbers drawn during the set-up cannot
        // shift the sequence away from the prediction.
        seedRandom(seed);
        startNextBout();
        EXPECT_EQ(gBonusKind, expected) << seed;
        ++seen[gBonusKind];
        EXPECT_EQ(gFighters[0]->bonusKind, gBonusKind) << "the new fighters are built for the round";
        EXPECT_EQ(gBalls.empty(), gBonusKind != BonusBalls);
        EXPECT_EQ(gBombs.empty(), gBonusKind != BonusBombs);
        EXPECT_FALSE(gBonusEndRequested);

        // The bout after a bonus round is a normal one, for every draw.
        if (gBonusKind != BonusNone) {
            startNextBout();
            EXPECT_EQ(gBonusKind, BonusNone) << seed;
            EXPECT_TRUE(gBalls.empty() && gBombs.empty());
        }
        endMatch();
    }
    // Without these checks the loop could pass although its seeds never led to one of the three
    // kinds.
    EXPECT_GT(seen[BonusNone], 0);
    EXPECT_GT(seen[BonusBalls], 0);
    EXPECT_GT(seen[BonusBombs], 0);
}

TEST_F(MatchFlowTest, ABonusRoundOpensWithItsRulesAndEndsWithAFadeWithoutBowOrVerdict) {
    for (BonusKind kind : {BonusBalls, BonusBombs}) {
        // runningBout() starts a normal bout, so the round is put in place afterwards, and
        // gBonusKind is set before the calls that build the round and its fighters.
        runningBout(false);
        gBonusKind = kind;
        setupBonusRound();
        createFighters(false);  // built for the round: the fighters skip the opening bow
        // Takes back what runningBout() set, because this test needs the referee to speak the
        // opening, which is the rules of the round.
        gReferee->openingAnnounced = false;
        gFade = 1.0;
        gFightState = FightRunning;
        frame();
        ASSERT_TRUE(gReferee->openingAnnounced);
        ASSERT_FALSE(gReferee->messages.empty());
        EXPECT_EQ(gReferee->messages.front().kind, kind == BonusBalls ? MsgBallRules : MsgBombRules);

        // One frame after the request the state is already fading out, without a verdict and
        // without boutOver being set on the fighter.
        gBonusEndRequested = true;
        frame();
        EXPECT_EQ(gFightState, FightFadingOut);
        EXPECT_FALSE(gReferee->resultAnnounced);
        EXPECT_FALSE(gFighters[0]->boutOver);
        endMatch();
    }
}

TEST_F(MatchFlowTest, TheMenuButtonLeavesTheFightInEveryState) {
    struct Case {
        int x, y;
        Uint32 type;
        bool leaves;
    };
    // The button covers x 554 to 639 and y 370 to 399. The first two cases are opposite corners
    // inside it, the next four lie one pixel beyond the left, top, right and bottom edge, and the
    // last two are inside but are not the release of a mouse button.
    const Case cases[] = {
        {554, 370, SDL_MOUSEBUTTONUP, true},    {639, 399, SDL_MOUSEBUTTONUP, true},
        {553, 380, SDL_MOUSEBUTTONUP, false},   {600, 369, SDL_MOUSEBUTTONUP, false},
        {640, 380, SDL_MOUSEBUTTONUP, false},   {600, 400, SDL_MOUSEBUTTONUP, false},
        {600, 380, SDL_MOUSEBUTTONDOWN, false}, {600, 380, SDL_MOUSEMOTION, false},
    };
    for (FightState state : {FightRunning, FightFadingOut, FightPausing, FightFadingIn}) {
        for (const Case& c : cases) {
            runningBout(true);
            gFightState = state;
            // The position is taken from these globals and not from the event, which carries
            // nothing but its type here.
            gFightMouseX = c.x;
            gFightMouseY = c.y;
            SDL_Event event{};
            event.type = c.type;
            handleFightEvent(event);
            EXPECT_EQ(gLeaveFight, c.leaves) << state << " " << c.x << "," << c.y;
            EXPECT_FALSE(gHighscorePending);
            endMatch();
        }
    }
}

TEST_F(MatchFlowTest, TheFightFrameSamplesTheMouseInLogicalPixels) {
    startMatch(true);
    // A value that no sampling would leave behind here, so the -1 below proves that the frame
    // wrote both coordinates.
    gFightMouseX = gFightMouseY = 123;
    frame();
    // Without a window nothing maps: the position hits no button.
    EXPECT_EQ(gFightMouseX, -1);
    EXPECT_EQ(gFightMouseY, -1);
}

TEST_F(MatchFlowTest, PopupsStayOpaqueForASecondThenFadeRiseAndGo) {
    // Quarter-second steps are exact in binary, so the edges are met on the dot.
    struct Step {
        double life;
        int alpha;
        int y;
    };
    // A pop-up lives 2 s. The rise is 50 px per second with the fraction dropped at each step: 200
    // - 12.5 = 187.5 becomes 187, then 174.5 becomes 174. Alpha falls as soon as life is 1.0, but
    // y moves only below 1.0.
    const Step steps[] = {{1.75, 255, 200}, {1.5, 255, 200}, {1.25, 255, 200}, {1.0, 63, 200},
                          {0.75, 47, 187},  {0.5, 31, 174},  {0.25, 15, 161}};
    gScorePopups.clear();
    addScorePopup(100, 200, 300, {10, 20, 30, 255});
    for (const Step& step : steps) {
        updateScorePopups(0.25);
        ASSERT_EQ(gScorePopups.size(), 1u);
        const ScorePopup& p = gScorePopups.front();
        EXPECT_EQ(p.life, step.life);
        EXPECT_EQ(p.colour.a, step.alpha) << step.life;
        EXPECT_EQ(p.y, step.y) << step.life;
        EXPECT_EQ(p.colour.r, 10);
    }
    updateScorePopups(0.25);
    EXPECT_TRUE(gScorePopups.empty()) << "gone at life 0";

    // At 1/60 s the fraction is dropped every frame: 0.83 px per frame lifts a whole pixel.
    addScorePopup(100, 200, 300, {10, 20, 30, 255});
    int frames = 0;
    int lastY = 200;
    // The limit of 1000 ends the test with a failure, not an endless loop, should a pop-up never
    // expire.
    while (!gScorePopups.empty() && frames < 1000) {
        updateScorePopups(kFrameTime);
        ++frames;
        // The update may just have removed the last pop-up, and front() needs a list that is not
        // empty.
        if (gScorePopups.empty()) break;
        const ScorePopup& p = gScorePopups.front();
        EXPECT_EQ(p.y, p.life < 1.0 ? lastY - 1 : 200);
        lastY = p.y;
    }
    // 2 s are 120 frames, and rounding in the repeated subtraction can cost one more.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 121);
}

TEST_F(MatchFlowTest, ExpiredPopupsLeaveTheOthersInOrder) {
    gScorePopups.clear();
    addScorePopup(1, 100, 1, {});
    addScorePopup(2, 100, 2, {});
    addScorePopup(3, 100, 3, {});
    // The middle and the last pop-up get less than one frame of 0.0167 s to live, so two
    // neighbours expire in the same update and the first must survive it.
    std::next(gScorePopups.begin())->life = 0.01;
    gScorePopups.back().life = 0.005;
    updateScorePopups(kFrameTime);
    ASSERT_EQ(gScorePopups.size(), 1u);
    EXPECT_EQ(gScorePopups.front().value, 1);

    // Pop-ups age in every state, with or without fighters.
    gFightState = FightPausing;
    // Much longer than the one second passed below, so the pause cannot end during that update.
    gPauseTime = 10;
    updateFight(0, 1.0);
    ASSERT_EQ(gScorePopups.size(), 1u);
    EXPECT_NEAR(gScorePopups.front().life, 2.0 - kFrameTime - 1.0, 1e-12);
}

TEST_F(MatchFlowTest, EndMatchFreesTheFightAndEmptiesItsLists) {
    runningBout(true);
    gBonusKind = BonusBombs;
    setupBonusRound();
    // The round is one of bombs, so sparks and a ball are added by hand; otherwise the check for
    // empty lists would prove nothing about them.
    gSparks.push_back(Spark{});
    gBalls.push_back(Ball{});
    addScorePopup(1, 1, 1, {});
    gReferee->sayStart();
    endMatch();
    EXPECT_EQ(gFighters[0], nullptr);
    EXPECT_EQ(gFighters[1], nullptr);
    EXPECT_EQ(gReferee, nullptr);
    EXPECT_TRUE(gScorePopups.empty() && gBalls.empty() && gBombs.empty() && gSparks.empty());
    endMatch();  // a second call finds nothing to free

    // Without fighters or referee the frame still fades and ages the pop-ups.
    gFightState = FightFadingIn;
    gFade = 0.5;
    // 0.5 + 0.7 * 0.1 = 0.57, the usual fade rate, reached with all three pointers null.
    updateFight(1, 0.1);
    EXPECT_NEAR(gFade, 0.57, 1e-12);
}

TEST_F(MatchFlowTest, StartingAMatchOverAnUnfinishedOneStartsAfresh) {
    runningBout(false);
    gFighters[0]->score = 5000;
    gFighters[0]->boutsWon = 1;
    // Called without endMatch() before it, so startMatch() itself has to drop the old scores and
    // bouts won and switch the opponent to the computer.
    startMatch(true);
    EXPECT_EQ(gFighters[0]->score, 0);
    EXPECT_EQ(gFighters[0]->boutsWon, 0);
    EXPECT_TRUE(gFighters[1]->isComputer);
}
