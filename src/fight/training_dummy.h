// The training dummy's steering: its inputs for each step from the settings, what the player's
// fighter does and what happened to the dummy, through the same inputs a player would press.
#pragma once

#include "fight/training_settings.h"
#include "fight/training_slots.h"
#include "input/player_inputs.h"

struct Karateka;

// What the dummy remembers between steps; kept beside the world, saved and restored with it.
struct TrainingDummyState {
    int lastPlayerMove = -1;        // the player's move one step ago
    double lastPlayerAnimTime = 0;  // and its clock
    bool guardThisAttack = false;   // the current attack is guarded
    bool hitOnce = false;           // hit since the player's string of attacks began
    int quietSteps = 0;             // steps without an attack of the player
    bool wasDown = false;           // down or rising one step ago
    bool wasBlocking = false;       // blocking one step ago
    int pendingAttack = -1;         // an answer to start, or -1
    int pendingSteps = 0;           // steps spent starting it
    int upHeld = 0;                 // steps Up is held for the jump stance
    std::size_t slotStep = 0;       // the next step of the sequence played
    int slotPlayed = -1;            // the slot being played, -1 none
    bool slotFinished = false;      // played once to its end
};

// The input mask that starts an attacking move for a fighter facing the given way (fire with a
// direction, a diagonal, or a held direction for the tapped moves), 0 for any other move.
[[nodiscard]] InputMask attackInputs(int move, bool facingRight);
// The dummy's inputs for the coming step. Guarding comes first, then an answer after a hit or a
// guard, then a recorded sequence (when one is played), then the stance. Random guards draw from
// the match's random source, so a restored world draws the same.
[[nodiscard]] InputMask dummyInputs(const TrainingSettings& settings, TrainingDummyState& state,
                                    const Karateka& dummy, const Karateka& player, int look,
                                    const TrainingSequence (&slots)[TRAINING_SLOT_COUNT]);
