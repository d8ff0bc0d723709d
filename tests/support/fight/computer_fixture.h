// Shared set-up for the computer-opponent tests: a computer fighter of a chosen belt and its opponent.
#pragma once

#include "fight/computer_opponent.h"
#include "fight/match_world.h"
#include "input/input.h"
#include "support/fighter_fixture.h"

#include <cstdlib>
#include <memory>

class ComputerTest : public FighterTest {
protected:
    // A standing, active computer fighter (player 1) with quiet timers: nothing expires on its own.
    static std::unique_ptr<Karateka> makeComputer(double atX, bool right, int belt = 7) {
        auto k =
            std::make_unique<Karateka>(1, true, belt, gFighterColours[0][1], gFighterColours[1][1],
                                       gBeltColours[0][belt], gBeltColours[1][belt], false, gMatch.bonusKind);
        k->x = k->startX = atX;
        k->facingRight = right;
        k->move = MoveStand;
        k->active = true;
        k->openingBowStarted = k->openingBowDone = true;
        k->holdStill = k->holdBack = false;
        k->holdStillTimer = k->holdBackTimer = k->distanceTimer = 100;
        k->sideTimer = k->turnTimer = 100;
        k->distanceFraction = 0.5;  // wants to stand 75 px from the opponent
        return k;
    }
    // The computer's wishes as a mask, bit d for input d.
    static int wishes(const Karateka& k) {
        int mask = 0;
        for (int d = 0; d < INPUT_COUNT; ++d)
            if (k.aiInput[d]) mask |= 1 << d;
        return mask;
    }
    static int bit(InputDirection d) { return 1 << d; }
    // One frame as the match runs it: the computer decides, then its update acts on the wishes.
    static void decideAndAct(Karateka& k, Karateka& other, double dt = 1.0 / 60) {
        updateComputerOpponent(k, other, 0);
        k.update(dt, 0, other);
    }
    // The move the fighter is playing, or the one queued behind its turn.
    static int struck(const Karateka& k) { return k.move == MoveTurn ? k.nextMove : k.move; }
};
