// Training's slot files: any bytes as a recorded sequence. Whatever the reader accepts is a
// sequence it could play (within the step limit, every mask inside the nine inputs) and writes
// back to a text it reads the same again; a refused one leaves nothing to play.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fight/training_slots.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TrainingSequence steps;
    std::string error;
    if (!readTrainingSequence(text, steps, error)) {
        if (!steps.empty() || error.empty()) __builtin_trap();
        return 0;
    }
    if (steps.size() > TRAINING_SEQUENCE_MAX_STEPS) __builtin_trap();
    for (InputMask mask : steps)
        if ((mask & ~INPUT_MASK_ALL) != 0) __builtin_trap();
    TrainingSequence again;
    if (!readTrainingSequence(writeTrainingSequence(steps), again, error) || again != steps) __builtin_trap();
    return 0;
}
