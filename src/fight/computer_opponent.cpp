// The computer opponent: situations, defence and attack lists, keep-or-choose, position, approach.
#include "fight/computer_opponent.h"

#include "fight/fight_state.h"
#include "fight/hits.h"
#include "fighters/fighter_control.h"
#include "fighters/karateka.h"
#include "fighters/moves.h"
#include "input/input.h"
#include "platform/random.h"

#include <cmath>
#include <vector>

namespace {

// A move the computer may start, and whether it is struck backwards after a turn.
struct Candidate {
    int move;
    bool back;
};

// What one frame of the computer sees; computed once at the start of the call.
struct Measures {
    double near, far;
    double dist;
    int idist;
    double jitter;
    int opponentMove;
    bool inReach, closeBy, opponentAttacks;
    bool cornerRight, cornerLeft, facingAway;
};

int zoneOf(const int (&zones)[MOVE_COUNT][LOOK_COUNT], int move, int look) {
    return isValidMove(move) ? zones[move][look] : 0;
}

// The jitter's sign on the near end: -1 on an odd draw.
double nearSign() { return randomInt() % 2 != 0 ? -1.0 : 1.0; }
// The jitter's sign on the far end: +1 on an odd draw.
double farSign() { return randomInt() % 2 != 0 ? 1.0 : -1.0; }

// The distance lies in the move's reach, each end shifted by a jitter of random sign; the far
// end is drawn for only when the near end holds.
bool inJitteredRange(const AttackReach& reach, int look, int idist, double jitter) {
    if (!(idist >= reach.near[look] + nearSign() * jitter)) return false;
    return reach.far[look] + farSign() * jitter >= idist;
}

Measures measure(const Karateka& self, const Karateka& opponent, int look) {
    Measures m{};
    m.near = self.reachNear[look];
    m.far = self.reachFar[look];
    m.dist = std::fabs(self.x - opponent.x);
    m.idist = static_cast<int>(m.dist);
    m.jitter = (m.far - m.near) * self.tuning.distanceJitter;
    m.opponentMove = opponent.move;
    m.inReach = m.dist <= m.far;
    m.closeBy = m.dist <= AUTO_BLOCK_FACTOR * m.far;
    m.opponentAttacks = zoneOf(opponent.attackZone, m.opponentMove, look) != 0;
    m.cornerRight = self.x > opponent.x && m.inReach && MAX_X - self.x < CORNER_GAP;
    m.cornerLeft = opponent.x > self.x && m.inReach && self.x - MIN_X < CORNER_GAP;
    m.facingAway = (self.x > opponent.x && self.facingRight) || (self.x < opponent.x && !self.facingRight);
    return m;
}

// Guards that would stop the opponent's current attack (and, by blunder, some that would not).
std::vector<Candidate> buildDefenceList(const Karateka& self, const Karateka& opponent, const Measures& m,
                                        int look) {
    std::vector<Candidate> list;
    for (int side = 0; side < 2; ++side) {
        const bool right = side == 1;
        const bool back = right != self.facingRight;
        for (int move = 0; move < MOVE_COUNT; ++move) {
            if (self.guardZone[move][look] == 0) continue;
            if (back && !self.aiPick[move][look]) continue;
            if (isAttackStopped(opponent, m.opponentMove, opponent.facingRight, self, move, right, look) ||
                rand01() <= self.tuning.blunderChance)
                list.push_back({move, back});
        }
    }
    return list;
}

// Attacks in reach that the opponent's current move would not stop (and, by blunder, some it would).
std::vector<Candidate> buildAttackList(const Karateka& self, const Karateka& opponent, const Measures& m,
                                       int look) {
    std::vector<Candidate> list;
    for (int side = 0; side < 2; ++side) {
        const bool right = side == 1;
        const bool back = right != self.facingRight;
        for (int move = 0; move < MOVE_COUNT; ++move) {
            const bool allowed = !back || self.aiPick[move][look];
            const bool inRange = inJitteredRange(self.attackReach[move], look, m.idist, m.jitter);
            if (self.attackZone[move][look] == 0 || !inRange || !allowed) continue;
            // Real-valued, so the belt's blunder chance is what it says.
            if (!isAttackStopped(self, move, right, opponent, m.opponentMove, opponent.facingRight, look) ||
                (randomInt() % 10000) / 10000.0 <= self.tuning.blunderChance)
                list.push_back({move, back});
        }
    }
    return list;
}

// Closes in on the opponent from beyond its far reach, or steps out from inside its near reach.
void approach(Karateka& self, const Karateka& opponent, const Measures& m) {
    if (self.holdBack) return;
    const double ox = opponent.x;
    if (self.x > ox + m.far) self.aiInput[InputLeft] = true;
    if (self.x < ox - m.far) self.aiInput[InputRight] = true;
    if (ox < self.x && self.x < ox + m.near) self.aiInput[InputRight] = true;
    if (ox - m.near < self.x && self.x < ox) self.aiInput[InputLeft] = true;
}

// Walks towards the wanted place on the wanted side of the opponent; it does not turn its back
// to an attack close by.
void position(Karateka& self, const Karateka& opponent, const Measures& m) {
    if (self.holdStill) return;
    const double side = self.sideFlag ? -1.0 : 1.0;
    const double target = opponent.x + side * (m.near + (m.far - m.near) * self.distanceFraction);
    const bool threatened = m.closeBy && m.opponentAttacks;
    if (self.x > target + POSITION_SLACK && !(self.facingRight && threatened)) self.aiInput[InputLeft] = true;
    if (self.x < target - POSITION_SLACK && !(!self.facingRight && threatened))
        self.aiInput[InputRight] = true;
}

// Keeps an attack or a guard in progress, or picks a defence or an attack, or positions.
void keepOrChoose(Karateka& self, const Karateka& opponent, const Measures& m,
                  const std::vector<Candidate>& defence, const std::vector<Candidate>& attack, int look) {
    const int current = self.move;
    if (zoneOf(self.attackZone, current, look) != 0 && self.attacking) {
        pressMoveInputs(self, current, false, m.closeBy);
        return;
    }
    if (zoneOf(self.guardZone, current, look) != 0 && self.guarding &&
        (current != MoveBlock || self.opponentAttacksSeen == opponent.attacksDone)) {
        pressMoveInputs(self, current, false, m.closeBy);
        self.opponentAttacksSeen = opponent.attacksDone;
        self.guarding = true;
        return;
    }
    if (!defence.empty() && rand01() > self.tuning.ignoreDefenceChance) {
        if (attack.empty() || self.attackPauseLeft > 0 || rand01() > self.tuning.preferAttackChance) {
            const int count = static_cast<int>(defence.size());
            int pick = randomInt() % count;
            // The backflip gives ground; it is taken only when three more draws insist on it.
            for (int again = 0; again < 3 && defence[pick].move == MoveBackflip; ++again)
                pick = randomInt() % count;
            self.opponentAttacksSeen = opponent.attacksDone;
            self.guarding = true;
            pressMoveInputs(self, defence[pick].move, defence[pick].back, m.closeBy);
            return;
        }
    }
    if (!attack.empty() && self.attackPauseLeft <= 0 && rand01() > self.tuning.ignoreAttackChance) {
        const Candidate& pick = attack[randomInt() % static_cast<int>(attack.size())];
        self.attacking = true;
        pressMoveInputs(self, pick.move, pick.back, m.closeBy);
        return;
    }
    position(self, opponent, m);
}

}  // namespace

void pressMoveInputs(Karateka& self, int move, bool backwards, bool closeBy) {
    bool* in = self.aiInput;
    const InputDirection fwd = self.facingRight ? InputRight : InputLeft;
    const InputDirection bwd = self.facingRight ? InputLeft : InputRight;
    const InputDirection upFwd = self.facingRight ? InputUpRight : InputUpLeft;
    const InputDirection upBwd = self.facingRight ? InputUpLeft : InputUpRight;
    const InputDirection downFwd = self.facingRight ? InputDownRight : InputDownLeft;
    const InputDirection downBwd = self.facingRight ? InputDownLeft : InputDownRight;
    switch (move) {
        case MoveBlock:
            // Walking backward into an attack turns into the automatic block.
            if (closeBy) in[bwd] = true;
            break;
        case MoveDoubleKick:
            in[InputUp] = true;
            break;
        case MoveJumpKick:
            in[InputUp] = in[InputFire] = true;
            break;
        case MovePunchMid:
            in[backwards ? upBwd : upFwd] = true;
            break;
        case MovePunchLow:
            in[downBwd] = true;
            break;
        case MoveKickLow2:
            in[InputDown] = true;
            if (backwards) in[InputFire] = true;
            break;
        case MoveKickLow:
            in[downFwd] = true;
            break;
        case MoveKickMid:
            in[fwd] = in[InputFire] = true;
            break;
        case MoveKickHigh:
            in[backwards ? downBwd : downFwd] = in[InputFire] = true;
            break;
        case MoveKickMidHigh:
            in[upBwd] = in[InputFire] = true;
            break;
        case MoveHeadbutt:
            in[upFwd] = in[InputFire] = true;
            break;
        case MoveBackflip:
            in[bwd] = in[InputFire] = true;
            break;
        default:
            break;
    }
}

void updateComputerOpponent(Karateka& self, Karateka& opponent, int look) {
    if (self.bonusKind != BonusNone) return;
    for (bool& wish : self.aiInput) wish = false;

    const Measures m = measure(self, opponent, look);

    if (self.sideTimer <= 0) {
        self.sideFlag = !self.sideFlag;
        self.sideTimer = randRange(self.tuning.sideMin, self.tuning.sideMax);
    }
    bool turnNow = false;
    if (self.turnTimer <= 0) {
        turnNow = true;
        self.turnTimer = randRange(self.tuning.turnMin, self.tuning.turnMax);
    }

    std::vector<Candidate> defence, attack;
    if (m.cornerRight && self.facingRight) {
        self.aiInput[InputLeft] = self.aiInput[InputFire] = true;  // backflip out of the corner
    } else if (m.cornerLeft && !self.facingRight) {
        self.aiInput[InputRight] = self.aiInput[InputFire] = true;
    } else if (m.facingAway && turnNow && self.move != MoveTurn) {
        std::vector<int> picks;
        for (int move = 0; move < MOVE_COUNT; ++move)
            if (self.aiPick[move][look]) picks.push_back(move);
        if (!picks.empty())
            pressMoveInputs(self, picks[randomInt() % static_cast<int>(picks.size())], true, m.closeBy);
        return;
    } else if (m.opponentAttacks) {
        if (!m.closeBy) {
            approach(self, opponent, m);
            return;
        }
        if (inJitteredRange(opponent.attackReach[m.opponentMove], look, m.idist, m.jitter))
            defence = buildDefenceList(self, opponent, m, look);
    } else {
        if (!m.inReach || opponent.isDisabled()) {
            approach(self, opponent, m);
            return;
        }
        attack = buildAttackList(self, opponent, m, look);
    }
    keepOrChoose(self, opponent, m, defence, attack, look);
}
