// The move decision: fire tables for fresh and held fire, the table without fire, taps and freshness.
#include "support/fighters/control_fixture.h"

#include <vector>

namespace {

// Keys held on the first update from stand, and the move (and queued move) each facing gets.
struct DecisionCase {
    const char* name;
    std::vector<SDL_Scancode> keys;
    int rightMove, rightNext;
    int leftMove, leftNext;
};

class DecisionTest : public ControlTest {
protected:
    void holdKeys(const std::vector<SDL_Scancode>& codes) {
        keys.fill(0);
        for (SDL_Scancode code : codes) keys[code] = 1;
    }
    // Runs each case on a fresh standing fighter for both facings.
    void runCases(const std::vector<DecisionCase>& cases) {
        for (const DecisionCase& c : cases)
            for (bool right : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (right ? " facing right" : " facing left"));
                auto k = makeFighter(300, right), other = makeFighter(500, false, 1);
                holdKeys(c.keys);
                step(*k, *other);
                EXPECT_EQ(k->move, right ? c.rightMove : c.leftMove);
                EXPECT_EQ(k->nextMove, right ? c.rightNext : c.leftNext);
            }
    }
};

TEST_F(DecisionTest, FreshFireWithEachDirection) {
    // Straight keys also press the straight inputs of a diagonal: the order of the rows decides.
    runCases({
        {"up-right", {W, D, FIRE}, MoveHeadbutt, MoveStand, MoveKickMidHigh, MoveStand},
        {"up-left", {A, W, FIRE}, MoveKickMidHigh, MoveStand, MoveHeadbutt, MoveStand},
        {"down-right", {S, D, FIRE}, MoveKickHigh, MoveStand, MoveTurn, MoveKickHigh},
        {"down-left", {A, S, FIRE}, MoveTurn, MoveKickHigh, MoveKickHigh, MoveStand},
        {"up", {W, FIRE}, MoveJumpKick, MoveStand, MoveJumpKick, MoveStand},
        {"right", {D, FIRE}, MoveKickMid, MoveStand, MoveBackflip, MoveStand},
        {"down", {S, FIRE}, MoveTurn, MoveKickLow2, MoveTurn, MoveKickLow2},
        {"left", {A, FIRE}, MoveBackflip, MoveStand, MoveKickMid, MoveStand},
        {"fire alone", {FIRE}, MoveStand, MoveStand, MoveStand, MoveStand},
    });
}

TEST_F(DecisionTest, NoFireFirstUpdate) {
    runCases({
        {"up-left", {A, W}, MoveTurn, MovePunchMid, MovePunchMid, MoveStand},
        {"up-right", {W, D}, MovePunchMid, MoveStand, MoveTurn, MovePunchMid},
        {"down-left", {A, S}, MovePunchLow, MoveStand, MoveKickLow, MoveStand},
        {"down-right", {S, D}, MoveKickLow, MoveStand, MovePunchLow, MoveStand},
        {"left", {A}, MoveWalkBackward, MoveStand, MoveWalkForward, MoveStand},
        {"right", {D}, MoveWalkForward, MoveStand, MoveWalkBackward, MoveStand},
        {"down not yet a tap", {S}, MoveStand, MoveStand, MoveStand, MoveStand},
        {"up not yet a tap", {W}, MoveStand, MoveStand, MoveStand, MoveStand},
        {"nothing", {}, MoveStand, MoveStand, MoveStand, MoveStand},
    });
}

// Holding a straight direction starts its move on the update where it passes 0.07 s, and only then.
TEST_F(DecisionTest, StraightDirectionsStartOnTheTap) {
    struct TapCase {
        std::vector<SDL_Scancode> keys;
        int move;
    };
    const std::vector<TapCase> cases = {
        {{W}, MoveDoubleKick},
        {{S}, MoveKickLow2},
        {{W, FIRE}, MoveJumpKick},  // fire held since the first update: the held-fire table
        {{D, FIRE}, MoveKickMid},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.move);
        auto k = makeFighter(300), other = makeFighter(500, false, 1);
        holdKeys({FIRE});
        step(*k, *other);  // fire alone: stand, and fire is no longer fresh
        holdKeys(c.keys);
        for (int i = 0; i < 3; ++i) {
            step(*k, *other);  // 0.02, 0.04, 0.06 s: no tap yet
            EXPECT_EQ(k->move, MoveStand) << i;
        }
        step(*k, *other);  // 0.08 s
        EXPECT_EQ(k->move, c.move);
    }
}

// Without fire a diagonal is fresh only on its first update; a held one does nothing more.
TEST_F(DecisionTest, DiagonalsAreFreshOnce) {
    auto k = makeFighter(300), other = makeFighter(500, false, 1);
    hold({S, D});
    k->enterMove(MoveKickMid, MoveStand);  // busy: the press is recorded but not acted on
    step(*k, *other);
    k->enterMove(MoveStand, MoveStand);
    step(*k, *other);
    EXPECT_EQ(k->move, MoveWalkForward);  // right is still pressed: walks instead
}

TEST_F(DecisionTest, QuickUpRightBeatsTheDoubleKick) {
    auto k = makeFighter(300), other = makeFighter(500, false, 1);
    hold({W});
    step(*k, *other);
    step(*k, *other);
    hold({W, D});
    step(*k, *other);
    EXPECT_EQ(k->move, MovePunchMid);
}

TEST_F(DecisionTest, FirePressedOverAHeldDirectionActsAtOnce) {
    auto k = makeFighter(300), other = makeFighter(500, false, 1);
    hold({D});
    for (int i = 0; i < 10; ++i) step(*k, *other);
    EXPECT_EQ(k->move, MoveWalkForward);
    hold({D, FIRE});
    step(*k, *other);
    EXPECT_EQ(k->move, MoveKickMid);
}

// With fire held, a fresh diagonal acts at once; a diagonal held from before does not.
TEST_F(DecisionTest, HeldFireNeedsFreshDiagonals) {
    auto k = makeFighter(300), other = makeFighter(500, false, 1);
    hold({FIRE});
    step(*k, *other);
    hold({W, D, FIRE});
    step(*k, *other);
    EXPECT_EQ(k->move, MoveHeadbutt);

    auto held = makeFighter(300), other2 = makeFighter(500, false, 1);
    hold({W, D});
    held->enterMove(MoveKickLow, MoveStand);  // busy while the diagonal goes down
    step(*held, *other2);
    held->enterMove(MoveStand, MoveStand);
    hold({W, D, FIRE});
    step(*held, *other2);
    EXPECT_EQ(held->move, MoveHeadbutt);  // fresh fire: any pressed direction
    held->enterMove(MoveStand, MoveStand);
    step(*held, *other2);
    EXPECT_EQ(held->move, MoveStand);  // held fire, stale diagonal, straight keys not yet a tap
}

// The block holds only while the backward key is; the fire tables act from a block too.
TEST_F(DecisionTest, BlockLastsWhileBackwardIsHeld) {
    auto k = makeFighter(300), other = makeFighter(400, false, 1);
    other->enterMove(MoveKickMid, MoveStand);
    hold({A});
    step(*k, *other);
    EXPECT_EQ(k->move, MoveBlock);
    hold({});
    step(*k, *other);
    EXPECT_EQ(k->move, MoveStand);
    hold({A});
    step(*k, *other);
    hold({A, FIRE});
    step(*k, *other);
    EXPECT_EQ(k->move, MoveBackflip);
}

// The computer's wishes are fresh and tapped on every update; its fire is fresh only once.
TEST_F(DecisionTest, ComputerInputsCountAtOnce) {
    struct AiCase {
        std::vector<InputDirection> inputs;
        bool firePressedBefore;
        int move, next;
    };
    const std::vector<AiCase> cases = {
        {{InputUp}, false, MoveDoubleKick, MoveStand},
        {{InputDown}, false, MoveKickLow2, MoveStand},
        {{InputDown, InputFire}, false, MoveTurn, MoveKickLow2},
        {{InputDown, InputFire}, true, MoveTurn, MoveKickLow2},
        {{InputUpRight}, false, MoveTurn, MovePunchMid},
        {{InputLeft, InputFire}, true, MoveKickMid, MoveStand},
        {{InputFire}, true, MoveStand, MoveStand},
    };
    for (const AiCase& c : cases) {
        auto k = makeFighter(430, false, 1, true), other = makeFighter(220);
        k->attacking = k->guarding = true;
        for (InputDirection d : c.inputs) k->aiInput[d] = true;
        k->prevInput[InputUpRight] = true;  // a human's diagonal held from before would not count
        k->prevInput[InputFire] = c.firePressedBefore;
        step(*k, *other);
        EXPECT_EQ(k->move, c.move);
        EXPECT_EQ(k->nextMove, c.next);
        for (int d = 0; d < INPUT_COUNT; ++d) EXPECT_EQ(k->prevInput[d], k->aiInput[d]) << d;
        if (c.move == MoveStand) {
            EXPECT_FALSE(k->attacking || k->guarding);
        }
    }
}

// A busy fighter ignores the keys; they are still remembered, so they are not fresh afterwards.
TEST_F(DecisionTest, MovesPlayOnWhatever) {
    auto k = makeFighter(300), other = makeFighter(500, false, 1);
    k->enterMove(MoveJumpKick, MoveStand);
    hold({S, D, FIRE});
    step(*k, *other);
    EXPECT_EQ(k->move, MoveJumpKick);
    EXPECT_TRUE(k->prevInput[InputDownRight]);
    EXPECT_TRUE(k->prevInput[InputFire]);
}

}  // namespace
