// The match's steps one at a time: fades and pause, bout end, verdicts, the next bout, pop-ups,
// the menu button and the end of a match.
#include "fight/match_world.h"
#include "support/match_fixture.h"

#include "fight/bonus_rounds.h"
#include "fight/bout_fighters.h"
#include "media/backgrounds.h"
#include "platform/random.h"

#include <cmath>
#include <vector>

// Fixture for tests that set gMatch to a chosen moment by hand and then run a few frames or call
// one step of the match directly.
class MatchFlowTest : public MatchTest {
protected:
    // A running bout of the kind, both fighters past the opening.
    void runningBout(bool vsComputer) {
        // startMatch() leaves the scene dark and fading in, so the lines after it jump to the
        // running state without the frames of the fade.
        startMatch(vsComputer);
        gMatch.fade = 1.0;
        gMatch.fightState = FightRunning;
        for (auto& k : gMatch.fighters) {
            k->openingBowStarted = k->openingBowDone = true;
            k->move = MoveStand;
        }
        // Without this the referee would queue the opening calls on the next frame, and they would
        // mix with the messages a test looks for.
        gMatch.referee->openingAnnounced = true;
    }
    static std::vector<int> saidKinds() {
        std::vector<int> kinds;
        for (const RefereeMessage& m : gMatch.referee->messages) kinds.push_back(m.kind);
        return kinds;
    }
};

TEST_F(MatchFlowTest, StartMatchSetsUpAFreshMatchOfEitherKind) {
    for (bool vsComputer : {true, false}) {
        // Leftovers of an earlier match: each value differs from what a fresh match begins with,
        // so a reset that startMatch() left out would show.
        gMatch.belts[0] = gMatch.belts[1] = 5;
        gMatch.boutCount = 4;
        gMatch.bonusKind = BonusBombs;
        gMatch.matchOver = gMatch.highscorePending = gMatch.leaveFight = true;
        addScorePopup(1, 2, 3, {});
        startMatch(vsComputer);
        ASSERT_TRUE(gMatch.fighters[0].has_value());
        ASSERT_TRUE(gMatch.fighters[1].has_value());
        ASSERT_TRUE(gMatch.referee.has_value());
        EXPECT_FALSE(gMatch.fighters[0]->isComputer);
        EXPECT_EQ(gMatch.fighters[1]->isComputer, vsComputer);
        EXPECT_EQ(gMatch.fighters[0]->belt, 0);
        EXPECT_EQ(gMatch.belts[1], 0);
        EXPECT_EQ(gMatch.boutCount, 0);
        EXPECT_EQ(gMatch.bonusKind, BonusNone);
        EXPECT_TRUE(gMatch.scorePopups.empty());
        EXPECT_EQ(gMatch.fightState, FightFadingIn);
        EXPECT_EQ(gMatch.fade, 0.0);
        EXPECT_FALSE(gMatch.matchOver || gMatch.highscorePending || gMatch.leaveFight);
        EXPECT_GE(gMatch.backgroundIndex, 0);
        EXPECT_LT(gMatch.backgroundIndex, 6);
        EXPECT_EQ(gMatch.boutTimer, vsComputer ? BOUT_TIME_COMPUTER : BOUT_TIME_TWO_PLAYERS);
    }
}

TEST_F(MatchFlowTest, TheSceneFadesInAt0Point7PerSecondAndOnlyThenTheFightersAct) {
    startMatch(true);
    frame();
    EXPECT_NEAR(gMatch.fade, 0.7 * FRAME_TIME, 1e-12);
    EXPECT_FALSE(gMatch.fighters[0]->active);
    EXPECT_FALSE(gMatch.fighters[0]->openingBowStarted);
    EXPECT_EQ(gMatch.boutTimer, BOUT_TIME_COMPUTER) << "the clock waits for the fade";
    // 1 / 0.7 s = 85.7 frames: the 86th frame reaches full brightness.
    for (int i = 1; i < 85; ++i) frame();
    // After 85 frames the fade has reached 85 * 0.7 / 60 = 0.992; one more would give 1.003, which
    // is cut to exactly 1.0.
    EXPECT_EQ(gMatch.fightState, FightFadingIn);
    frame();
    EXPECT_EQ(gMatch.fightState, FightRunning);
    EXPECT_EQ(gMatch.fade, 1.0);
    frame();
    EXPECT_TRUE(gMatch.fighters[0]->active && gMatch.fighters[1]->active);
    EXPECT_TRUE(gMatch.fighters[0]->openingBowStarted);
    // Only the first running frame is taken off the clock; the 86 frames of the fade cost no time.
    EXPECT_NEAR(gMatch.boutTimer, BOUT_TIME_COMPUTER - FRAME_TIME, 1e-12);
}

TEST_F(MatchFlowTest, AfterTheFadeOutTheNextBoutIsBuiltInTheDarkAndAPauseFollows) {
    runningBout(true);
    gMatch.fighters[0]->move = MoveStand;
    gMatch.fighters[0]->score = 700;
    gMatch.fightState = FightFadingOut;
    // Small enough that a single frame takes the fade to 0, the moment at which the next bout is
    // built.
    gMatch.fade = 0.01;
    frame();
    EXPECT_EQ(gMatch.fade, 0.0);
    EXPECT_EQ(gMatch.fightState, FightPausing);
    EXPECT_EQ(gMatch.pauseTime, PAUSE_TIME);
    EXPECT_EQ(gMatch.boutCount, 1);
    EXPECT_EQ(gMatch.fighters[0]->move, MoveBow) << "a new fighter, before its opening bow";
    EXPECT_EQ(gMatch.fighters[0]->score, 700);
    EXPECT_FALSE(gMatch.leaveFight);
    // 0.5 s: the pause ends once the time is below 0, after 30 or 31 frames of 1/60 s.
    for (int i = 0; i < 29; ++i) frame();
    EXPECT_EQ(gMatch.fightState, FightPausing);
    // The 30th frame brings the time to about 0. Rounding decides whether it falls just below, so
    // a 31st frame is run only if the pause still lasts.
    frame();
    if (gMatch.fightState == FightPausing) frame();
    EXPECT_EQ(gMatch.fightState, FightFadingIn);
    EXPECT_EQ(gMatch.pauseTime, 0.0);
    EXPECT_EQ(gMatch.fade, 0.0);
}

TEST_F(MatchFlowTest, AFadeOutOfAFinishedMatchLeavesTheFightAndStaysDark) {
    runningBout(true);
    gMatch.matchOver = true;
    gMatch.fightState = FightFadingOut;
    gMatch.fade = 0.01;
    frame();
    EXPECT_TRUE(gMatch.leaveFight);
    // With matchOver set the dark scene is final: the state stays put, no pause begins and
    // boutCount does not rise.
    EXPECT_EQ(gMatch.fightState, FightFadingOut);
    EXPECT_EQ(gMatch.fade, 0.0);
    EXPECT_EQ(gMatch.boutCount, 0) << "no next bout";
}

TEST_F(MatchFlowTest, TheBoutTimerCountsDownToZeroInNormalBoutsOnly) {
    runningBout(false);
    gMatch.boutTimer = 10.0;
    frame();
    EXPECT_NEAR(gMatch.boutTimer, 10.0 - FRAME_TIME, 1e-12);
    EXPECT_FALSE(gMatch.fighters[0]->boutOver);
    // Less time is left than one frame takes, so a plain subtraction would go below 0. The clock
    // stops at 0 and ends the bout for both fighters.
    gMatch.boutTimer = FRAME_TIME / 3;
    frame();
    EXPECT_EQ(gMatch.boutTimer, 0.0);
    EXPECT_TRUE(gMatch.fighters[0]->boutOver && gMatch.fighters[1]->boutOver);

    endMatch();
    gMatch.bonusKind = BonusBalls;
    runningBout(false);
    gMatch.bonusKind = BonusBalls;  // startMatch always begins with a normal bout
    gMatch.boutTimer = 5.0;
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(gMatch.boutTimer, 5.0);
}

TEST_F(MatchFlowTest, ThePointsTargetEndsTheBout) {
    struct Case {
        bool vsComputer;
        int slot;
        int points;
        bool over;
    };
    // The target is 4 points against the computer and 12 between two players, and either fighter
    // can reach it. 3 and 11 lie just below.
    const Case cases[] = {
        {true, 0, 3, false},   {true, 0, 4, true},   {true, 1, 4, true},
        {false, 1, 11, false}, {false, 0, 12, true}, {false, 1, 12, true},
    };
    for (const Case& c : cases) {
        runningBout(c.vsComputer);
        gMatch.fighters[c.slot]->points = c.points;
        frame();
        EXPECT_EQ(gMatch.fighters[0]->boutOver, c.over) << c.vsComputer << " " << c.slot << " " << c.points;
        EXPECT_EQ(gMatch.fighters[1]->boutOver, c.over) << c.vsComputer << " " << c.slot << " " << c.points;
        endMatch();
    }
}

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
    // Against the computer a lost bout ends the match, a won or drawn one lets it go on, and
    // boutsWon stays untouched. Between two players the winner's boutsWon goes up by one and the
    // second win makes the champion: 6:2 with one bout each gives 2:1. A draw gives nobody a bout.
    // side is 1 or 2 for a winner in slot 0 or 1, and 0 for a draw. The points only have to
    // differ: 3:5 is decided with nobody at the target.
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
            gMatch.fighters[s]->points = c.points[s];
            gMatch.fighters[s]->boutsWon = c.boutsWonBefore[s];
        }
        // The argument picks the row of gFighterColours for the winner's colour, which is compared
        // with row 1 below.
        decideBout(1);
        EXPECT_EQ(saidKinds(), c.said) << c.points[0] << ":" << c.points[1];
        const RefereeMessage& last = gMatch.referee->messages.back();
        EXPECT_EQ(last.side, c.side);
        if (c.side != 0) {
            const Karateka& winner = *gMatch.fighters[c.side - 1];
            EXPECT_EQ(last.colourIndex, winner.colourIndex);
            EXPECT_TRUE(sameColour(last.colour, gFighterColours[1][winner.colourIndex]));
            EXPECT_EQ(last.duration, 2.0);
        }
        EXPECT_EQ(gMatch.matchOver, c.matchOver);
        EXPECT_EQ(gMatch.fighters[0]->boutsWon, c.boutsWonAfter[0]);
        EXPECT_EQ(gMatch.fighters[1]->boutsWon, c.boutsWonAfter[1]);
        EXPECT_FALSE(gMatch.highscorePending) << "the default player score of 0 never qualifies";
        endMatch();
    }
}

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
        // Reset by hand so that a rank left by the case before cannot pass for this one's; a score
        // that does not qualify must leave -1.
        gMatch.highscoreRank = -1;
        gMatch.fighters[0]->score = c.score;
        gMatch.fighters[0]->belt = 3;
        gMatch.fighters[1]->points = 4;
        decideBout(0);
        EXPECT_TRUE(gMatch.matchOver);
        EXPECT_EQ(gMatch.highscorePending, c.pending) << c.score;
        EXPECT_EQ(gMatch.highscoreRank, c.rank) << c.score;
        if (c.pending) {
            EXPECT_EQ(gMatch.finalScore, c.score);
            EXPECT_EQ(gMatch.finalBelt, 3);
        }
        endMatch();
    }
}

TEST_F(MatchFlowTest, BeltsComeFromTheScoresAndTheComputerWearsThePlayersBelt) {
    struct Case {
        int score;
        int belt;
    };
    // A belt takes 6000 points of score and 7 is the highest: 35999 / 6000 gives 5, 42000 / 6000
    // gives 7, and 1000000 would give 166 but stays at 7.
    const Case cases[] = {{0, 0},     {5999, 0},  {6000, 1},  {11999, 1},  {12000, 2},
                          {35999, 5}, {41999, 6}, {42000, 7}, {1000000, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(beltForScore(c.score), c.belt) << c.score;

        runningBout(false);
        gMatch.fighters[0]->score = c.score;
        gMatch.fighters[1]->score = 6000;
        startNextBout();
        EXPECT_EQ(gMatch.belts[0], c.belt);
        EXPECT_EQ(gMatch.belts[1], 1);
        EXPECT_EQ(gMatch.fighters[0]->belt, c.belt);
        EXPECT_EQ(gMatch.fighters[0]->score, c.score) << "both keep their scores";
        EXPECT_EQ(gMatch.fighters[1]->score, 6000);
        endMatch();

        runningBout(true);
        gMatch.fighters[0]->score = c.score;
        // By its own score the computer would wear belt 7. That score is ignored for the belt and
        // starts again at 0 in the next bout.
        gMatch.fighters[1]->score = 50000;
        startNextBout();
        EXPECT_EQ(gMatch.belts[0], c.belt);
        EXPECT_EQ(gMatch.belts[1], c.belt) << "the computer plays at the player's level";
        EXPECT_EQ(gMatch.fighters[1]->belt, c.belt);
        EXPECT_EQ(gMatch.fighters[1]->score, 0);
        EXPECT_EQ(gMatch.boutTimer, BOUT_TIME_COMPUTER);
        endMatch();
    }
}

TEST_F(MatchFlowTest, StartNextBoutReplacesFightersAndRefereeAndKeepsTheTwoPlayerRecord) {
    runningBout(false);
    gMatch.fighters[0]->boutsWon = 1;
    gMatch.fighters[0]->points = 7;
    gMatch.fighters[1]->score = 300;
    gMatch.referee->resultAnnounced = true;
    gMatch.referee->sayDraw();
    addScorePopup(10, 10, 100, {});
    gMatch.boutTimer = 0;
    startNextBout();
    // boutsWon has to survive the change of fighters, as it decides who becomes champion, while
    // points count for one bout only.
    EXPECT_EQ(gMatch.fighters[0]->boutsWon, 1);
    EXPECT_EQ(gMatch.fighters[0]->points, 0);
    EXPECT_EQ(gMatch.fighters[1]->score, 300);
    EXPECT_FALSE(gMatch.referee->resultAnnounced);
    EXPECT_TRUE(gMatch.referee->messages.empty());
    EXPECT_TRUE(gMatch.scorePopups.empty());
    EXPECT_EQ(gMatch.boutTimer, BOUT_TIME_TWO_PLAYERS);
    EXPECT_EQ(gMatch.boutCount, 1);
}

TEST_F(MatchFlowTest, ABonusRoundCanFirstReplaceTheFourthBoutAndNeverFollowsAnother) {
    // Bouts 2 and 3 (gMatch.boutCount 1 and 2) are never bonus rounds, whatever randomInt() gives.
    for (unsigned seed = 0; seed < 50; ++seed) {
        for (int before : {0, 1}) {
            runningBout(true);
            // Set after runningBout(), because startMatch() puts boutCount back to 0.
            // startNextBout() raises it, so 0 and 1 lead to the second and third bout.
            gMatch.boutCount = before;
            seedRandom(seed);
            startNextBout();
            EXPECT_EQ(gMatch.bonusKind, BonusNone) << seed << " " << before;
            endMatch();
        }
    }
    // From the fourth bout on: randomInt() % 5 == 0 makes one, and an odd second draw makes it bombs.
    int seen[3] = {};
    for (unsigned seed = 0; seed < 200; ++seed) {
        seedRandom(seed);
        // Works out the expected round with the same draws: the first decides whether there is
        // one, and the second, taken only for a bonus round, decides its kind.
        const bool bonus = randomInt() % 5 == 0;
        const BonusKind expected = !bonus ? BonusNone : (randomInt() % 2 != 0 ? BonusBombs : BonusBalls);

        runningBout(true);
        gMatch.boutCount = 2;
        // Seeding again here replays those draws. startNextBout() therefore has to draw for the
        // bonus round before it uses randomInt() for anything else; another draw in front would
        // shift the results.
        seedRandom(seed);
        startNextBout();
        EXPECT_EQ(gMatch.bonusKind, expected) << seed;
        // Counts the rounds by kind, so the checks after the loop can show that the 200 seeds
        // really produced a normal bout and both bonus rounds.
        ++seen[gMatch.bonusKind];
        EXPECT_EQ(gMatch.fighters[0]->bonusKind, gMatch.bonusKind)
            << "the new fighters are built for the round";
        EXPECT_EQ(gMatch.balls.empty(), gMatch.bonusKind != BonusBalls);
        EXPECT_EQ(gMatch.bombs.empty(), gMatch.bonusKind != BonusBombs);
        EXPECT_FALSE(gMatch.bonusEndRequested);

        // The bout after a bonus round is a normal one, for every draw.
        if (gMatch.bonusKind != BonusNone) {
            // boutCount is past the third bout here, so a bonus round could be drawn again; the
            // round just played is what rules it out.
            startNextBout();
            EXPECT_EQ(gMatch.bonusKind, BonusNone) << seed;
            EXPECT_TRUE(gMatch.balls.empty() && gMatch.bombs.empty());
        }
        endMatch();
    }
    EXPECT_GT(seen[BonusNone], 0);
    EXPECT_GT(seen[BonusBalls], 0);
    EXPECT_GT(seen[BonusBombs], 0);
}

TEST_F(MatchFlowTest, ABonusRoundOpensWithItsRulesAndEndsWithAFadeWithoutBowOrVerdict) {
    for (BonusKind kind : {BonusBalls, BonusBombs}) {
        runningBout(false);
        gMatch.bonusKind = kind;
        setupBonusRound();
        createFighters(false);  // built for the round: the fighters skip the opening bow
        // runningBout() marked the opening as announced; this clears the mark so that the next
        // frame queues the rules of the round.
        gMatch.referee->openingAnnounced = false;
        gMatch.fade = 1.0;
        gMatch.fightState = FightRunning;
        frame();
        ASSERT_TRUE(gMatch.referee->openingAnnounced);
        ASSERT_FALSE(gMatch.referee->messages.empty());
        EXPECT_EQ(gMatch.referee->messages.front().kind, kind == BonusBalls ? MsgBallRules : MsgBombRules);

        gMatch.bonusEndRequested = true;
        frame();
        // The end request goes straight to the fade: no result is called and the fighters are not
        // told that the bout is over.
        EXPECT_EQ(gMatch.fightState, FightFadingOut);
        EXPECT_FALSE(gMatch.referee->resultAnnounced);
        EXPECT_FALSE(gMatch.fighters[0]->boutOver);
        endMatch();
    }
}

TEST_F(MatchFlowTest, TheMenuButtonLeavesTheFightInEveryState) {
    struct Case {
        int x, y;
        Uint32 type;
        bool leaves;
    };
    // The button covers x 554 to 639 and y 370 to 399. Two opposite corners hit, one pixel beyond
    // each edge misses, and at a point inside only the release of the mouse button counts.
    const Case cases[] = {
        {554, 370, SDL_MOUSEBUTTONUP, true},    {639, 399, SDL_MOUSEBUTTONUP, true},
        {553, 380, SDL_MOUSEBUTTONUP, false},   {600, 369, SDL_MOUSEBUTTONUP, false},
        {640, 380, SDL_MOUSEBUTTONUP, false},   {600, 400, SDL_MOUSEBUTTONUP, false},
        {600, 380, SDL_MOUSEBUTTONDOWN, false}, {600, 380, SDL_MOUSEMOTION, false},
    };
    for (FightState state : {FightRunning, FightFadingOut, FightPausing, FightFadingIn}) {
        for (const Case& c : cases) {
            runningBout(true);
            gMatch.fightState = state;
            // The position is taken from gFightMouse; the event below carries only its type.
            gFightMouse.x = c.x;
            gFightMouse.y = c.y;
            SDL_Event event{};
            event.type = c.type;
            handleFightEvent(event);
            EXPECT_EQ(gMatch.leaveFight, c.leaves) << state << " " << c.x << "," << c.y;
            EXPECT_FALSE(gMatch.highscorePending);
            endMatch();
        }
    }
}

TEST_F(MatchFlowTest, TheFightFrameSamplesTheMouseInLogicalPixels) {
    startMatch(true);
    gFightMouse.x = gFightMouse.y = 123;
    frame();
    // Without a window nothing maps: the position hits no button.
    EXPECT_EQ(gFightMouse.x, -1);
    EXPECT_EQ(gFightMouse.y, -1);
}

TEST_F(MatchFlowTest, PopupsStayOpaqueForASecondThenFadeRiseAndGo) {
    // Quarter-second steps are exact in binary, so the edges are met on the dot.
    struct Step {
        double life;
        int alpha;
        int y;
    };
    // The pop-up starts at life 2.0. At life 1.0 it is no longer opaque but has not moved; it
    // rises only below 1.0, by 12.5 px per step with the fraction dropped each time: 187.5 becomes
    // 187, 174.5 becomes 174 and 161.5 becomes 161.
    const Step steps[] = {{1.75, 255, 200}, {1.5, 255, 200}, {1.25, 255, 200}, {1.0, 63, 200},
                          {0.75, 47, 187},  {0.5, 31, 174},  {0.25, 15, 161}};
    gMatch.scorePopups.clear();
    addScorePopup(100, 200, 300, {10, 20, 30, 255});
    for (const Step& step : steps) {
        updateScorePopups(0.25);
        ASSERT_EQ(gMatch.scorePopups.size(), 1u);
        const ScorePopup& p = gMatch.scorePopups.front();
        EXPECT_EQ(p.life, step.life);
        EXPECT_EQ(p.colour.a, step.alpha) << step.life;
        EXPECT_EQ(p.y, step.y) << step.life;
        EXPECT_EQ(p.colour.r, 10);
    }
    updateScorePopups(0.25);
    EXPECT_TRUE(gMatch.scorePopups.empty()) << "gone at life 0";

    // At 1/60 s the fraction is dropped every frame: 0.83 px per frame lifts a whole pixel.
    addScorePopup(100, 200, 300, {10, 20, 30, 255});
    int frames = 0;
    int lastY = 200;
    while (!gMatch.scorePopups.empty() && frames < 1000) {
        updateScorePopups(FRAME_TIME);
        ++frames;
        if (gMatch.scorePopups.empty()) break;
        const ScorePopup& p = gMatch.scorePopups.front();
        // 200 - 0.83 = 199.17 is stored as 199, so each frame below life 1.0 lifts the pop-up by
        // exactly one pixel.
        EXPECT_EQ(p.y, p.life < 1.0 ? lastY - 1 : 200);
        lastY = p.y;
    }
    // 2.0 s are 120 frames; rounding can leave a tiny remainder that takes one more.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 121);
}

TEST_F(MatchFlowTest, ExpiredPopupsLeaveTheOthersInOrder) {
    gMatch.scorePopups.clear();
    addScorePopup(1, 100, 1, {});
    addScorePopup(2, 100, 2, {});
    addScorePopup(3, 100, 3, {});
    // This life and the next one are shorter than a frame of 0.0167 s, so two neighbours expire in
    // the same update and the removal must not skip the second.
    std::next(gMatch.scorePopups.begin())->life = 0.01;
    gMatch.scorePopups.back().life = 0.005;
    updateScorePopups(FRAME_TIME);
    ASSERT_EQ(gMatch.scorePopups.size(), 1u);
    EXPECT_EQ(gMatch.scorePopups.front().value, 1);

    // Pop-ups age in every state, with or without fighters.
    gMatch.fightState = FightPausing;
    // A pause of 10 s outlasts the step of 1 s below, so the state does not change while the
    // pop-up ages.
    gMatch.pauseTime = 10;
    updateFight(0, 1.0);
    ASSERT_EQ(gMatch.scorePopups.size(), 1u);
    EXPECT_NEAR(gMatch.scorePopups.front().life, 2.0 - FRAME_TIME - 1.0, 1e-12);
}

TEST_F(MatchFlowTest, EndMatchFreesTheFightAndEmptiesItsLists) {
    runningBout(true);
    gMatch.bonusKind = BonusBombs;
    setupBonusRound();
    gMatch.sparks.push_back(Spark{});
    gMatch.balls.push_back(Ball{});
    addScorePopup(1, 1, 1, {});
    gMatch.referee->sayStart();
    endMatch();
    EXPECT_FALSE(gMatch.fighters[0].has_value());
    EXPECT_FALSE(gMatch.fighters[1].has_value());
    EXPECT_FALSE(gMatch.referee.has_value());
    EXPECT_TRUE(gMatch.scorePopups.empty() && gMatch.balls.empty() && gMatch.bombs.empty() &&
                gMatch.sparks.empty());
    endMatch();  // a second call finds nothing to free

    // Without fighters or referee the frame still fades and ages the pop-ups.
    gMatch.fightState = FightFadingIn;
    gMatch.fade = 0.5;
    // 0.5 + 0.7 * 0.1 = 0.57, the usual fade-in rate over a step of 0.1 s.
    updateFight(1, 0.1);
    EXPECT_NEAR(gMatch.fade, 0.57, 1e-12);
}

TEST_F(MatchFlowTest, StartingAMatchOverAnUnfinishedOneStartsAfresh) {
    runningBout(false);
    gMatch.fighters[0]->score = 5000;
    gMatch.fighters[0]->boutsWon = 1;
    // No endMatch() comes before this call, so startMatch() itself has to replace the fighters of
    // the old match.
    startMatch(true);
    EXPECT_EQ(gMatch.fighters[0]->score, 0);
    EXPECT_EQ(gMatch.fighters[0]->boutsWon, 0);
    EXPECT_TRUE(gMatch.fighters[1]->isComputer);
}
