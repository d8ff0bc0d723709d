// Training's settings: what the dummy does and what the screen shows beside the fight.
#pragma once

// How the dummy stands while nothing else steers it.
enum class DummyStance { Stand = 0, Jump = 1, WalkToward = 2, WalkAway = 3 };
constexpr int DUMMY_STANCE_COUNT = 4;

// When the dummy guards an attack. The guard is the game's own: walking away while the attacker
// strikes in reach blocks, which covers the high and middle zones.
enum class GuardMode { None = 0, All = 1, AfterFirstHit = 2, Random = 3 };
constexpr int GUARD_MODE_COUNT = 4;

// How a recorded sequence plays: once, again and again, or a random slot each time.
enum class SlotPlayback { Once = 0, Looped = 1, Random = 2 };
constexpr int SLOT_PLAYBACK_COUNT = 3;

// Where a reset puts the fighters.
enum class ResetPlace { Middle = 0, LeftEdge = 1, RightEdge = 2, Saved = 3 };
constexpr int RESET_PLACE_COUNT = 4;

constexpr int TRAINING_SLOT_COUNT = 5;      // recorded sequences, slots 1..5 (0..4 here)
constexpr int TRAINING_DELAY_MAX = 4;       // simulated input delay in steps
constexpr int TRAINING_REACTION_NONE = -1;  // no answer after a hit or a guard

// Everything the training menu sets; the defaults are a standing dummy that never guards.
struct TrainingSettings {
    DummyStance stance = DummyStance::Stand;
    GuardMode guard = GuardMode::None;
    int reactionAfterHit = TRAINING_REACTION_NONE;    // a Move of ATTACK_MOVES, or none
    int reactionAfterGuard = TRAINING_REACTION_NONE;  // a Move of ATTACK_MOVES, or none
    int slot = 0;                                     // the slot recorded into and played, 0..4
    bool playSlot = false;                            // the dummy plays the slot instead of its stance
    SlotPlayback playback = SlotPlayback::Once;
    ResetPlace resetPlace = ResetPlace::Middle;
    bool outlines = false;      // attack areas and bodies from the pick images
    bool inputHistory = false;  // the last inputs of both sides
    bool frameData = false;     // start-up, active, recovery and advantage after each hit or guard
    int inputDelay = 0;         // 0..TRAINING_DELAY_MAX steps for the player
    int background = 0;         // 0..5
};
