// Walking, the automatic block, the walk sound, the walk back to the mark and the shield pose.
#include "support/fighters/control_fixture.h"

#include <vector>

namespace {

TEST_F(ControlTest, WalkingMovesAndRunsTheWalkClock) {
    auto k = makeFighter(300), other = makeFighter(500, false, 1);
    hold({D});
    for (int i = 0; i < 5; ++i) step(*k, *other);
    EXPECT_EQ(k->move, MoveWalkForward);
    EXPECT_NEAR(k->x, 300 + 5 * 150 * DT, 1e-9);
    EXPECT_NEAR(k->animTime, 5 * DT, 1e-9);
    EXPECT_EQ(k->startX, k->x);
    hold({A});
    step(*k, *other);
    EXPECT_EQ(k->move, MoveWalkBackward);
    EXPECT_NEAR(k->x, 300 + 4 * 150 * DT, 1e-9);
    hold({});
    step(*k, *other);
    EXPECT_EQ(k->move, MoveStand);
}

// Against a wall the figure keeps the walk but stands still, animation included.
TEST_F(ControlTest, WallsStopTheWalkAndItsAnimation) {
    struct WallCase {
        double x;
        SDL_Scancode key;
        double wall;
    };
    for (const WallCase& c : {WallCase{62, A, MIN_X}, WallCase{578, D, MAX_X}}) {
        auto k = makeFighter(c.x), other = makeFighter(300, false, 1);
        hold({c.key});
        step(*k, *other);
        EXPECT_EQ(k->x, c.wall);
        EXPECT_EQ(k->animTime, 0);
        step(*k, *other);
        EXPECT_EQ(k->x, c.wall);
        EXPECT_EQ(k->animTime, 0);
        EXPECT_TRUE(k->move == MoveWalkForward || k->move == MoveWalkBackward);
    }
}

// Walking backward from an attack within 1.5 far reaches (195 px) blocks in place.
TEST_F(ControlTest, AutomaticBlock) {
    struct BlockCase {
        double gap;
        int opponentMove;
        SDL_Scancode key;
        int expected;
    };
    const std::vector<BlockCase> cases = {
        {195, MoveKickMid, A, MoveBlock},       {196, MoveKickMid, A, MoveWalkBackward},
        {100, MoveStand, A, MoveWalkBackward},  {100, MoveTurn, A, MoveWalkBackward},  // no attack zone
        {100, MoveKickMid, D, MoveWalkForward},  // towards the attack: no block
        {100, MoveDoubleKick, A, MoveBlock},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.gap);
        auto k = makeFighter(300), other = makeFighter(300 + c.gap, false, 1);
        other->enterMove(c.opponentMove, MoveStand);
        hold({c.key});
        step(*k, *other);
        EXPECT_EQ(k->move, c.expected);
        if (c.expected == MoveBlock) {
            EXPECT_EQ(k->x, 300);
        }
    }
}

// Once the attack is over, the held key walks on.
TEST_F(ControlTest, BlockTurnsBackIntoAWalk) {
    auto k = makeFighter(300), other = makeFighter(400, false, 1);
    other->enterMove(MoveKickMid, MoveStand);
    hold({A});
    step(*k, *other);
    step(*k, *other);
    EXPECT_EQ(k->move, MoveBlock);
    other->enterMove(MoveStand, MoveStand);
    step(*k, *other);
    EXPECT_EQ(k->move, MoveWalkBackward);
    EXPECT_LT(k->x, 300);
}

TEST_F(ControlSoundTest, WalkSoundLoopsWhileWalkingAndStopsAfter) {
    auto k = makeFighter(300), other = makeFighter(500, false, 1);
    hold({D});
    step(*k, *other);
    ASSERT_NE(k->walkChannel, -1);
    const int channel = k->walkChannel;
    EXPECT_EQ(Mix_GetChunk(channel), gFighterSounds.walk);
    for (int i = 0; i < 5; ++i) step(*k, *other);
    EXPECT_EQ(k->walkChannel, channel);  // one loop, not restarted
    hold({});
    step(*k, *other);  // enters stand
    step(*k, *other);  // the update silences the loop
    EXPECT_EQ(k->walkChannel, -1);
    EXPECT_FALSE(Mix_Playing(channel));

    // Blocking does not start it.
    other->enterMove(MoveKickMid, MoveStand);
    other->x = 400;
    hold({A});
    step(*k, *other);
    EXPECT_EQ(k->move, MoveBlock);
    EXPECT_EQ(k->walkChannel, -1);
    EXPECT_TRUE(takePlaying().empty());
}

// The jump shout comes with the held-fire jump kick and the double kick, not the fresh jump kick.
TEST_F(ControlSoundTest, JumpShout) {
    struct ShoutCase {
        bool fireFirst;
        std::vector<SDL_Scancode> keys;
        int move;
        bool shout;
    };
    const std::vector<ShoutCase> cases = {
        {false, {W, FIRE}, MoveJumpKick, false},
        {true, {W, FIRE}, MoveJumpKick, true},
        {false, {W}, MoveDoubleKick, true},
    };
    for (const ShoutCase& c : cases) {
        SCOPED_TRACE(c.move);
        auto k = makeFighter(300), other = makeFighter(500, false, 1);
        if (c.fireFirst) {
            hold({FIRE});
            step(*k, *other);
        }
        keys.fill(0);
        for (SDL_Scancode code : c.keys) keys[code] = 1;
        takePlaying();
        for (int i = 0; i < 8 && k->move == MoveStand; ++i) step(*k, *other);
        EXPECT_EQ(k->move, c.move);
        EXPECT_EQ(takePlaying().count(gFighterSounds.jump), c.shout ? 1u : 0u);
    }
}

// After the bout each fighter walks to its mark, turns to face the other side and is marked there.
TEST_F(ControlTest, WalkBackToTheMark) {
    struct MarkCase {
        int player;
        double x;
        bool facingRight;
        int move;
    };
    const std::vector<MarkCase> cases = {
        {0, 100, true, MoveStand},
        {0, 100, false, MoveKickMid},  // mid-attack, facing away: turned at
                                       // once
        {0, 500, true, MoveStand},
        {0, 220, false, MoveStand},  // on the mark, facing the wrong way
        {1, 300, true, MoveWalkForward},
        {1, 560, true, MoveStand},
        {1, 430, false, MoveBlock},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.player * 1000 + c.x);
        auto k = makeFighter(c.x, c.facingRight, c.player);
        auto other = makeFighter(c.player == 0 ? 600 : 60, true, 1 - c.player);
        k->enterMove(c.move, MoveStand);
        k->boutOver = true;
        hold({A, FIRE});  // the keys no longer count
        const double left = c.player == 0 ? 210 : 420, right = left + 20;
        const bool wantsRight = c.x < left || (c.x <= right && c.player == 0);
        step(*k, *other);
        if (wantsRight != c.facingRight) {
            EXPECT_EQ(k->move, MoveTurn);
        }
        for (int i = 0; i < 1000 && !k->atMark; ++i) step(*k, *other);
        ASSERT_TRUE(k->atMark);
        EXPECT_EQ(k->move, MoveStand);
        EXPECT_EQ(k->facingRight, c.player == 0);
        EXPECT_GE(k->x, c.player == 0 ? 210 : 420);
        EXPECT_LE(k->x, c.player == 0 ? 230 : 440);
        for (int d = 0; d < INPUT_COUNT; ++d) EXPECT_EQ(k->holdTime[d], 0) << d;
    }
}

TEST_F(ControlTest, LyingFighterWaitsBeforeWalkingBack) {
    auto k = makeFighter(100), other = makeFighter(600, false, 1);
    k->enterMove(MoveKoLeft, MoveStand);
    k->downTime = 0.5;
    k->boutOver = true;
    step(*k, *other);
    EXPECT_EQ(k->move, MoveKoLeft);
    EXPECT_EQ(k->x, 100);
    for (int i = 0; i < 2000 && !k->atMark; ++i) step(*k, *other);
    EXPECT_TRUE(k->atMark);
}

// In a ball round the pose follows the diagonals, then left and right; up or down alone is middle.
TEST_F(ControlTest, ShieldPose) {
    struct PoseCase {
        std::vector<SDL_Scancode> keys;
        bool startRight;
        int move;
        bool facingRight;
    };
    const std::vector<PoseCase> cases = {
        {{W, D}, false, MoveShieldHigh, true}, {{A, W}, true, MoveShieldHigh, false},
        {{S, D}, false, MoveShieldLow, true},  {{A, S}, true, MoveShieldLow, false},
        {{D}, false, MoveShieldMid, true},     {{A}, true, MoveShieldMid, false},
        {{W}, false, MoveShieldMid, false},    {{S}, true, MoveShieldMid, true},
        {{}, false, MoveShieldMid, false},     {{A, FIRE}, true, MoveShieldMid, false},
    };
    for (const PoseCase& c : cases) {
        auto k = makeFighter(320, c.startRight), other = makeFighter(500, false, 1);
        k->bonusKind = BonusBalls;
        k->move = MoveShieldHigh;
        k->animTime = 1.5;
        k->x = 320;
        keys.fill(0);
        for (SDL_Scancode code : c.keys) keys[code] = 1;
        step(*k, *other);
        EXPECT_EQ(k->move, c.move);
        EXPECT_EQ(k->facingRight, c.facingRight);
        EXPECT_EQ(k->animTime, 1.5);  // set directly, no move change
        EXPECT_EQ(k->x, 320);
    }
}

// Outside a ball round a shield pose is left like a stand.
TEST_F(ControlTest, ShieldOutsideABallRoundIsLeft) {
    auto k = makeFighter(320), other = makeFighter(500, false, 1);
    k->move = MoveShieldMid;
    hold({D});
    step(*k, *other);
    EXPECT_EQ(k->move, MoveStand);  // walking needs stand, walk or block
    hold({S, D});
    k->move = MoveShieldMid;
    step(*k, *other);
    EXPECT_EQ(k->move, MoveStand);  // diagonals need a free move
    hold({S, D, FIRE});
    k->move = MoveShieldMid;
    step(*k, *other);
    EXPECT_EQ(k->move, MoveKickHigh);
}

}  // namespace
