// Points, the score table, the referee's calls and pop-ups, and the hit step of a frame.
#include "fight/hits.h"
#include "fight/match_world.h"

#include "fight/bout_fighters.h"
#include "fight/referee.h"
#include "platform/random.h"
#include "support/fighter_fixture.h"

#include <memory>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A w x h surface filled with one colour.
SurfacePtr solid(int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    // The unique_ptr owns the surface and frees it with SDL_FreeSurface. Fighters only get the raw
    // pointer through get(), so the SurfacePtr has to live until the last resolveHits() of a test.
    return SurfacePtr(s, SDL_FreeSurface);
}

// A seed whose first randomInt() gives a full point (odd) or a half point (even).
unsigned seedFor(bool fullPoint) {
    for (unsigned seed = 1;; ++seed) {
        // Trying a seed uses up its first draw, so on return the generator stands one draw
        // further. Callers seed again with the returned value right before scorePoint().
        seedRandom(seed);
        if ((randomInt() % 2 == 1) == fullPoint) return seed;
    }
}

// Fixture that gives each test a referee and an empty pop-up list in the global gMatch, and clears
// both afterwards so that no test sees what another one left.
class ScoringTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        gMatch.referee.emplace(nullptr, nullptr);
        gMatch.scorePopups.clear();
    }
    void TearDown() override {
        gMatch.referee.reset();
        gMatch.scorePopups.clear();
        FighterTest::TearDown();
    }
    // Two fighters facing each other, fighter 0 at 200 kicking high, fighter 1 at 260 standing.
    void placeFighters(bool vsComputer) {
        gMatch.fighters[0].emplace(*makeFighter(200, true, 0));
        gMatch.fighters[1].emplace(*makeFighter(260, false, 1, vsComputer));
        gMatch.fighters[0]->move = MoveKickHigh;
    }
};

}  // namespace

TEST_F(ScoringTest, PointsNeverDropBelowZero) {
    struct Case {
        int points, add, expected;
    };
    // Gains, a loss with points to spare, then losses that use up the points: 2 - 2 is 0, while 1
    // - 2 and 0 - 1 stop at 0 instead of -1.
    const Case cases[] = {{0, 2, 2}, {3, 1, 4}, {3, -2, 1}, {2, -2, 0}, {1, -2, 0}, {0, -1, 0}};
    for (const Case& c : cases) {
        auto k = makeFighter(200);
        k->points = c.points;
        // The score is added separately from the points: 700 + 300 makes 1000 in each case, also
        // where the points are cut off at 0.
        k->score = 700;
        addPoints(*k, c.add, 300);
        EXPECT_EQ(k->points, c.expected) << c.points << " + " << c.add;
        EXPECT_EQ(k->score, 1000);
    }
}

TEST_F(ScoringTest, ScoreByMoveTurnAndPoint) {
    struct Case {
        int move;
        bool afterTurn;
        int full, half;
    };
    // A half point is worth half the full value in every row. A turn before the move changes the
    // worth differently by move: it doubles MovePunchMid from 200 to 400, lifts MoveKickHigh from
    // 800 to 1000, and takes MoveDoubleKick and MoveHeadbutt down to 0.
    const Case cases[] = {
        {MoveDoubleKick, false, 200, 100},  {MoveDoubleKick, true, 0, 0},
        {MoveJumpKick, false, 1000, 500},   {MovePunchMid, false, 200, 100},
        {MovePunchMid, true, 400, 200},     {MovePunchLow, false, 400, 200},
        {MoveKickLow2, false, 400, 200},    {MoveKickLow2, true, 800, 400},
        {MoveKickLow, false, 400, 200},     {MoveKickMid, false, 200, 100},
        {MoveKickHigh, false, 800, 400},    {MoveKickHigh, true, 1000, 500},
        {MoveKickMidHigh, false, 400, 200}, {MoveHeadbutt, false, 1000, 500},
        {MoveHeadbutt, true, 0, 0},         {MoveStand, false, 0, 0},
        {MoveBackflip, false, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool full : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "move " << c.move << (c.afterTurn ? " after a turn" : "")
                                              << (full ? " full" : " half"));
            auto scorer = makeFighter(200, true, 0);
            auto victim = makeFighter(260, false, 1);
            scorer->move = c.move;
            // scorePoint() learns of the turn from prevMove, the move that came before the scoring
            // one.
            scorer->prevMove = c.afterTurn ? MoveTurn : MoveStand;
            scorer->score = 50;
            seedRandom(seedFor(full));
            scorePoint(*scorer, *victim, SDL_Point{250, 300}, false, 0);
            const int value = full ? c.full : c.half;
            EXPECT_EQ(scorer->score, 50 + value);
            // Points do not depend on the table: MoveStand with a full point adds 2 points but
            // leaves the score at 50.
            EXPECT_EQ(scorer->points, full ? 2 : 1);
            ASSERT_FALSE(gMatch.scorePopups.empty());
            // Pop-ups pile up over the cases, since nothing clears them inside this test, so the
            // one at the back belongs to this case.
            EXPECT_EQ(gMatch.scorePopups.back().value, value);
        }
    }
}

TEST_F(ScoringTest, TwoPlayersMovePointsAcrossTheComputerKeepsItsOwn) {
    struct Case {
        bool vsComputer;
        int victimPoints, victimAfter;
    };
    // Between two players the victim loses what the scorer gains, as far as it has it: 3 - 2
    // leaves 1, and 1 - 2 stops at 0. Against the computer the 3 points stay.
    const Case cases[] = {{false, 0, 0}, {false, 3, 1}, {false, 1, 0}, {true, 3, 3}};
    for (const Case& c : cases) {
        auto scorer = makeFighter(200, true, 0);
        auto victim = makeFighter(260, false, 1);
        scorer->move = MoveKickHigh;
        victim->points = c.victimPoints;
        victim->score = 900;
        seedRandom(seedFor(true));
        scorePoint(*scorer, *victim, SDL_Point{250, 300}, c.vsComputer, 0);
        EXPECT_EQ(scorer->points, 2);
        EXPECT_EQ(victim->points, c.victimAfter) << c.vsComputer << " " << c.victimPoints;
        EXPECT_EQ(victim->score, 900);
    }
}

TEST_F(ScoringTest, TheRefereeCallsColourThenPointAndAPopupRises) {
    for (int look : {0, 1}) {
        gMatch.referee->clearMessages();
        gMatch.scorePopups.clear();
        gMatch.referee->sayStart();  // still queued: a new hit replaces it
        auto scorer = makeFighter(200, true, 0);
        auto victim = makeFighter(260, false, 1);
        scorer->move = MovePunchMid;
        scorer->colourIndex = 3;
        scorer->colour[look] = gFighterColours[look][3];
        seedRandom(seedFor(false));
        scorePoint(*scorer, *victim, SDL_Point{251, 301}, true, look);

        // Two messages and no more: the queued start call is gone. The ASSERT also guards the
        // indexing below.
        ASSERT_EQ(gMatch.referee->messages.size(), 2u);
        const RefereeMessage& colour = gMatch.referee->messages[0];
        EXPECT_EQ(colour.kind, MsgColour);
        EXPECT_EQ(colour.colourIndex, 3);
        EXPECT_TRUE(sameColour(colour.colour, gFighterColours[look][3]));
        EXPECT_EQ(colour.duration, 1.0);
        EXPECT_EQ(colour.side, 0);
        const RefereeMessage& point = gMatch.referee->messages[1];
        EXPECT_EQ(point.kind, MsgPoint);
        // param carries the points awarded, 1 for the half point chosen by the seed.
        EXPECT_EQ(point.param, 1);
        EXPECT_EQ(point.duration, 1.25);
        EXPECT_TRUE(sameColour(point.colour, SDL_Color{0, 0, 0, 255}));

        ASSERT_EQ(gMatch.scorePopups.size(), 1u);
        const ScorePopup& popup = gMatch.scorePopups.front();
        EXPECT_EQ(popup.x, 251);
        // The pop-up starts 20 px above the hit point: 301 - 20 = 281.
        EXPECT_EQ(popup.y, 281);
        EXPECT_EQ(popup.value, 100);
        EXPECT_TRUE(sameColour(popup.colour, gFighterColours[look][3]));
        EXPECT_EQ(popup.life, 2.0);
    }
}

TEST_F(ScoringTest, WithoutARefereeTheTableStillScores) {
    gMatch.referee.reset();
    auto scorer = makeFighter(200, true, 0);
    auto victim = makeFighter(260, false, 1);
    scorer->move = MoveHeadbutt;
    seedRandom(seedFor(true));
    scorePoint(*scorer, *victim, SDL_Point{250, 300}, true, 0);
    EXPECT_EQ(scorer->score, 1000);
}

TEST_F(ScoringTest, AKickOnTheBodyKnocksDownAndScoresOnce) {
    placeFighters(false);
    auto red = solid(10, 10, {255, 0, 0, 255});
    auto blue = solid(10, 10, {0, 0, 255, 255});
    Karateka& a = *gMatch.fighters[0];
    Karateka& b = *gMatch.fighters[1];
    // Red on the attacker's image meeting blue on the defender's counts as a strike.
    a.pickSurface = red.get();
    a.sheetRect = {0, 0, 10, 10};
    // The images share columns 255 to 259 and rows 280 to 289. The row mean of 284.5 is kept as
    // 284.
    a.drawRect = {250, 280, 10, 10};
    b.pickSurface = blue.get();
    b.sheetRect = {0, 0, 10, 10};
    b.drawRect = {255, 280, 10, 10};
    EXPECT_TRUE(attackUnderway(0));

    resolveHits(0);
    EXPECT_EQ(b.move, MoveKoLeft);
    // No seed is set here, so the hit may bring 1 or 2 points; the test asks only for more than 0.
    EXPECT_GT(a.points, 0);
    EXPECT_GT(a.score, 0);
    EXPECT_EQ(b.hitPointX, 257);  // mean of the overlap's columns 255..259
    EXPECT_EQ(b.hitPointY, 284);
    ASSERT_EQ(gMatch.scorePopups.size(), 1u);
    EXPECT_EQ(gMatch.scorePopups.front().x, 257);
    EXPECT_EQ(gMatch.scorePopups.front().y, 264);

    // The next frame shows the same contact: the defender is down and cooling off.
    const int points = a.points;
    resolveHits(0);
    EXPECT_EQ(a.points, points);
    EXPECT_EQ(gMatch.scorePopups.size(), 1u);
}

TEST_F(ScoringTest, TheSecondFighterStrikesTheFirstFromBehind) {
    placeFighters(true);
    Karateka& a = *gMatch.fighters[0];
    Karateka& b = *gMatch.fighters[1];
    a.move = MoveStand;
    a.facingRight = false;  // turned away from fighter 1
    a.points = 1;
    b.move = MovePunchLow;
    auto red = solid(10, 10, {255, 0, 0, 255});
    auto blue = solid(10, 10, {0, 0, 255, 255});
    a.pickSurface = blue.get();
    b.pickSurface = red.get();
    a.sheetRect = b.sheetRect = {0, 0, 10, 10};
    a.drawRect = b.drawRect = {250, 280, 10, 10};

    resolveHits(1);
    // Struck from behind, a fighter facing left falls with MoveKoRight; struck from the front, as
    // in the test before, it falls with MoveKoLeft.
    EXPECT_EQ(a.move, MoveKoRight);
    EXPECT_GT(b.points, 0);
    EXPECT_EQ(a.points, 1);  // against the computer the player keeps its points
    EXPECT_EQ(b.move, MovePunchLow);
}

TEST_F(ScoringTest, NoScoreWhenTooCloseWithoutContactOrWithoutFighters) {
    placeFighters(false);
    auto red = solid(10, 10, {255, 0, 0, 255});
    auto blue = solid(10, 10, {0, 0, 255, 255});
    Karateka& a = *gMatch.fighters[0];
    Karateka& b = *gMatch.fighters[1];
    a.pickSurface = red.get();
    b.pickSurface = blue.get();
    a.sheetRect = b.sheetRect = {0, 0, 10, 10};
    a.drawRect = b.drawRect = {250, 280, 10, 10};

    // Fighter 0 stands at 200, and resolveHits() treats this distance as too close. It is put back
    // to 60 px below so that the clash alone decides the second check.
    b.x = 220;  // 20 px apart: however the images overlap
    resolveHits(0);
    EXPECT_EQ(b.move, MoveStand);
    b.x = 260;
    b.pickSurface = red.get();  // fist on fist: a clash, no strike
    resolveHits(0);
    EXPECT_EQ(b.move, MoveStand);
    EXPECT_EQ(a.move, MoveKickHigh);
    EXPECT_TRUE(gMatch.scorePopups.empty());

    // a and b refer to fighters that no longer exist after this call, so the checks below do not
    // use them.
    destroyFighters();
    resolveHits(0);
    EXPECT_FALSE(attackUnderway(0));
}
