// The fighter's per-frame update: timers, control hand-over, move clock, motion and sounds.
#include "fighters/karateka.h"

#include "fighters/fighter_control.h"
#include "fighters/fighter_sounds.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double KNOCKBACK_SPEED = 200.0;  // pixels per second
constexpr double HALF_TURN = 3.1415;       // the jump curves' half turn

// A timer above 0 loses dt and stops at exactly 0; true when it ran out in this call.
bool countDown(double& timer, double dt) {
    // A timer already at 0 returns false, so the end of a run is reported once, not on each later
    // call. The get-up in update relies on this.
    if (timer <= 0) return false;
    timer -= dt;
    if (timer <= 0) {
        timer = 0;
        return true;
    }
    return false;
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

// The old move is saved before it is overwritten, and the current position becomes the origin from
// which runMoveClock computes jumps and falls.
void Karateka::enterMove(int newMove, int queuedMove) {
    prevMove = move;
    move = newMove;
    nextMove = queuedMove;
    startX = x;
    startY = y;
    animTime = prevAnimTime = 0;
}

void Karateka::updateAiTimers(double dt) {
    distanceTimer -= dt;
    if (distanceTimer <= 0) {
        // endMove sets this timer to 0 for the computer, so a finished move brings a new distance
        // at the next update.
        distanceTimer = randRange(tuning.distanceMin, tuning.distanceMax);
        distanceFraction = rand01();
    }
    countDown(sideTimer, dt);
    countDown(turnTimer, dt);
    holdBackTimer -= dt;
    if (holdBackTimer <= 0) {
        // On and off phases alternate, each with a length drawn from the same range.
        holdBack = !holdBack;
        holdBackTimer = randRange(tuning.holdBackMin, tuning.holdBackMax);
    }
    holdStillTimer -= dt;
    if (holdStillTimer <= 0) {
        holdStill = !holdStill;
        holdStillTimer = randRange(tuning.holdStillMin, tuning.holdStillMax);
    }
    countDown(attackPauseLeft, dt);
}

void Karateka::update(double dt, int look, Karateka& opponent) {
    // Returning here also freezes the timers and leaves prevInput and prevHoldTime as they were.
    if ((isComputer && bonusKind != BonusNone) || !active || closingBowDone) return;

    if (!openingBowStarted) {
        prevMove = move;
        move = MoveBow;
        nextMove = MoveStand;
        animTime = prevAnimTime = 0;
        openingBowStarted = true;
    }

    if (isComputer) updateAiTimers(dt);

    countDown(hitCooldown, dt);
    countDown(bowHoldTime, dt);

    // True only in the update where downTime runs out, so the get-up move is entered once and its
    // clock is not reset again.
    if (countDown(downTime, dt)) {
        prevMove = move;
        if (move == MoveKoRight)
            move = MoveGetUpRight;
        else if (move == MoveHit)
            move = MoveRecover;
        else
            move = MoveGetUpLeft;
        nextMove = MoveStand;
        animTime = prevAnimTime = 0;
    }

    if (knockbackLeft != 0) {
        // At 200 pixels per second a dt of 0.02 moves 4 pixels; with 3 left it moves 3. Distance
        // is used up even where the clamp holds x at a limit, so the slide still ends.
        const double step = std::min(dt * KNOCKBACK_SPEED, knockbackLeft);
        x = std::clamp(x + knockbackDir * step, MIN_X, MAX_X);
        knockbackLeft -= step;
        if (knockbackLeft < 0) knockbackLeft = 0;
    }

    countDown(hitFlashTime, dt);

    readFighterInputs(*this, dt);

    if (!isWalkMove(move) && walkChannel != -1) stopWalkSound();

    // Standing, blocking, walking and shield moves go to the control step. Other moves skip it and
    // run on the clock until they end.
    const bool shield = isShieldMove(move);
    if (bonusKind == BonusBalls && shield) {
        updateFighterControl(*this, dt, look, opponent);  // the shield pose
    } else if (move == MoveStand || move == MoveBlock || isWalkMove(move) || shield) {
        updateFighterControl(*this, dt, look, opponent);
    } else {
        runMoveClock(dt, look, move != MoveBow || bowHoldTime <= 0);
    }

    // Copied last, so the control step above still sees the previous update's values.
    std::copy(std::begin(input), std::end(input), std::begin(prevInput));
    std::copy(std::begin(holdTime), std::end(holdTime), std::begin(prevHoldTime));
}

void Karateka::runMoveClock(double dt, int look, bool advance) {
    if (advance) animTime += dt;
    const int frame = frameIndex(look);
    const double duration = moveDuration(look);
    // Without a record the move counts as played through.
    const double progress = duration > 0 ? clamp01(animTime / duration) : 1.0;
    // Progress one dt earlier. A sound plays only when its threshold lies between the two values:
    // with duration 0.5 and dt 0.02, going from 0.29 to 0.31 crosses 0.6. Without a record both
    // are 1.0 and no sound plays.
    const double before = duration > 0 ? clamp01((animTime - dt) / duration) : 1.0;
    const int d = facingRight ? 1 : -1;

    switch (move) {
        case MoveDoubleKick:
            // Halfway through, y is 270. HALF_TURN is slightly less than pi, so the sine does not
            // quite return to 0 and the landing is set exactly.
            y = progress == 1.0 ? FLOOR_Y : FLOOR_Y - std::sin(progress * HALF_TURN) * 90;
            break;
        case MoveJumpKick:
            y = progress == 1.0 ? FLOOR_Y : FLOOR_Y - std::sin(progress * HALF_TURN) * 40;
            // Computed from startX rather than added up, so frame length does not change the path.
            // From 550 facing right, x reaches 580 at progress 0.3 and stays there.
            x = std::clamp(startX + d * progress * 100, MIN_X, MAX_X);
            break;
        case MoveBackflip:
            x = std::clamp(startX - d * progress * 200, MIN_X, MAX_X);
            break;
        case MoveHit:
        case MoveKoLeft:
        case MoveKoRight:
            // Only y is set, which leaves x to the knock-back slide.
            y = progress >= 1.0 ? FLOOR_Y : startY + (FLOOR_Y - startY) * progress;
            break;
        default:
            break;
    }

    if (isDownMove(move)) {
        if (before < 0.7 && progress >= 0.7) playFighterSound(gFighterSounds.hitGround[randomInt() % 2]);
    } else if (swingsWithSound(move)) {
        if (before < 0.6 && progress >= 0.6) {
            if (randomInt() % 20 == 0)
                playFighterSound(gFighterSounds.hah[randomInt() % 3]);
            else
                playFighterSound(gFighterSounds.whoosh[randomInt() % 6]);
        }
    }

    prevAnimTime = animTime;

    if (moveFinished(frame, look)) endMove(look);
}

void Karateka::endMove(int look) {
    if (move == MoveDoubleKick || move == MoveJumpKick) playFighterSound(gFighterSounds.endJump);
    // Read before move is replaced below; the validity check guards the table index.
    const bool attacked = isValidMove(move) && attackZone[move][look] != 0;
    if (attacked) ++attacksDone;
    if (move == MoveBow) {
        if (closingBowStarted && !closingBowDone) closingBowDone = true;
        if (openingBowStarted && !openingBowDone) openingBowDone = true;
    }
    // Facing changes only at the end, so the turn itself plays with the old facing.
    if (move == MoveTurn) facingRight = !facingRight;
    y = FLOOR_Y;
    prevMove = move;
    animTime = prevAnimTime = 0;
    move = nextMove;
    nextMove = MoveStand;
    if (isComputer) {
        // A new distance is drawn at the next update; an attack is followed by a pause.
        distanceTimer = 0;
        guarding = attacking = false;
        if (attacked) attackPauseLeft = tuning.attackPause;
    }
}
