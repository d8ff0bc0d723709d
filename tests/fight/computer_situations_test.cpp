// The computer opponent's situations: corners, turning round, approach, position, keeping, timers.
#include "platform/random.h"
#include "support/fight/computer_fixture.h"

#include <vector>

namespace {

// A computer within 20 px of a wall, facing it, with the opponent in reach behind: backflip away.
TEST_F(ComputerTest, CorneredComputerBackflipsOut) {
    struct CornerCase {
        double x;
        bool right;
        double opponentX;
        bool flips;
    };
    const std::vector<CornerCase> cases = {
        {570, true, 500, true},
        {70, false, 140, true},
        {570, true, 400, false},  // opponent out of reach
        {555, true, 500, false},  // 25 px from the wall
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.x);
        auto k = makeComputer(c.x, c.right), other = makeFighter(c.opponentX, !c.right);
        k->tuning.ignoreAttackChance = 2;  // no attack in the way
        k->holdStill = true;               // nor a step to its place (which would add a direction)
        updateComputerOpponent(*k, *other, 0);
        const int flip = bit(c.right ? InputLeft : InputRight) | bit(InputFire);
        EXPECT_EQ(wishes(*k) == flip, c.flips) << wishes(*k);
        if (c.flips) {
            k->update(1.0 / 60, 0, *other);
            EXPECT_EQ(k->move, MoveBackflip);
        }
    }
}

TEST_F(ComputerTest, Approach) {
    struct ApproachCase {
        double x, opponentX;
        bool right, holdBack, opponentDisabled;
        int expected;
    };
    const std::vector<ApproachCase> cases = {
        {430, 100, false, false, false, 1 << InputLeft},
        {100, 430, true, false, false, 1 << InputRight},
        {430, 100, false, true, false, 0},
        {410, 400, false, false, true, 1 << InputRight},  // too close: steps out
        {390, 400, true, false, true, 1 << InputLeft},
        {450, 400, false, false, true, 0},  // in reach of a disabled opponent: waits
    };
    for (const ApproachCase& c : cases) {
        SCOPED_TRACE(c.x);
        auto k = makeComputer(c.x, c.right), other = makeFighter(c.opponentX, !c.right);
        k->holdBack = c.holdBack;
        k->tuning.ignoreAttackChance = -1;  // it would attack if it could
        if (c.opponentDisabled) other->hitCooldown = 0.5;
        updateComputerOpponent(*k, *other, 0);
        EXPECT_EQ(wishes(*k), c.expected);
        EXPECT_FALSE(k->attacking);
    }
}

// An attack out of 1.5 far reaches is no threat yet: the computer closes in.
TEST_F(ComputerTest, DistantAttackIsApproached) {
    auto k = makeComputer(450, false), other = makeFighter(250);
    other->enterMove(MoveJumpKick, MoveStand);
    updateComputerOpponent(*k, *other, 0);
    EXPECT_EQ(wishes(*k), bit(InputLeft));
}

// Without an attack to make, the computer walks to its place between near and far reach on its side.
TEST_F(ComputerTest, Position) {
    struct PlaceCase {
        double x;
        bool sideFlag;
        double fraction;
        bool holdStill;
        int expected;
    };
    // Opponent at 300: places 320 (right side, fraction 0), 430 (right, 1), 280 (left, 0).
    const std::vector<PlaceCase> cases = {
        {400, false, 0.0, false, 1 << InputLeft},
        {400, false, 1.0, false, 1 << InputRight},
        {325, false, 0.0, false, 0},
        {400, true, 0.0, false, 1 << InputLeft},
        {400, false, 0.0, true, 0},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.x);
        auto k = makeComputer(c.x, false), other = makeFighter(300);
        k->sideFlag = c.sideFlag;
        k->distanceFraction = c.fraction;
        k->holdStill = c.holdStill;
        k->tuning.ignoreAttackChance = 2;
        updateComputerOpponent(*k, *other, 0);
        EXPECT_EQ(wishes(*k), c.expected);
    }
}

// Close to an attack it does not walk backward while positioning (that would be a block).
TEST_F(ComputerTest, PositionDoesNotBackAwayFromAnAttack) {
    auto k = makeComputer(400, false), other = makeFighter(300);
    other->enterMove(MoveKickLow2, MoveStand);
    k->distanceFraction = 1.0;  // wants to stand at 430
    k->tuning.ignoreDefenceChance = 2;
    updateComputerOpponent(*k, *other, 0);
    EXPECT_EQ(wishes(*k), 0);
    k->facingRight = true;  // now the step to the right is forward
    updateComputerOpponent(*k, *other, 0);
    EXPECT_EQ(wishes(*k), bit(InputRight));
}

// A started attack or guard is carried on; a block only while the opponent's attack is the same one.
TEST_F(ComputerTest, KeepsItsMove) {
    auto k = makeComputer(430, false), other = makeFighter(380);
    k->tuning.ignoreAttackChance = k->tuning.ignoreDefenceChance = 2;  // it would choose nothing new
    k->enterMove(MoveKickMid, MoveStand);
    k->attacking = true;
    updateComputerOpponent(*k, *other, 0);
    EXPECT_EQ(wishes(*k), bit(InputLeft) | bit(InputFire));
    EXPECT_TRUE(k->attacking);

    other->enterMove(MoveKickMid, MoveStand);
    k->enterMove(MoveBlock, MoveStand);
    k->attacking = false;
    k->guarding = true;
    k->opponentAttacksSeen = other->attacksDone;
    updateComputerOpponent(*k, *other, 0);
    EXPECT_EQ(wishes(*k), bit(InputRight));
    ++other->attacksDone;  // a new attack: the old block is not kept
    updateComputerOpponent(*k, *other, 0);
    EXPECT_EQ(wishes(*k), 0);

    k->enterMove(MoveKickLow2, MoveStand);  // a guard that is not a block is kept whatever
    updateComputerOpponent(*k, *other, 0);
    EXPECT_EQ(wishes(*k), bit(InputDown));
    EXPECT_EQ(k->opponentAttacksSeen, other->attacksDone);
}

// The side and turn timers expire in the opponent step: a new side, a chance to strike backwards.
TEST_F(ComputerTest, SideAndTurnTimers) {
    seedRandom(3);
    auto k = makeComputer(430, true), other = makeFighter(380);  // facing away
    k->tuning.ignoreAttackChance = 2;
    const bool side = k->sideFlag;
    k->sideTimer = 0;
    updateComputerOpponent(*k, *other, 0);
    EXPECT_NE(k->sideFlag, side);
    EXPECT_GE(k->sideTimer, k->tuning.sideMin);
    EXPECT_LE(k->sideTimer, k->tuning.sideMax);
    const int backwards = wishes(*k);
    EXPECT_FALSE(backwards & (bit(InputUpLeft) | bit(InputDown) | bit(InputDownLeft)));  // turn timer running

    const std::vector<int> strikes = {bit(InputUpLeft), bit(InputDown) | bit(InputFire),
                                      bit(InputDownLeft) | bit(InputFire)};
    std::vector<int> seen;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        seedRandom(seed);
        k->turnTimer = 0;
        k->move = MoveStand;
        updateComputerOpponent(*k, *other, 0);
        EXPECT_GE(k->turnTimer, k->tuning.turnMin);
        EXPECT_LE(k->turnTimer, k->tuning.turnMax);
        EXPECT_NE(std::find(strikes.begin(), strikes.end(), wishes(*k)), strikes.end()) << wishes(*k);
        seen.push_back(wishes(*k));
    }
    for (int s : strikes) EXPECT_NE(std::find(seen.begin(), seen.end(), s), seen.end()) << s;

    // The wish starts the turn with the strike queued behind it.
    seedRandom(5);
    k->turnTimer = 0;
    k->move = MoveStand;
    decideAndAct(*k, *other);
    EXPECT_EQ(k->move, MoveTurn);
    EXPECT_TRUE(k->nextMove == MovePunchMid || k->nextMove == MoveKickLow2 || k->nextMove == MoveKickHigh);

    // While turning it does not start another backwards strike; the timer is still used up.
    k->turnTimer = 0;
    updateComputerOpponent(*k, *other, 0);
    EXPECT_GT(k->turnTimer, 0);
    EXPECT_EQ(std::find(strikes.begin(), strikes.end(), wishes(*k)), strikes.end());
}

// The update counts the computer's own timers; toggles and redraws stay within the belt's ranges.
TEST_F(ComputerTest, UpdateCountsTheTimers) {
    seedRandom(9);
    auto k = makeComputer(430, false), other = makeFighter(220);
    k->holdStillTimer = 0.01;
    k->holdBackTimer = 0.5;
    k->distanceTimer = 0.01;
    k->attackPauseLeft = 0.01;
    k->sideTimer = k->turnTimer = 0.01;
    const bool still = k->holdStill, back = k->holdBack;
    k->update(0.02, 0, *other);
    EXPECT_NE(k->holdStill, still);
    EXPECT_EQ(k->holdBack, back);
    EXPECT_NEAR(k->holdBackTimer, 0.48, 1e-12);
    EXPECT_GE(k->holdStillTimer, k->tuning.holdStillMin);
    EXPECT_LE(k->holdStillTimer, k->tuning.holdStillMax);
    EXPECT_GE(k->distanceTimer, k->tuning.distanceMin);
    EXPECT_LE(k->distanceTimer, k->tuning.distanceMax);
    EXPECT_EQ(k->attackPauseLeft, 0);
    EXPECT_EQ(k->sideTimer, 0);  // left for the opponent step
    EXPECT_EQ(k->turnTimer, 0);
}

TEST_F(ComputerTest, BonusRoundLeavesTheWishesAlone) {
    auto k = makeComputer(430, false), other = makeFighter(380);
    k->bonusKind = BonusBombs;
    k->aiInput[InputUp] = true;
    const double side = k->sideTimer = 0;
    updateComputerOpponent(*k, *other, 0);
    EXPECT_EQ(wishes(*k), bit(InputUp));
    EXPECT_EQ(k->sideTimer, side);
}

}  // namespace
