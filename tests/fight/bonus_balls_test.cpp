// The ball round: hops, floor bounces and their volume, shields, bodies and the end of the round.
#include "fight/match_world.h"
#include "support/fight/bonus_fixture.h"

#include <cmath>

namespace {

class BallRoundTest : public BonusTest {
protected:
    void SetUp() override {
        BonusTest::SetUp();
        gMatch.bonusKind = BonusBalls;
        gFightResources.ballPick[0] = makePickSurface(30, 30, {0, 0, 30, 30}, RED_COLOUR);
    }
    static Ball& addBall(double x, int dir, int height) {
        Ball b;
        b.x = x;
        b.dir = dir;
        b.height = height;
        gMatch.balls.push_back(b);
        return gMatch.balls.back();
    }
};

TEST_F(BallRoundTest, BallHopsAlongItsCurve) {
    placeFighter(0, 100, MoveShieldMid);
    addBall(400, 1, 50);
    const double quarter = 50.0 / 80 / 2 * 3.1415 / M_PI;  // a quarter turn of the curve
    updateBonusRound(0, quarter);
    EXPECT_NEAR(gMatch.balls[0].x, 400 + 100 * quarter, 1e-9);
    EXPECT_NEAR(gMatch.balls[0].y, 360 - 50 * std::fabs(std::sin(quarter / 50 * 80 * 3.1415)), 1e-9);
    EXPECT_NEAR(gMatch.balls[0].y, 310, 1e-6);
    // A height below 5 hops with the period of 5.
    Ball& low = addBall(300, -1, 2);
    low.t = 0;
    updateBonusRound(0, 0.01);
    EXPECT_NEAR(gMatch.balls[1].y, 360 - 2 * std::fabs(std::sin(0.01 / 5 * 80 * 3.1415)), 1e-9);
}

struct BounceCase {
    double x;       // where the ball lands
    double volume;  // gSoundVolume
    int expected;   // the channel's mixer volume
};

class BounceVolumeTest : public BallRoundTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceVolumeTest, LandingPlaysABounceQuieterAtTheEdges) {
    if (!mixerOpen) GTEST_SKIP() << "no mixer";
    const BounceCase c = GetParam();
    gSoundVolume = c.volume;
    placeFighter(0, 100, MoveShieldMid);
    Ball& b = addBall(c.x, 1, 40);
    b.t = 40.0 / 80 - 0.001;  // just before the end of a hop
    b.y = 350;
    updateBonusRound(0, 0.002);
    ASSERT_GE(gMatch.balls[0].y, 356);
    int channel = -1;
    for (int ch = 0; ch < 16; ++ch)
        if (Mix_Playing(ch)) channel = ch;
    ASSERT_GE(channel, 0);
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    EXPECT_TRUE(chunk == gFightResources.ballBounce[0] || chunk == gFightResources.ballBounce[1] ||
                chunk == gFightResources.ballBounce[2]);
    EXPECT_NEAR(Mix_Volume(channel, -1), c.expected, 1);  // the ball moved on a little before landing
}

INSTANTIATE_TEST_SUITE_P(Places, BounceVolumeTest,
                         ::testing::Values(BounceCase{320, 1.0, 128}, BounceCase{520, 0.5, 32},
                                           BounceCase{-40, 1.0, 12},
                                           BounceCase{320, 1e12, 128},  // a wild stored volume saturates
                                           BounceCase{320, -0.5, 0}));  // a negative one is silence

TEST_F(BallRoundTest, BounceWithNothingPlayedLeavesEveryChannelAlone) {
    if (!mixerOpen) GTEST_SKIP() << "no mixer";
    for (int i = 0; i < 3; ++i) {
        Mix_FreeChunk(gFightResources.ballBounce[i]);
        gFightResources.ballBounce[i] = nullptr;
    }
    Mix_Volume(-1, 77);
    placeFighter(0, 100, MoveShieldMid);
    Ball& b = addBall(320, 1, 40);
    b.t = 40.0 / 80 - 0.001;
    b.y = 350;
    updateBonusRound(0, 0.002);
    for (int ch = 0; ch < 16; ++ch) EXPECT_EQ(Mix_Volume(ch, -1), 77) << ch;
}

TEST_F(BallRoundTest, NoBounceSoundOffScreen) {
    if (!mixerOpen) GTEST_SKIP() << "no mixer";
    placeFighter(0, 100, MoveShieldMid);
    Ball& b = addBall(-60, 1, 40);
    b.t = 40.0 / 80 - 0.001;
    b.y = 350;
    updateBonusRound(0, 0.002);
    EXPECT_TRUE(takePlaying().empty());
}

TEST_F(BallRoundTest, ShieldFendsOffOnceAndScoresFifty) {
    Karateka& k = placeFighter(0, 200, MoveShieldLow);
    const SDL_Rect shield = k.shieldRect();
    // A ball just short of the shield at the shield's height, coming from the right.
    Ball& b = addBall(shield.x + 4 + 15 + 0.5, -1, 30);
    b.t = 30.0 / 160 / 3.1415 * M_PI;  // top of the hop
    updateBonusRound(0, 0.01);
    ASSERT_EQ(gMatch.balls.size(), 1u);
    const Ball& after = gMatch.balls[0];
    EXPECT_TRUE(after.deflected);
    EXPECT_EQ(after.dir, 1);
    EXPECT_EQ(after.t, 0);
    EXPECT_EQ(after.height, static_cast<int>(360 - after.y));
    EXPECT_EQ(k.score, 50);
    if (mixerOpen) {
        EXPECT_EQ(takePlaying().count(gFightResources.bounce), 1u);
    }
    // Its way back starts at the top of a hop: the same height, then down.
    const double yBefore = after.y;
    updateBonusRound(0, 0.001);
    EXPECT_NEAR(gMatch.balls[0].y, yBefore, 1.0);
    run(0.3);
    EXPECT_EQ(k.score, 50);
    EXPECT_EQ(k.move, MoveShieldLow);
}

TEST_F(BallRoundTest, BothShieldsAreTriedUntilOneFendsOff) {
    Karateka& a = placeFighter(0, 200, MoveShieldMid);
    Karateka& c = placeFighter(1, 200, MoveShieldMid);
    Ball& b = addBall(a.shieldRect().x + 10, -1, 80);
    b.y = 360 - 67;
    b.t = 80.0 / 160 / 3.1415 * M_PI * 0.97;
    updateBonusRound(0, 0.001);
    ASSERT_TRUE(gMatch.balls[0].deflected);
    EXPECT_EQ(a.score + c.score, 50);
}

TEST_F(BallRoundTest, BallOnTheBodyFloorsTheShieldHolderAndEndsTheRound) {
    Karateka& k = placeFighter(0, 200, MoveShieldHigh);
    paintFighter(k, BLUE_COLOUR);
    // Low ball straight into the body, below the high shield.
    Ball& b = addBall(200, 1, 10);
    b.t = 0.01;
    updateBonusRound(0, 0.01);
    EXPECT_FALSE(gMatch.balls[0].deflected);
    EXPECT_TRUE(k.move == MoveKoLeft || k.move == MoveKoRight);
    EXPECT_EQ(k.downTime, 1000000.0);
    EXPECT_EQ(gMatch.bonusEndTimer, 0.0);
    updateBonusRound(0, 0.01);  // nobody holds a shield any more
    EXPECT_DOUBLE_EQ(gMatch.bonusEndTimer, 2.0);
    run(1.9, 0.1);
    EXPECT_FALSE(gMatch.bonusEndRequested);
    run(0.1, 0.1);
    EXPECT_TRUE(gMatch.bonusEndRequested);
    const double xAfter = gMatch.balls[0].x;
    updateBonusRound(0, 0.1);  // a decided round stands still
    EXPECT_EQ(gMatch.balls[0].x, xAfter);
}

TEST_F(BallRoundTest, WithoutThePickImageOfTheLookBallsPassThrough) {
    Karateka& k = placeFighter(0, 200, MoveShieldHigh);
    paintFighter(k, BLUE_COLOUR);
    Ball& b = addBall(200, 1, 10);
    b.t = 0.01;
    updateBonusRound(1, 0.01);  // the 16-bit ball pick image is missing
    EXPECT_EQ(k.move, MoveShieldHigh);
}

TEST_F(BallRoundTest, ComputerFightersTakeNoPart) {
    Karateka& cpu = placeFighter(1, 200, MoveShieldHigh, true, true);
    paintFighter(cpu, BLUE_COLOUR);
    placeFighter(0, 500, MoveShieldMid);
    Ball& b = addBall(200, 1, 10);
    b.t = 0.01;
    updateBonusRound(0, 0.01);
    EXPECT_EQ(cpu.move, MoveShieldHigh);
}

TEST_F(BallRoundTest, BallThatLeavesTheScreenTakesNoFurtherPart) {
    // A body waiting just past the right edge never meets the ball that left.
    Karateka& k = placeFighter(0, 700, MoveShieldHigh);
    paintFighter(k, BLUE_COLOUR);
    Ball& b = addBall(689.5, 1, 10);
    b.t = 0.01;
    Ball& back = addBall(100, -1, 40);
    back.deflected = true;
    updateBonusRound(0, 0.01);
    ASSERT_EQ(gMatch.balls.size(), 1u);
    EXPECT_TRUE(gMatch.balls[0].deflected);
    EXPECT_EQ(k.move, MoveShieldHigh);
    // What is left is fended off: the decision is made.
    EXPECT_DOUBLE_EQ(gMatch.bonusEndTimer, 2.0);
}

TEST_F(BallRoundTest, RoundIsDecidedWhenTheLastBallIsGone) {
    placeFighter(0, 100, MoveShieldMid);
    addBall(-49, -1, 40);
    updateBonusRound(0, 0.02);
    EXPECT_TRUE(gMatch.balls.empty());
    EXPECT_DOUBLE_EQ(gMatch.bonusEndTimer, 2.0);
}

TEST_F(BallRoundTest, AFullSetUpRoundRunsToItsEnd) {
    placeFighter(0, 320, MoveShieldMid);
    gMatch.belts[0] = 7;
    setupBonusRound();
    for (int frame = 0; frame < 60 * 400 && !gMatch.bonusEndRequested; ++frame) updateBonusRound(0, 1.0 / 60);
    EXPECT_TRUE(gMatch.bonusEndRequested);
}

}  // namespace
