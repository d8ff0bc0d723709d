// The fighter's move numbers and the rules that group them.
#pragma once

// The fighter's moves; the number indexes every per-move table.
enum Move {
    MoveStand = 0,
    MoveBlock = 1,
    MoveDoubleKick = 2,
    MoveJumpKick = 3,
    MovePunchMid = 4,
    MovePunchLow = 5,
    MoveWalkForward = 6,
    MoveWalkBackward = 7,
    MoveKickLow2 = 8,
    MoveKickLow = 9,
    MoveKickMid = 10,
    MoveKickHigh = 11,
    MoveKickMidHigh = 12,
    MoveTurn = 13,
    MoveHeadbutt = 14,
    MoveBackflip = 15,
    MoveRecover = 16,
    MoveGetUpLeft = 17,
    MoveGetUpRight = 18,
    MoveHit = 19,
    MoveKoLeft = 20,
    MoveKoRight = 21,
    MoveBow = 22,
    MoveTrousers = 23,
    MoveShieldHigh = 24,
    MoveShieldMid = 25,
    MoveShieldLow = 26,
};

constexpr int MOVE_COUNT = 27;  // moves 0..26

// The attacking moves: the only ones whose strikes knock a defender down, and the ones whose pick
// images carry a strike. Every list of attacks is this one.
constexpr int ATTACK_MOVES[] = {MoveDoubleKick, MoveJumpKick, MovePunchMid, MovePunchLow,    MoveKickLow2,
                                MoveKickLow,    MoveKickMid,  MoveKickHigh, MoveKickMidHigh, MoveHeadbutt};

// One of ATTACK_MOVES.
[[nodiscard]] constexpr bool isAttackMove(int move) {
    for (int attack : ATTACK_MOVES)
        if (attack == move) return true;
    return false;
}

// An attacking move that whooshes as it swings: all but the double kick and the mid-high kick.
[[nodiscard]] constexpr bool swingsWithSound(int move) {
    return isAttackMove(move) && move != MoveDoubleKick && move != MoveKickMidHigh;
}

// A move number may index the per-move tables; anything else is treated as no move.
[[nodiscard]] constexpr bool isValidMove(int move) { return move >= 0 && move < MOVE_COUNT; }

// Holding the ball round's shield, at one of its three heights.
[[nodiscard]] constexpr bool isShieldMove(int move) {
    return move >= MoveShieldHigh && move <= MoveShieldLow;
}

// Walking, either way.
[[nodiscard]] constexpr bool isWalkMove(int move) {
    return move == MoveWalkForward || move == MoveWalkBackward;
}

// Hit or knocked out: falling, then lying until the down time runs out.
[[nodiscard]] constexpr bool isDownMove(int move) {
    return move == MoveHit || move == MoveKoLeft || move == MoveKoRight;
}

// Recovering from a hit or getting up from a knock-out.
[[nodiscard]] constexpr bool isRisingMove(int move) {
    return move == MoveRecover || move == MoveGetUpLeft || move == MoveGetUpRight;
}

// Down or rising: no strike lands and the fighter counts as disabled.
[[nodiscard]] constexpr bool isDownOrRisingMove(int move) { return isDownMove(move) || isRisingMove(move); }
