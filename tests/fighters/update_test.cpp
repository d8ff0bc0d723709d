// The fighter update: timers, move clock, motion curves, moment sounds, end of a move.
#include "support/fighter_fixture.h"

#include "platform/random.h"

namespace {
// Runs updates of dt until the time has passed.
void run(Karateka& k, Karateka& other, double seconds, double dt = 1.0 / 60) {
    // The small margin absorbs rounding in the summed steps, which could otherwise add one more
    // update. Times that are no multiple of dt are rounded up: 0.31 s takes 19 steps of 1/60 s.
    for (double t = 0; t < seconds - 1e-9; t += dt) k.update(dt, 0, other);
}
}  // namespace

using UpdateTest = FighterTest;

TEST_F(UpdateTest, JumpKickStopsAtTheWallAndLands) {
    auto k = makeFighter(560), other = makeFighter(200);
    k->enterMove(MoveJumpKick, MoveStand);
    k->update(0.3, 0, *other);     // half of the 0.6 s move
    EXPECT_NEAR(k->x, 580, 1e-9);  // 560 + 50 clamped
    // The shortened 3.1415 has to match the value in the motion curve. With a more exact pi the
    // result would differ by about 4e-8, more than the tolerance allows.
    EXPECT_NEAR(k->y, 360 - 40 * std::sin(0.5 * 3.1415), 1e-9);
    run(*k, *other, 0.31);
    // The landing must set y outright. The curve's own end, 40 * sin(3.1415), would leave the
    // fighter about 0.004 above the ground and fail the exact comparison.
    EXPECT_EQ(k->move, MoveStand);
    EXPECT_EQ(k->x, 580);
    EXPECT_EQ(k->y, 360);
    EXPECT_EQ(k->attacksDone, 1);
}

// Each case reaches its time in a single update, so the position must follow from the progress
// through the move. The jump kick covers 100 pixels in 0.6 s: at 0.15 s it is a quarter through,
// and facing left it stands at 300 - 25 = 275. The backflip travels 200 pixels against the facing.
TEST_F(UpdateTest, MotionCurvesAtChosenTimes) {
    struct Case {
        int move;
        bool right;
        double time;
        double x, y;
    };
    const Case cases[] = {
        {MoveDoubleKick, true, 0.25, 300, 360 - std::sin(0.5 * 3.1415) * 90},  // the peak, about 270
        {MoveDoubleKick, true, 0.125, 300, 360 - std::sin(0.25 * 3.1415) * 90},
        {MoveJumpKick, false, 0.15, 275, 360 - std::sin(0.25 * 3.1415) * 40},
        {MoveBackflip, true, 0.45, 200, 360},               // half of 0.9 s: 100 back
        {MoveBackflip, false, 0.9, 500, 360},               // ends at progress 1
        {MoveKoLeft, true, 2.0 / 11, 300, 300 + 60 * 0.5},  // half the fall from 300
        {MoveHit, true, 2.0, 300, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        auto k = makeFighter(300, c.right), other = makeFighter(100);
        k->y = k->move == MoveStand ? 360 : 360;
        // The height is set before enterMove because the fall is measured from where the move
        // began.
        if (c.move == MoveKoLeft) k->y = 300;
        k->enterMove(c.move, MoveStand);
        // 100 s outlasts the longest step here, 2 s, so the fighter does not start getting up
        // within it.
        if (c.move == MoveKoLeft || c.move == MoveHit) k->downTime = 100;
        k->update(c.time, 0, *other);
        EXPECT_NEAR(k->x, c.x, 1e-9);
        EXPECT_NEAR(k->y, c.y, 1e-6);
    }
}

// The second argument of enterMove is the move that follows. The step from 0.45 to 0.55 passes the
// end, so the kick starts at time 0 and the surplus 0.05 s is dropped, while nextMove falls back
// to standing.
TEST_F(UpdateTest, ALongFrameEndsTheMoveAtItsEndPoint) {
    auto k = makeFighter(300), other = makeFighter(100);
    k->enterMove(MoveDoubleKick, MoveKickMid);
    k->update(0.45, 0, *other);
    EXPECT_EQ(k->move, MoveDoubleKick);
    k->update(0.1, 0, *other);  // the end at 0.5 lies inside this step
    EXPECT_EQ(k->move, MoveKickMid);
    EXPECT_EQ(k->prevMove, MoveDoubleKick);
    EXPECT_EQ(k->nextMove, MoveStand);
    EXPECT_EQ(k->y, 360);
    EXPECT_EQ(k->animTime, 0);
}

// The slide runs at 200 pixels per second, so 0.2 s uses up 40 of the 70. The remaining 30 are
// still counted down at the wall, 20 and then 10, although x no longer changes.
TEST_F(UpdateTest, KnockbackSlidesAndStopsAtTheWall) {
    auto k = makeFighter(100), other = makeFighter(400);
    k->knockbackLeft = 70;
    k->knockbackDir = -1;
    k->update(0.2, 0, *other);
    EXPECT_NEAR(k->x, 60, 1e-9);  // 40 pixels to the wall
    EXPECT_NEAR(k->knockbackLeft, 30, 1e-9);
    k->update(0.1, 0, *other);
    k->update(0.1, 0, *other);
    EXPECT_EQ(k->knockbackLeft, 0);
    EXPECT_EQ(k->x, 60);
}

TEST_F(UpdateTest, HitFighterGetsUpThroughRecoverAndStands) {
    auto k = makeFighter(300), other = makeFighter(100);
    k->enterMove(MoveHit, MoveStand);
    k->downTime = 1.0;
    run(*k, *other, 0.95);
    EXPECT_EQ(k->move, MoveHit);
    run(*k, *other, 0.06);
    EXPECT_EQ(k->move, MoveRecover);
    EXPECT_EQ(k->downTime, 0);
    run(*k, *other, 0.25);  // two frames at 10 fps
    EXPECT_EQ(k->move, MoveStand);

    // Only MoveKoRight gets up through its own move. A standing start with downTime set stands for
    // the remaining cases and takes MoveGetUpLeft.
    for (int from : {MoveKoLeft, MoveKoRight, MoveStand}) {
        k->enterMove(from, MoveStand);
        k->downTime = 0.01;
        k->update(0.02, 0, *other);
        EXPECT_EQ(k->move, from == MoveKoRight ? MoveGetUpRight : MoveGetUpLeft);
    }
}

TEST_F(UpdateTest, TurnThenStrikeFacesTheOtherWay) {
    auto k = makeFighter(300), other = makeFighter(100);
    k->enterMove(MoveTurn, MoveKickHigh);
    // The extra 0.02 s is longer than one step of 1/60 s, which makes sure the end of the move is
    // crossed.
    run(*k, *other, 3.0 / 14 + 0.02);
    EXPECT_EQ(k->move, MoveKickHigh);
    EXPECT_FALSE(k->facingRight);
    run(*k, *other, 5.0 / 8 + 0.02);
    EXPECT_EQ(k->move, MoveStand);
    EXPECT_FALSE(k->facingRight);
    EXPECT_EQ(k->attacksDone, 1);  // the turn is no attack
}

TEST_F(UpdateTest, BowsOpenHoldAndCloseTheBout) {
    auto k = makeFighter(300), other = makeFighter(100);
    k->openingBowStarted = k->openingBowDone = false;
    k->update(0.01, 0, *other);
    EXPECT_TRUE(k->openingBowStarted);
    EXPECT_EQ(k->move, MoveBow);
    run(*k, *other, 4.0 / 3 + 0.02);
    EXPECT_TRUE(k->openingBowDone);
    EXPECT_EQ(k->move, MoveStand);

    // The closing bow: held for a second at its first frame, then played; then nothing moves.
    k->prevMove = k->move;
    k->move = k->nextMove = MoveBow;
    k->animTime = k->prevAnimTime = 0;
    k->bowHoldTime = 1.0;
    k->closingBowStarted = true;
    run(*k, *other, 0.9);
    EXPECT_EQ(k->animTime, 0);
    // This is the last 0.1 s of the hold, the bow's 4/3 s and a little to spare.
    run(*k, *other, 0.1 + 4.0 / 3 + 0.05);
    EXPECT_TRUE(k->closingBowDone);
    EXPECT_EQ(k->move, MoveBow);
    // Once the closing bow is done, update leaves even a pending knockback alone.
    k->knockbackLeft = 50;
    k->update(0.1, 0, *other);
    EXPECT_EQ(k->knockbackLeft, 50);
}

// The timers stand still for a computer fighter in a bonus round and for an inactive one. The last
// part lifts both conditions and sees them run, which shows that the earlier checks did not pass
// merely because nothing ever counts down.
TEST_F(UpdateTest, InactiveOrBonusComputerFightersDoNothing) {
    auto k = makeFighter(300, true, 1, true), other = makeFighter(100);
    k->bonusKind = BonusBombs;
    k->hitCooldown = 0.5;
    k->distanceTimer = 0.5;
    k->update(0.1, 0, *other);
    EXPECT_EQ(k->hitCooldown, 0.5);
    EXPECT_EQ(k->distanceTimer, 0.5);
    k->bonusKind = BonusNone;
    k->active = false;
    k->update(0.1, 0, *other);
    EXPECT_EQ(k->hitCooldown, 0.5);
    k->active = true;
    k->update(0.1, 0, *other);
    EXPECT_NEAR(k->hitCooldown, 0.4, 1e-12);
    EXPECT_NEAR(k->distanceTimer, 0.4, 1e-12);
}

TEST_F(UpdateTest, ComputerAttackEndsWithAPause) {
    auto k = makeFighter(300, true, 1, true), other = makeFighter(100);
    k->enterMove(MovePunchLow, MoveStand);
    k->attacking = k->guarding = true;
    k->update(0.5, 0, *other);
    EXPECT_EQ(k->move, MoveStand);
    // The pause starts at its full length, and the part of the step left after the punch is not
    // taken off.
    EXPECT_EQ(k->attackPauseLeft, k->tuning.attackPause);
    EXPECT_FALSE(k->attacking || k->guarding);
    EXPECT_EQ(k->distanceTimer, 0);
}

using MomentSounds = MixerTest;

TEST_F(MomentSounds, SwingSoundOnceAtSixTenths) {
    for (unsigned seed : {1u, 17u, 23u, 1000u}) {
        SCOPED_TRACE(seed);
        auto k = makeFighter(300), other = makeFighter(100);
        k->enterMove(MoveKickMid, MoveStand);  // 4 frames at 7 fps
        seedRandom(seed);
        // The expected sound is drawn in the same order as in update: first the one-in-twenty
        // shout, then the index. Seeding again afterwards lets update meet the same numbers. The
        // fighters are made before seeding because construction draws numbers too.
        const bool shout = randomInt() % 20 == 0;
        Mix_Chunk* expected =
            shout ? gFighterSounds.hah[randomInt() % 3] : gFighterSounds.whoosh[randomInt() % 6];
        seedRandom(seed);
        const double duration = 4.0 / 7;
        // The steps end at 59, 61 and 71 percent, so only the second crosses the mark.
        k->update(duration * 0.59, 0, *other);
        EXPECT_TRUE(takePlaying().empty());
        k->update(duration * 0.02, 0, *other);
        EXPECT_EQ(takePlaying(), std::multiset<Mix_Chunk*>{expected});
        k->update(duration * 0.1, 0, *other);
        EXPECT_TRUE(takePlaying().empty());
    }
}

TEST_F(MomentSounds, LandingJumpEndAndNoSwingForTheDoubleKick) {
    auto k = makeFighter(300), other = makeFighter(100);
    k->enterMove(MoveKoRight, MoveStand);
    k->downTime = 100;
    seedRandom(3);
    Mix_Chunk* ground = gFighterSounds.hitGround[randomInt() % 2];
    seedRandom(3);
    k->update(0.2, 0, *other);  // one step from 0 to 55 %: nothing
    EXPECT_TRUE(takePlaying().empty());
    k->update(0.1, 0, *other);  // across 70 %
    EXPECT_EQ(takePlaying(), std::multiset<Mix_Chunk*>{ground});

    k->enterMove(MoveDoubleKick, MoveStand);
    // At 0.35 s the 0.5 s kick is already past six tenths, where another kick would have made its
    // swing sound.
    k->update(0.35, 0, *other);
    EXPECT_TRUE(takePlaying().empty());
    k->update(0.2, 0, *other);
    EXPECT_EQ(takePlaying(), std::multiset<Mix_Chunk*>{gFighterSounds.endJump});
}

TEST_F(MomentSounds, KnockDownPlaysWindThenKoOrAReaction) {
    for (unsigned seed = 1; seed < 40; ++seed) {
        seedRandom(seed);
        const bool ko = randomInt() % 10 == 0;
        Mix_Chunk* second = ko ? gFighterSounds.ko : gFighterSounds.hitReact[randomInt() % 9];
        // Comparing the next number as well proves that knockDown draws exactly as many as
        // predicted: one for the ko sound, two for a reaction.
        const int after = randomInt();
        auto k = makeFighter(300);  // construction draws the computer's start values
        seedRandom(seed);
        k->knockDown({320, 300}, 0);
        EXPECT_EQ(takePlaying(), (std::multiset<Mix_Chunk*>{gFighterSounds.fallWind, second})) << seed;
        EXPECT_EQ(randomInt(), after) << seed;
    }
}
