// Training's recorded dummy sequences: the dummy's inputs step by step, five slots kept as files in
// the save folder. The files come from outside: the reader refuses anything it could not play.
#pragma once

#include "input/player_inputs.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t TRAINING_SEQUENCE_MAX_STEPS = 60 * 60;      // a minute of steps
constexpr std::size_t TRAINING_SEQUENCE_MAX_BYTES = 1024 * 1024;  // bytes read of a slot file
constexpr const char* TRAINING_SEQUENCE_MAGIC = "senvaro-training-sequence";
constexpr int TRAINING_SEQUENCE_FORMAT = 1;

// The dummy's inputs, one mask per step.
using TrainingSequence = std::vector<InputMask>;

// The file's text: magic line, "frames", runs "<count> <mask>", "end".
[[nodiscard]] std::string writeTrainingSequence(const TrainingSequence& steps);
// Reads a slot file's text; false with a reason ("line N: ...") for anything it could not play:
// another magic or format, a mask past the nine inputs, a count of 0, more than the most steps,
// a missing end or words after it.
[[nodiscard]] bool readTrainingSequence(const std::string& text, TrainingSequence& steps, std::string& error);

// The slot's file in a save folder ("" without one): <folder>/training/slotN.seq, N 1..5.
[[nodiscard]] std::string trainingSlotPath(const std::string& saveFolder, int slot);
// Loads a slot from its file; an absent file is an empty slot, a refused one warns and is empty.
[[nodiscard]] TrainingSequence loadTrainingSlot(const std::string& saveFolder, int slot);
// Writes a slot whole (a .tmp beside it, then a rename); false with a warning when it cannot.
bool saveTrainingSlot(const std::string& saveFolder, int slot, const TrainingSequence& steps);
// The save folder PhysicsFS writes to, or "" before it is set.
[[nodiscard]] std::string trainingSaveFolder();
