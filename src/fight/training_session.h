// Training: the player on the left against a dummy on the right, in fixed steps, without bout
// timer, bout end, referee calls other than the hits, recording or highscore. The session holds
// what training keeps beside the match world: settings, the dummy's memory, the reset worlds,
// the input delay line, the input history and the last frame report.
#pragma once

#include "fight/match_world.h"
#include "fight/training_dummy.h"
#include "fight/training_frame_data.h"
#include "fight/training_settings.h"
#include "fight/training_slots.h"

#include <deque>

constexpr int TRAINING_HISTORY_LENGTH = 20;      // inputs kept per side
constexpr int TRAINING_MAX_STEPS_PER_FRAME = 8;  // a long frame does not run away

// One entry of the input history: the inputs and the steps they were held.
struct HistoryEntry {
    InputMask inputs = 0;
    int steps = 0;
};

// A world to go back to with the dummy's memory at that moment.
struct TrainingSnapshot {
    MatchWorld world;
    TrainingDummyState dummy;
};

struct TrainingSession {
    bool running = false;
    TrainingSettings settings;
    TrainingDummyState dummy;
    TrainingSnapshot places[RESET_PLACE_COUNT];  // middle, left edge, right edge, saved
    bool placeSaved = false;                     // the saved place was set (else it is the middle)
    double pendingTime = 0;                      // frame time not yet stepped
    long step = 0;                               // steps since the start or the last reset
    std::deque<InputMask> delayLine;             // the player's inputs on their way
    std::deque<HistoryEntry> history[2];         // newest first
    long moveStart[2] = {0, 0};                  // the step each fighter's move began
    int lastMove[2] = {-1, -1};
    double lastAnimTime[2] = {0, 0};
    long reportedMoveStart[2] = {-1, -1};  // one report per attack
    bool hasReport = false;
    FrameReport report;      // the last hit or guard
    int reportSide = 0;      // who struck: 0 the player, 1 the dummy
    bool recording = false;  // the dummy is taken over and recorded
    TrainingSequence recorded;
    TrainingSequence slots[TRAINING_SLOT_COUNT];
};

// The running session (there is one training at a time).
extern TrainingSession gTraining;

// Starts training in gMatch with the settings (background and look included) and the slots from
// the save folder; nothing is recorded and no highscore can come of it.
void startTraining(const TrainingSettings& settings, const std::string& saveFolder);
// Ends it and frees the fighters.
void endTraining();
// Runs the steps the frame time holds. The player's inputs come from the devices through the
// delay line, the dummy's from its steering (or player 2's devices while recording).
void updateTraining(int look, double frameTime);
// One step with the player's inputs given (before the delay line): the tests' way in.
void stepTraining(int look, InputMask playerInputs, InputMask secondInputs);
// Back to the place the settings name: the world and the dummy's memory as they were saved.
void resetTraining();
// Keeps the present world as the saved place.
void saveTrainingPlace();
// Starts taking over the dummy for the settings' slot, or ends it and keeps the slot (in the
// save folder when one is given).
void toggleTrainingRecording(const std::string& saveFolder);
// Sets a new input delay (0..4): the delay line starts empty.
void setTrainingDelay(int steps);
// Makes the three fixed places from the present world (done at the start and when the
// background changes).
void makeTrainingPlaces();
