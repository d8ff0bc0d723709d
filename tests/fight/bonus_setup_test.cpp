// Setting up ball and bomb rounds: counts, spawn lines, height bands, fuses and spawn times by belt.
#include "fight/match_world.h"
#include "platform/random.h"
#include "support/fight/bonus_fixture.h"

#include <algorithm>

namespace {

// Calls setupBonusRound for belts at both ends and in the middle of the table and checks the lists
// it leaves in gMatch. Places, heights and spawn times are drawn at random, so they are held to
// ranges, and the seed is set before the call to make a run repeatable. Kind and belts must be in
// gMatch by then, as setup reads them from there.
struct BallBeltCase {
    int belt0, belt1;  // the round takes the higher belt
    size_t count;
    int gapMin, gapMax;
    int halfShield;  // d of the height bands
};

class BallSetupTest : public BonusTest, public ::testing::WithParamInterface<BallBeltCase> {};

TEST_P(BallSetupTest, CountSpawnLinesAndHeightBands) {
    const BallBeltCase c = GetParam();
    gMatch.bonusKind = BonusBalls;
    gMatch.belts[0] = c.belt0;
    gMatch.belts[1] = c.belt1;
    // Leftovers of an earlier round, so that the zero and false below can only come from setup.
    gMatch.bonusEndTimer = 1.0;
    gMatch.bonusEndRequested = true;
    seedRandom(7);
    setupBonusRound();
    EXPECT_EQ(gMatch.bonusEndTimer, 0.0);
    EXPECT_FALSE(gMatch.bonusEndRequested);
    ASSERT_EQ(gMatch.balls.size(), c.count);
    EXPECT_TRUE(gMatch.bombs.empty());

    // Both lines move out by every gap, whichever side the ball came from.
    int previous = -1;
    bool sawLeft = false, sawRight = false;
    for (const Ball& b : gMatch.balls) {
        // Distance beyond the spawn line of the ball's own side. If the first ball starts at -50
        // (0 out) and the second at 840 on the right (150 out), the gap is 150, within belt 0's
        // 140 to 160.
        const int out = b.dir == 1 ? static_cast<int>(-50 - b.x) : static_cast<int>(b.x - 690);
        if (previous < 0) {
            EXPECT_EQ(out, 0);
        } else {
            EXPECT_GE(out - previous, c.gapMin);
            EXPECT_LE(out - previous, c.gapMax);
        }
        previous = out;
        (b.dir == 1 ? sawLeft : sawRight) = true;
        EXPECT_EQ(b.y, 360);
        EXPECT_FALSE(b.deflected);
        EXPECT_EQ(b.t, 0);
        // At d = 34 the bands overlap into 20 to 136. At d = 20 they are 20 to 45, 47 to 87 and 82
        // to 122, so a height of 46 would fail.
        const int d = c.halfShield;
        const bool inBand = (b.height >= std::max(25 - d, 20) && b.height <= 25 + d) ||
                            (b.height >= std::max(67 - d, 20) && b.height <= 67 + d) ||
                            (b.height >= std::max(102 - d, 20) && b.height <= 102 + d);
        EXPECT_TRUE(inBand) << b.height;
    }
    EXPECT_TRUE(sawLeft);
    EXPECT_TRUE(sawRight);
}

// The rows fit 30 x (belt + 1) balls, a smallest gap of 140 - 10 x belt and d = 34 - 2 x belt. The
// higher belt sits once in each slot.
INSTANTIATE_TEST_SUITE_P(Belts, BallSetupTest,
                         ::testing::Values(BallBeltCase{0, 0, 30, 140, 160, 34},
                                           BallBeltCase{3, 1, 120, 110, 130, 28},
                                           BallBeltCase{2, 7, 240, 70, 90, 20}));

struct BombBeltCase {
    int belt;
    size_t count;
    double fuse;
    double xMin, xMax;
    double spacingMin, spacingMax;
};

class BombSetupTest : public BonusTest, public ::testing::WithParamInterface<BombBeltCase> {};

TEST_P(BombSetupTest, CountFusePlacesAndSpawnTimes) {
    const BombBeltCase c = GetParam();
    gMatch.bonusKind = BonusBombs;
    gMatch.belts[0] = 0;
    gMatch.belts[1] = c.belt;
    seedRandom(11);
    setupBonusRound();
    ASSERT_EQ(gMatch.bombs.size(), c.count);
    EXPECT_TRUE(gMatch.balls.empty());
    EXPECT_DOUBLE_EQ(gMatch.bombs[0].delay, 0.1);
    for (size_t i = 0; i < gMatch.bombs.size(); ++i) {
        const Bomb& b = gMatch.bombs[i];
        EXPECT_DOUBLE_EQ(b.fuse, c.fuse);
        EXPECT_GE(b.x, c.xMin);
        EXPECT_LE(b.x, c.xMax);
        EXPECT_EQ(b.y, 340);
        EXPECT_EQ(b.vx, 0);
        EXPECT_FALSE(b.kicked);
        if (i > 0) {
            // Delays count from the start of the round, so the spacing is a difference; the slack
            // absorbs rounding where belt 7 allows exactly 3 s.
            EXPECT_GE(b.delay - gMatch.bombs[i - 1].delay, c.spacingMin - 1e-9);
            EXPECT_LE(b.delay - gMatch.bombs[i - 1].delay, c.spacingMax + 1e-9);
        }
    }
}

// The middle row is 4/7 of the way from belt 7 back to belt 0: a fuse of about 3.71 s, places from
// 127.1 to 512.9 and spacings of 3.57 to 4.71 s.
INSTANTIATE_TEST_SUITE_P(Belts, BombSetupTest,
                         ::testing::Values(BombBeltCase{0, 5, 5.0, 170, 470, 4.0, 6.0},
                                           BombBeltCase{3, 6, 2 + 3 * (4.0 / 7), 170 - 300.0 / 7,
                                                        470 + 300.0 / 7, 3 + 4.0 / 7, 3 + 12.0 / 7},
                                           BombBeltCase{7, 8, 2.0, 70, 570, 3.0, 3.0}));

TEST_F(BonusTest, SetupEmptiesEveryListAndANormalBoutStaysEmpty) {
    gMatch.bonusKind = BonusBalls;
    gMatch.sparks.push_back(Spark{});
    gMatch.bombs.push_back(Bomb{});
    setupBonusRound();
    EXPECT_TRUE(gMatch.sparks.empty());
    EXPECT_TRUE(gMatch.bombs.empty());
    gMatch.bonusKind = BonusNone;
    // The balls of the first setup are still listed here, so this call has to remove them.
    setupBonusRound();
    EXPECT_TRUE(gMatch.balls.empty());
}

TEST_F(BonusTest, BeltsOutsideTheTableAreTakenAsTheNearestBelt) {
    gMatch.bonusKind = BonusBalls;
    gMatch.belts[0] = 40;  // would give negative band widths and a huge count
    setupBonusRound();
    EXPECT_EQ(gMatch.balls.size(), 240u);
    // Both slots are set because the higher belt counts: one left at 0 or above would hide the
    // negative one.
    gMatch.belts[0] = gMatch.belts[1] = -3;
    setupBonusRound();
    EXPECT_EQ(gMatch.balls.size(), 30u);
}

}  // namespace
