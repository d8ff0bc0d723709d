// The bomb round: dropping in, fuses, kicks, explosions with fragments, the blast and the end of the round.
#include "fight/match_world.h"
#include "support/fight/bonus_fixture.h"

#include <cmath>

namespace {

// Places bombs and fragments straight into gMatch, advances them with updateBonusRound in
// hand-picked time steps, and reads back positions, scores, moves and the sounds started. Most
// tests use look 0, the one whose bomb pick image SetUp paints, so passing look 1 switches the
// kick test off. BonusTest::SetUp has to run first, because the bomb settings are laid over what
// it prepares. Several results depend on the order of work inside one update, so the steps are
// chosen to land just before or just after a threshold.
class BombRoundTest : public BonusTest {
protected:
    void SetUp() override {
        BonusTest::SetUp();
        gMatch.bonusKind = BonusBombs;
        gFightResources.bombPick[0] = makePickSurface(58, 50, {0, 0, 58, 50}, BLUE_COLOUR);
    }
    // The default y is the floor, so such a bomb skips the drop. The reference points into the
    // list and holds until bombs are added or removed, which is why tests read gMatch.bombs[0]
    // again after an update.
    static Bomb& addBomb(double x, double fuse, double y = 360) {
        Bomb b;
        b.x = x;
        b.y = y;
        b.fuse = fuse;
        gMatch.bombs.push_back(b);
        return gMatch.bombs.back();
    }
};

TEST_F(BombRoundTest, WaitsThenDropsInWithOneBounce) {
    placeFighter(0, 100, MoveStand);
    Bomb& b = addBomb(300, 5.0, 340);
    b.delay = 0.05;
    // The step is twice the delay, yet the 0.05 s left over is not spent on falling or burning:
    // the delay stops at 0 and the bomb starts with the next update.
    updateBonusRound(0, 0.1);
    EXPECT_EQ(gMatch.bombs[0].delay, 0.0);
    EXPECT_EQ(gMatch.bombs[0].y, 340);
    EXPECT_EQ(gMatch.bombs[0].fuse, 5.0);  // the fuse waits too
    takePlaying();
    updateBonusRound(0, 0.05);
    // The fall is 300 px/s: 340 + 15 = 355. A second such step would reach 370, so y is held at
    // 360 and the landing sounds.
    EXPECT_NEAR(gMatch.bombs[0].y, 355, 1e-9);
    updateBonusRound(0, 0.05);
    EXPECT_EQ(gMatch.bombs[0].y, 360);
    if (mixerOpen) {
        EXPECT_EQ(takePlaying().count(gFightResources.bounce), 1u);
    }
    updateBonusRound(0, 0.05);
    if (mixerOpen) {
        EXPECT_TRUE(takePlaying().empty());
    }
}

TEST_F(BombRoundTest, SparklerTwoSecondsBeforeTheExplosionThenFourFragments) {
    placeFighter(0, 100, MoveStand);
    addBomb(300, 2.05);
    // 2.05 - 0.04 leaves 2.01 s and silence; the next 0.02 leaves 1.99 and starts the sparkler.
    updateBonusRound(0, 0.04);
    if (mixerOpen) {
        EXPECT_TRUE(takePlaying().empty());
    }
    updateBonusRound(0, 0.02);  // crosses 2 s left
    if (mixerOpen) {
        EXPECT_EQ(takePlaying().count(gFightResources.sparkler), 1u);
    }
    while (!gMatch.bombs.empty() && gMatch.bombs[0].fuse > 0) updateBonusRound(0, 0.02);
    ASSERT_EQ(gMatch.bombs.size(), 1u);
    EXPECT_EQ(gMatch.bombs[0].fuse, 0.0);
    if (mixerOpen) {
        EXPECT_EQ(takePlaying().count(gFightResources.explosion), 1u);
    }
    // The exact 300 and 360 below hold because the loop stops on the very update that throws the
    // fragments, before they have moved.
    ASSERT_EQ(gMatch.sparks.size(), 4u);
    for (int n = 0; n < 4; ++n) {
        const Spark& s = gMatch.sparks[n];
        EXPECT_EQ(s.frame, n);
        EXPECT_EQ(s.x, 300);
        EXPECT_EQ(s.y, 360);
        EXPECT_GE(s.height, 30);
        EXPECT_LE(s.height, 80);
        EXPECT_GE(std::fabs(s.vx), 50);
        EXPECT_LE(std::fabs(s.vx), 100);
        EXPECT_GE(s.angle, 0);
        EXPECT_LE(s.angle, 360);
        EXPECT_GE(s.spin, 150);
        EXPECT_LE(s.spin, 300);
    }
}

TEST_F(BombRoundTest, AtBlackBeltTheFuseIsTwoAndNoSparklerPlays) {
    if (!mixerOpen) GTEST_SKIP() << "no mixer";
    placeFighter(0, 100, MoveStand);
    gMatch.belts[0] = 7;
    setupBonusRound();
    // One bomb, already landed, leaves nothing but its fuse to run. It starts at 2 s, so it does
    // not cross that mark from above, and 100 steps of 0.01 s end well before the explosion.
    gMatch.bombs.resize(1);
    gMatch.bombs[0].delay = 0;
    gMatch.bombs[0].y = 360;
    for (int i = 0; i < 100; ++i) {
        updateBonusRound(0, 0.01);
        EXPECT_EQ(takePlaying().count(gFightResources.sparkler), 0u) << i;
    }
}

TEST_F(BombRoundTest, LowKickSendsTheBombAwayOnceForAHundred) {
    Karateka& k = placeFighter(0, 280, MoveKickLow, false);
    paintFighter(k, RED_COLOUR);
    addBomb(300, 4.0);
    updateBonusRound(0, 0.01);
    const Bomb& b = gMatch.bombs[0];
    EXPECT_TRUE(b.kicked);
    // The bomb lies to the right of the fighter but flies left: the way he faces decides, not the
    // side it lies on.
    EXPECT_EQ(b.vx, -250);
    EXPECT_GE(b.bounceHeight, 10);
    EXPECT_LE(b.bounceHeight, 30);
    EXPECT_EQ(k.score, 100);
    if (mixerOpen) {
        EXPECT_EQ(takePlaying().count(gFightResources.kick), 1u);
    }
    updateBonusRound(0, 0.01);
    EXPECT_EQ(k.score, 100);
    EXPECT_LT(gMatch.bombs[0].x, 300);
    // It hops off to the left and is gone past the edge.
    run(1.6, 0.01);
    // 1.6 s at 250 px/s is 400 px, from 297.5 to about -102. More than 2 s of fuse remain, so it
    // went by leaving the screen, not by exploding.
    EXPECT_TRUE(gMatch.bombs.empty());
    EXPECT_EQ(k.score, 100);
}

TEST_F(BombRoundTest, BothPlayersMayScoreOnOneBomb) {
    Karateka& a = placeFighter(0, 290, MoveKickLow2);
    Karateka& c = placeFighter(1, 310, MoveKickLow, false);
    paintFighter(a, RED_COLOUR);
    paintFighter(c, RED_COLOUR);
    addBomb(300, 4.0);
    // Both kicks are tested in the same update, and the first does not shut out the second. Slot 0
    // sends the bomb right, then slot 1 overwrites that with left.
    updateBonusRound(0, 0.01);
    EXPECT_EQ(a.score, 100);
    EXPECT_EQ(c.score, 100);
    EXPECT_EQ(gMatch.bombs[0].vx, -250);  // the last kick sets the way
}

TEST_F(BombRoundTest, OnlyTheLowKicksKickAndOnlyWithTheBombPickOfTheLook) {
    Karateka& k = placeFighter(0, 300, MoveKickMid);
    paintFighter(k, RED_COLOUR);
    addBomb(300, 4.0);
    updateBonusRound(0, 0.01);
    EXPECT_FALSE(gMatch.bombs[0].kicked);
    k.move = MoveKickLow;
    updateBonusRound(1, 0.01);  // no 16-bit bomb pick image
    EXPECT_FALSE(gMatch.bombs[0].kicked);
    // Nothing has moved since the two misses, so this hit shows that the overlap was there all
    // along and that the move and the look caused them.
    updateBonusRound(0, 0.01);
    EXPECT_TRUE(gMatch.bombs[0].kicked);
}

TEST_F(BombRoundTest, EveryBurningBombFallsInAKickedOneInMidHopToo) {
    placeFighter(0, 100, MoveStand);
    Bomb& b = addBomb(300, 4.0);
    b.kicked = true;
    b.vx = 250;
    b.bounceHeight = 20;
    b.kickTime = 0.05;
    updateBonusRound(0, 0.01);
    // The hop gives 360 - 10.72 = 349.28, and the fall of 300 px/s x 0.01 s adds 3 on top, giving
    // 352.28.
    const double hop = 360 - std::fabs(std::sin(0.06 / 20 * 60 * 3.1415)) * 20;
    EXPECT_NEAR(gMatch.bombs[0].y, std::min(hop + 3, 360.0), 1e-9);
}

TEST_F(BombRoundTest, KickedBombThatIsStillOnScreenExplodesWhereItIsAndTheScoreStays) {
    Karateka& k = placeFighter(0, 280, MoveKickLow);
    paintFighter(k, RED_COLOUR);
    addBomb(300, 0.5);
    updateBonusRound(0, 0.01);
    ASSERT_TRUE(gMatch.bombs[0].kicked);
    k.move = MoveStand;
    run(0.5, 0.01);
    ASSERT_EQ(gMatch.bombs.size(), 1u);
    EXPECT_EQ(gMatch.bombs[0].fuse, 0.0);
    EXPECT_NEAR(gMatch.bombs[0].x, 300 + 250 * 0.49, 1e-6);      // moved from the frame after the kick
    // A fragment flies at 100 px/s at most, so a step of 0.01 s carries it no further than the
    // tolerance of 1 px.
    EXPECT_NEAR(gMatch.sparks.at(0).x, gMatch.bombs[0].x, 1.0);  // thrown from there, one hop step since
    EXPECT_EQ(k.score, 100);
}

struct CellCase {
    double time;
    int cell;
};

class BlastCellTest : public ::testing::TestWithParam<CellCase> {};

// A cell lasts 0.8 / 6 = 0.133 s, so 0.4 s falls in cell 3. At exactly 0.8 the division gives 6,
// which has to be held at 5.
TEST_P(BlastCellTest, SixCellsOverTheExplosionAndNoSeventh) {
    EXPECT_EQ(blastCell(GetParam().time), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(Times, BlastCellTest,
                         ::testing::Values(CellCase{0.0, 0}, CellCase{0.8 / 6 - 1e-9, 0},
                                           CellCase{0.8 / 6 + 1e-9, 1}, CellCase{0.4, 3},
                                           CellCase{0.8 - 1e-9, 5}, CellCase{0.8, 5}));

// The pick image is three columns by two rows of 58 x 50 cells; the painted one at (116, 50) is
// column 2 of row 1, so 1 x 3 + 2 = cell 5.
class BlastTest : public BombRoundTest {
protected:
    void SetUp() override {
        BombRoundTest::SetUp();
        // Only the last cell of the blast is harmful, so a hit tells which cell was tested.
        gFightResources.blastPick[0] = makePickSurface(174, 100, {116, 50, 58, 50}, RED_COLOUR);
    }
};

TEST_F(BlastTest, TheLastCellStillHitsAtExactlyTheEndAndThenTheBombIsGone) {
    Karateka& k = placeFighter(0, 300, MoveStand);
    paintFighter(k, BLUE_COLOUR);
    Bomb& b = addBomb(300, 0.0);
    // The cell is picked before the time advances: 0.66 is still in cell 4, while 0.67 would
    // already be in cell 5 and hit.
    b.explodeTime = 0.66;
    updateBonusRound(0, 0.01);
    EXPECT_EQ(k.move, MoveStand);  // cell 5 starts at 0.8 x 5 / 6
    gMatch.bombs[0].explodeTime = 0.8;
    updateBonusRound(0, 0.01);
    EXPECT_TRUE(k.move == MoveKoLeft || k.move == MoveKoRight);
    ASSERT_EQ(gMatch.bombs.size(), 1u);
    updateBonusRound(0, 0.01);
    EXPECT_TRUE(gMatch.bombs.empty());
}

TEST_F(BlastTest, BlastPassesAFighterAlreadyDown) {
    Karateka& k = placeFighter(0, 300, MoveKoLeft);
    paintFighter(k, BLUE_COLOUR);
    k.animTime = 100;  // the fall is over: lying
    k.hitFlashTime = 0;
    Bomb& b = addBomb(300, 0.0);
    // 0.75 s is in the harmful cell 5, so the fighter is spared for lying down. His move is a
    // knock-down already and could not reveal a second hit; the flash time can.
    b.explodeTime = 0.75;
    updateBonusRound(0, 0.01);
    EXPECT_EQ(k.hitFlashTime, 0);
}

TEST_F(BombRoundTest, FragmentsHopOnceAndKnockDownFromNineteenAboveTheirBottom) {
    Karateka& k = placeFighter(0, 300, MoveStand);
    // The frame is 40 x 100 at (280, 260); only the row of screen y 340 is felt: a fragment whose
    // bottom has just left the floor (y a little below 360) feels at trunc(y - 44) + 25.
    paintFighter(k, {9, 9, 9, 26}, {0, 80, 40, 1});
    Spark s;
    s.x = 300;
    s.y = 360;
    s.height = 30;
    gMatch.sparks.push_back(s);
    // The tiny step matters: at exactly 360 the fragment would feel row 341 and miss, while just
    // above the floor the truncation gives 315 + 25 = 340.
    updateBonusRound(0, 1e-6);
    EXPECT_TRUE(k.move == MoveKoLeft || k.move == MoveKoRight);
    EXPECT_EQ(k.hitPointX, 300);
    EXPECT_EQ(k.hitPointY, 340);
}

TEST_F(BombRoundTest, FragmentsIgnoreFaintPixelsAndVanishAfterOneHop) {
    Karateka& k = placeFighter(0, 300, MoveStand);
    // Alpha 25 is one below the 26 that is felt in the test before, which pins the threshold
    // between them.
    paintFighter(k, {9, 9, 9, 25});
    Spark s;
    s.x = 300;
    s.height = 40;
    gMatch.sparks.push_back(s);
    const double hop = 40.0 / 80;  // one half period
    // 0.495 s is still inside the half period of 0.5 s; the following 0.01 s passes it.
    updateBonusRound(0, hop * 0.99);
    EXPECT_EQ(k.move, MoveStand);
    ASSERT_EQ(gMatch.sparks.size(), 1u);
    updateBonusRound(0, hop * 0.02);
    EXPECT_TRUE(gMatch.sparks.empty());
}

TEST_F(BombRoundTest, RoundIsDecidedWhenEveryPlayerIsDownOrNothingIsLeft) {
    Karateka& k = placeFighter(0, 300, MoveStand);
    addBomb(100, 4.0);
    updateBonusRound(0, 0.01);
    EXPECT_EQ(gMatch.bonusEndTimer, 0.0);
    k.knockDown({310, 300}, 0);
    // A bomb is still burning, so the fallen player alone decides the round.
    updateBonusRound(0, 0.01);
    EXPECT_DOUBLE_EQ(gMatch.bonusEndTimer, 2.0);

    // Clearing the timer and standing the fighter up again leaves the empty list as the sole
    // reason for the second decision.
    gMatch.bonusEndTimer = 0;
    k.move = MoveStand;
    gMatch.bombs.clear();
    updateBonusRound(0, 0.01);
    EXPECT_DOUBLE_EQ(gMatch.bonusEndTimer, 2.0);
    run(2.0, 0.01);
    EXPECT_TRUE(gMatch.bonusEndRequested);
}

TEST_F(BombRoundTest, NormalBoutLeavesTheObjectsAlone) {
    placeFighter(0, 100, MoveStand);
    addBomb(300, 1.0);
    gMatch.bonusKind = BonusNone;
    // In a bomb round this step would halve the fuse.
    updateBonusRound(0, 0.5);
    EXPECT_EQ(gMatch.bombs[0].fuse, 1.0);
}

}  // namespace
