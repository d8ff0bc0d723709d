// The dummy's inputs: guard, answer, recorded sequence or stance.
#include "fight/training_dummy.h"

#include "fighters/karateka.h"
#include "fighters/moves.h"
#include "platform/look.h"
#include "platform/random.h"

namespace {

// Each call of dummyInputs reads both fighters as the last step left them and returns the inputs
// the dummy holds for the next. Guarding comes first, then a pending answer to a knockdown or a
// block, then the recorded slot, then the stance. TrainingDummyState carries the memory between
// calls: changes are found by comparing with the previous call and the counters count calls, so it
// must be called once per simulated step.
constexpr int QUIET_STEPS_END_STRING = 60;  // a second without an attack ends the player's string
constexpr int ANSWER_TRY_STEPS = 12;        // steps an answer is pressed for before it is given up
constexpr int JUMP_HOLD_STEPS = 8;          // Up held from standing: long enough to count as a tap

constexpr InputMask bit(InputDirection d) { return static_cast<InputMask>(1u << d); }

// The move indexes attackZone, so its validity is tested first.
bool striking(const Karateka& k, int look) {
    return isValidMove(k.move) && k.attackZone[k.move][normalLook(look)] != 0;
}

}  // namespace

// Directions are mirrored by facing: a headbutt is Fire with up-right when facing right, and Fire
// with up-left when facing left. A move not listed gives 0, which presses nothing.
InputMask attackInputs(int move, bool facingRight) {
    const InputDirection forward = facingRight ? InputRight : InputLeft;
    const InputDirection upForward = facingRight ? InputUpRight : InputUpLeft;
    const InputDirection upBack = facingRight ? InputUpLeft : InputUpRight;
    const InputDirection downForward = facingRight ? InputDownRight : InputDownLeft;
    const InputDirection downBack = facingRight ? InputDownLeft : InputDownRight;
    const InputMask fire = bit(InputFire);
    switch (move) {
        case MoveHeadbutt:
            return fire | bit(upForward);
        case MoveKickMidHigh:
            return fire | bit(upBack);
        case MoveKickHigh:
            return fire | bit(downForward);
        case MoveJumpKick:
            return fire | bit(InputUp);
        case MoveKickMid:
            return fire | bit(forward);
        case MovePunchMid:
            return bit(upForward);
        case MovePunchLow:
            return bit(downBack);
        case MoveKickLow:
            return bit(downForward);
        case MoveKickLow2:
            return bit(InputDown);  // held: a tap
        case MoveDoubleKick:
            return bit(InputUp);  // held: a tap
        default:
            return 0;
    }
}

InputMask dummyInputs(const TrainingSettings& settings, TrainingDummyState& state, const Karateka& dummy,
                      const Karateka& player, int look,
                      const TrainingSequence (&slots)[TRAINING_SLOT_COUNT]) {
    // What the last step did.
    const bool playerStrikes = striking(player, look);
    // The same move counts as new when its animation time has jumped back, as from 0.30 to 0.05.
    // This must run before the last values are overwritten below.
    const bool newAttack = isAttackMove(player.move) && (player.move != state.lastPlayerMove ||
                                                         player.animTime < state.lastPlayerAnimTime);
    state.lastPlayerMove = player.move;
    state.lastPlayerAnimTime = player.animTime;
    const bool down = isDownOrRisingMove(dummy.move);
    if (isDownMove(dummy.move)) state.hitOnce = true;
    if (isAttackMove(player.move)) {
        // The count stands still while the dummy is down, because ++ is reached only when it is
        // not.
        state.quietSteps = 0;
    } else if (!down && ++state.quietSteps > QUIET_STEPS_END_STRING) {
        // The string goes on while the dummy is down: it ends a second after it stands again.
        state.hitOnce = false;
    }
    // Decided once per attack and kept until the next one, so a random guard does not flip in
    // mid-strike. The attack that first fells the dummy was decided before hitOnce was set;
    // AfterFirstHit therefore guards from the following attack on.
    if (newAttack) {
        switch (settings.guard) {
            case GuardMode::None:
                state.guardThisAttack = false;
                break;
            case GuardMode::All:
                state.guardThisAttack = true;
                break;
            case GuardMode::AfterFirstHit:
                state.guardThisAttack = state.hitOnce;
                break;
            case GuardMode::Random:
                state.guardThisAttack = randomInt() % 2 == 0;
                break;
        }
    }
    if (state.wasDown && !down && dummy.move == MoveStand && settings.reactionAfterHit >= 0) {
        state.pendingAttack = settings.reactionAfterHit;
        state.pendingSteps = 0;
    }
    // Pressing away counts as blocking even if the move never became MoveBlock. When both answers
    // fall due in one call, this one replaces the other.
    if (state.wasBlocking && dummy.move != MoveBlock && !playerStrikes && settings.reactionAfterGuard >= 0) {
        state.pendingAttack = settings.reactionAfterGuard;
        state.pendingSteps = 0;
    }
    state.wasDown = down;

    const InputDirection toward = player.x > dummy.x ? InputRight : InputLeft;
    const InputDirection away = toward == InputRight ? InputLeft : InputRight;

    // The game's guard: walking away from a strike in reach blocks.
    if (state.guardThisAttack && playerStrikes && !down) {
        // Returning here leaves the pending answer and the slot position untouched, so both resume
        // after the guard.
        state.wasBlocking = true;
        return bit(away);
    }
    state.wasBlocking = dummy.move == MoveBlock;

    if (state.pendingAttack >= 0) {
        // Inputs can be pressed in the first 12 calls; the 13th drops the answer. Reaching the
        // wanted move or going down ends it sooner.
        if (dummy.move == state.pendingAttack || ++state.pendingSteps > ANSWER_TRY_STEPS || down) {
            state.pendingAttack = -1;
        } else if (dummy.move == MoveStand || dummy.move == MoveBlock || isWalkMove(dummy.move)) {
            // Fire must be pressed afresh, so a step without it comes first.
            const InputMask wanted = attackInputs(state.pendingAttack, dummy.facingRight);
            if ((wanted & bit(InputFire)) != 0 && dummy.input[InputFire]) return 0;
            return wanted;
        }
        return 0;
    }

    if (settings.playSlot && !state.slotFinished) {
        // An index out of range means no slot has been started, so the chosen one begins at its
        // first step.
        if (state.slotPlayed < 0 || state.slotPlayed >= TRAINING_SLOT_COUNT) {
            state.slotPlayed = settings.slot;
            state.slotStep = 0;
        }
        // An empty slot counts as ended at once. Once then latches slotFinished, and later calls
        // fall through to the stance.
        if (state.slotStep >= slots[state.slotPlayed].size()) {
            state.slotStep = 0;
            if (settings.playback == SlotPlayback::Once) {
                state.slotFinished = true;
                return 0;
            }
            if (settings.playback == SlotPlayback::Random) {
                int filled[TRAINING_SLOT_COUNT];
                int count = 0;
                for (int i = 0; i < TRAINING_SLOT_COUNT; ++i)
                    if (!slots[i].empty()) filled[count++] = i;
                // Picks among the filled slots only: with slots 0 and 2 filled, an index of 1
                // plays slot 2. When none is filled the slot stays, which also avoids a remainder
                // by zero.
                if (count > 0) state.slotPlayed = filled[randomInt() % count];
            }
        }
        const TrainingSequence& steps = slots[state.slotPlayed];
        if (steps.empty()) return 0;
        return steps[state.slotStep++];
    }

    switch (settings.stance) {
        case DummyStance::Stand:
            return 0;
        case DummyStance::WalkToward:
            return bit(toward);
        case DummyStance::WalkAway:
            return bit(away);
        case DummyStance::Jump:
            // Up is held for at most 8 calls and then released for one, so a dummy still standing
            // presses it afresh.
            if (dummy.move == MoveStand && state.upHeld < JUMP_HOLD_STEPS) {
                ++state.upHeld;
                return bit(InputUp);
            }
            state.upHeld = 0;
            return 0;
    }
    return 0;
}
