// Fighter control: inputs, the walk back to the mark, the shield pose and the move decision.
#include "fighters/fighter_control.h"

#include "fighters/fighter_sounds.h"
#include "fighters/karateka.h"
#include "fighters/moves.h"
#include "input/player_inputs.h"
#include "media/audio.h"

#include <cmath>

namespace {

// A move to start, straight away or after a turn (which flips the facing first).
struct Action {
    int move;
    bool turnFirst;
};

// One row of the tables with fire: the input and what it starts for each facing.
struct FireRow {
    InputDirection input;
    bool diagonal;  // diagonals need a fresh press, straight directions a tap (when fire is held)
    Action facingRight;
    Action facingLeft;
};

// Fire with a direction, in the order the rows are tried.
const FireRow FIRE_ROWS[] = {
    {InputUpRight, true, {MoveHeadbutt, false}, {MoveKickMidHigh, false}},
    {InputUpLeft, true, {MoveKickMidHigh, false}, {MoveHeadbutt, false}},
    {InputDownRight, true, {MoveKickHigh, false}, {MoveKickHigh, true}},
    {InputDownLeft, true, {MoveKickHigh, true}, {MoveKickHigh, false}},
    {InputUp, false, {MoveJumpKick, false}, {MoveJumpKick, false}},
    {InputRight, false, {MoveKickMid, false}, {MoveBackflip, false}},
    {InputDown, false, {MoveKickLow2, true}, {MoveKickLow2, true}},
    {InputLeft, false, {MoveBackflip, false}, {MoveKickMid, false}},
};

// One diagonal row without fire.
struct DiagonalRow {
    InputDirection input;
    Action facingRight;
    Action facingLeft;
};

// Diagonals without fire, tried before walking.
const DiagonalRow DIAGONAL_ROWS[] = {
    {InputUpLeft, {MovePunchMid, true}, {MovePunchMid, false}},
    {InputUpRight, {MovePunchMid, false}, {MovePunchMid, true}},
    {InputDownLeft, {MovePunchLow, false}, {MoveKickLow, false}},
    {InputDownRight, {MoveKickLow, false}, {MovePunchLow, false}},
};

bool isFree(const Karateka& self) { return self.move == MoveStand || isWalkMove(self.move); }

bool isDiagonalFresh(const Karateka& self, InputDirection d) {
    return self.input[d] && (!self.prevInput[d] || self.isComputer);
}

// The computer's wishes count at once; a human's straight direction counts on the update in which
// it has just been held for longer than the tap time.
bool isTapped(const Karateka& self, InputDirection d) {
    if (self.isComputer) return self.input[d];
    return self.holdTime[d] > TAP_TIME && self.prevHoldTime[d] <= TAP_TIME;
}

void start(Karateka& self, const Action& a) {
    if (a.turnFirst)
        self.enterMove(MoveTurn, a.move);
    else
        self.enterMove(a.move, MoveStand);
}

void enterStand(Karateka& self) {
    self.enterMove(MoveStand, MoveStand);
    if (self.isComputer) self.guarding = self.attacking = false;
}

void walk(Karateka& self, double dt, int look, const Karateka& opponent, bool right) {
    const double newX = self.x + (right ? WALK_SPEED : -WALK_SPEED) * dt;
    const int newMove = right == self.facingRight ? MoveWalkForward : MoveWalkBackward;
    const int opponentMove = opponent.move;
    const bool opponentAttacks = isValidMove(opponentMove) && opponent.attackZone[opponentMove][look] != 0;
    const bool blocks = newMove == MoveWalkBackward && opponentAttacks &&
                        std::fabs(self.x - opponent.x) <= AUTO_BLOCK_FACTOR * self.reachFar[look];
    if (blocks) {
        self.enterMove(MoveBlock, MoveStand);
    } else {
        if (self.move != newMove) {
            self.prevMove = self.move;
            self.move = newMove;
        }
        self.x = right ? std::fmin(newX, MAX_X) : std::fmax(newX, MIN_X);
    }
    self.nextMove = MoveStand;
    self.startX = self.x;
    self.startY = self.y;
    self.prevAnimTime = 0;
    const bool atWall = right ? newX >= MAX_X : newX <= MIN_X;
    if (!atWall) self.animTime += dt;
    // Only a real walk sounds: the update silences the loop in any other move, so starting it for
    // a block would restart it every frame.
    if (!blocks && self.walkChannel == -1) self.walkChannel = playSound(gFighterSounds.walk, -1);
}

// Fire pressed: fresh fire takes any held direction, held fire only fresh diagonals and taps.
void decideWithFire(Karateka& self, bool fresh) {
    for (const FireRow& row : FIRE_ROWS) {
        const bool applies =
            fresh ? self.input[row.input]
                  : (row.diagonal ? isDiagonalFresh(self, row.input) : isTapped(self, row.input));
        if (!applies) continue;
        start(self, self.facingRight ? row.facingRight : row.facingLeft);
        if (!fresh && row.input == InputUp) playFighterSound(gFighterSounds.jump);
        return;
    }
    enterStand(self);
}

void decideWithoutFire(Karateka& self, double dt, int look, const Karateka& opponent) {
    const bool free = isFree(self);
    if (free) {
        for (const DiagonalRow& row : DIAGONAL_ROWS) {
            if (!isDiagonalFresh(self, row.input)) continue;
            start(self, self.facingRight ? row.facingRight : row.facingLeft);
            return;
        }
    }
    const bool canWalk = free || self.move == MoveBlock;
    if (canWalk && self.input[InputLeft]) {
        walk(self, dt, look, opponent, false);
        return;
    }
    if (canWalk && self.input[InputRight]) {
        walk(self, dt, look, opponent, true);
        return;
    }
    if (free && isTapped(self, InputDown)) {
        self.enterMove(MoveKickLow2, MoveStand);
        return;
    }
    if (free && isTapped(self, InputUp)) {
        self.enterMove(MoveDoubleKick, MoveStand);
        playFighterSound(gFighterSounds.jump);
        return;
    }
    enterStand(self);
}

// In a ball round the shield follows the diagonals, then left and right; nothing restarts the clock.
void updateShieldPose(Karateka& self) {
    const bool* in = self.input;
    if (in[InputUpLeft] || in[InputUpRight]) {
        self.facingRight = in[InputUpRight];
        self.move = MoveShieldHigh;
    } else if (in[InputDownLeft] || in[InputDownRight]) {
        self.facingRight = in[InputDownRight];
        self.move = MoveShieldLow;
    } else {
        if (in[InputLeft] || in[InputRight]) self.facingRight = in[InputRight];
        self.move = MoveShieldMid;
    }
}

// Once the bout is over: walk to the start mark and face the opponent's side.
void walkBackToMark(Karateka& self) {
    const int p = self.playerIndex == 0 ? 0 : 1;
    const bool markFacesRight = p == 0;
    const bool turning = self.move == MoveTurn;
    if (self.x < MARK_LEFT[p]) {
        if (self.facingRight || turning)
            self.input[InputRight] = true;
        else
            self.enterMove(MoveTurn, MoveStand);
    } else if (self.x > MARK_RIGHT[p]) {
        if (!self.facingRight || turning)
            self.input[InputLeft] = true;
        else
            self.enterMove(MoveTurn, MoveStand);
    } else if (self.facingRight != markFacesRight && !turning) {
        self.enterMove(MoveTurn, MoveStand);
    } else if (self.move == MoveStand) {
        self.atMark = true;
    }
}

}  // namespace

void readFighterInputs(Karateka& self, double dt) {
    if (self.boutOver) {
        for (int d = 0; d < INPUT_COUNT; ++d) {
            self.input[d] = false;
            self.holdTime[d] = 0;
        }
        if (self.downTime == 0) walkBackToMark(self);
        return;
    }
    for (int d = 0; d < INPUT_COUNT; ++d) {
        if (self.isComputer) {
            self.input[d] = self.aiInput[d];
            self.holdTime[d] = 0;
        } else {
            self.input[d] = playerInput(static_cast<InputDirection>(d), self.playerIndex);
            self.holdTime[d] = self.input[d] ? self.holdTime[d] + dt : 0;
        }
    }
}

void updateFighterControl(Karateka& self, double dt, int look, Karateka& opponent) {
    const bool shield = isShieldMove(self.move);
    if (self.bonusKind == BonusBalls && shield) {
        updateShieldPose(self);
        return;
    }
    if (self.input[InputFire])
        decideWithFire(self, !self.prevInput[InputFire]);
    else
        decideWithoutFire(self, dt, look, opponent);
}
