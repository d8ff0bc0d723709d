// Training's recorded sequences: the text format, its strict reader and the slot files.
#include "fight/training_slots.h"

#include "fight/training_settings.h"
#include "platform/recorded_text.h"

#include <physfs.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Turns a dummy sequence into text and back, and keeps each slot in its own file. Equal masks in a
// row become one run, so the steps 0, 0, 0, 5, 5 are written as "3 0" and "2 5". Loading goes from
// trainingSlotPath through a size-limited read to readTrainingSequence, which gives back a whole
// sequence or an empty one. Saving writes the text beside the slot file and renames it into place.
// Writer and reader share the format, so a change to one needs the other changed too.
std::string writeTrainingSequence(const TrainingSequence& steps) {
    std::string out = recordedMagicLine(TRAINING_SEQUENCE_MAGIC, TRAINING_SEQUENCE_FORMAT);
    out += std::string(RECORDED_FRAMES_WORD) + "\n";
    appendRecordedRuns(
        out, steps.size(), [&](std::size_t i, std::size_t j) { return steps[i] == steps[j]; },
        [&](std::size_t i) { return std::to_string(steps[i]); });
    out += std::string(RECORDED_END_WORD) + "\n";
    return out;
}

namespace {

bool readSequence(const std::string& text, TrainingSequence& steps, std::string& error) {
    if (text.size() > TRAINING_SEQUENCE_MAX_BYTES) {
        error = "larger than " + std::to_string(TRAINING_SEQUENCE_MAX_BYTES) + " bytes";
        return false;
    }
    RecordedLineReader reader(text, 2);
    long value = 0;
    // The format number is both lower and upper bound, so exactly that format is accepted.
    if (!reader.next() || reader.words().size() != 2 || reader.words()[0] != TRAINING_SEQUENCE_MAGIC ||
        !readRecordedNumber(reader.words()[1], TRAINING_SEQUENCE_FORMAT, TRAINING_SEQUENCE_FORMAT, value))
        return reader.fail("not a training sequence of format " + std::to_string(TRAINING_SEQUENCE_FORMAT),
                           error);
    if (!reader.next() || reader.words().size() != 1 || reader.words()[0] != RECORDED_FRAMES_WORD)
        return reader.fail("\"frames\" expected", error);
    bool ended = false;
    while (reader.next()) {
        const std::vector<std::string>& words = reader.words();
        if (words.size() == 1 && words[0] == RECORDED_END_WORD) {
            ended = true;
            break;
        }
        long count = 0, mask = 0;
        // The count is held to 1..3600 before it is cast and added below, so neither can overflow.
        if (words.size() != 2 || !readRecordedNumber(words[0], 1, TRAINING_SEQUENCE_MAX_STEPS, count) ||
            !readRecordedNumber(words[1], 0, INPUT_MASK_ALL, mask))
            return reader.fail("a run \"<count> <mask>\" expected", error);
        // Checked before the insert, so a short file cannot ask for a huge sequence: after 3000
        // steps a run of 601 is refused.
        if (steps.size() + static_cast<std::size_t>(count) > TRAINING_SEQUENCE_MAX_STEPS)
            return reader.fail("more than " + std::to_string(TRAINING_SEQUENCE_MAX_STEPS) + " steps", error);
        steps.insert(steps.end(), static_cast<std::size_t>(count), static_cast<InputMask>(mask));
    }
    // Without this, a file cut off between two runs would pass as a shorter sequence. "end" right
    // after "frames" is valid and gives an empty one.
    if (!ended) return reader.fail("\"end\" expected", error);
    if (reader.next()) return reader.fail("nothing may follow \"end\"", error);
    return true;
}

}  // namespace

bool readTrainingSequence(const std::string& text, TrainingSequence& steps, std::string& error) {
    // readSequence appends to steps, so old content would count toward the limit and stay in
    // front.
    steps.clear();
    if (readSequence(text, steps, error)) return true;
    steps.clear();  // nothing of a refused file is played
    return false;
}

std::string trainingSlotPath(const std::string& saveFolder, int slot) {
    // An empty folder must stop here, or the path would be relative to the working directory. Slot
    // 0 is slot1.seq.
    if (saveFolder.empty() || slot < 0 || slot >= TRAINING_SLOT_COUNT) return std::string();
    return (fs::path(saveFolder) / "training" / ("slot" + std::to_string(slot + 1) + ".seq")).string();
}

TrainingSequence loadTrainingSlot(const std::string& saveFolder, int slot) {
    TrainingSequence steps;
    const std::string path = trainingSlotPath(saveFolder, slot);
    std::error_code code;
    // The error code keeps the file system from throwing; an absent file ends here without a
    // warning.
    if (path.empty() || !fs::is_regular_file(path, code)) return steps;
    std::ifstream in(path, std::ios::binary);
    // One byte more than allowed, so a file that is too large fails the size check instead of
    // being cut to fit.
    std::string text(TRAINING_SEQUENCE_MAX_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::string error;
    if (!readTrainingSequence(text, steps, error)) {
        std::printf("[WARN] : Training slot %d (%s) is not used: %s\n", slot + 1, path.c_str(),
                    error.c_str());
        steps.clear();
    }
    return steps;
}

bool saveTrainingSlot(const std::string& saveFolder, int slot, const TrainingSequence& steps) {
    const std::string path = trainingSlotPath(saveFolder, slot);
    if (path.empty()) return false;
    std::error_code code;
    // A failure here is not tested, because opening the temporary file then fails and gives the
    // warning.
    fs::create_directories(fs::path(path).parent_path(), code);
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the file before the rename, which some systems refuse for an open
        // file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << writeTrainingSequence(steps);
        // Flushing brings out write errors while the slot's old file is still untouched.
        if (!out.flush()) {
            std::printf("[WARN] : Could not write the training slot %d to %s\n", slot + 1, temporary.c_str());
            fs::remove(temporary, code);
            return false;
        }
    }
    // Replaces an existing slot file in one move, so a failed write never leaves half a sequence
    // under its name.
    fs::rename(temporary, path, code);
    if (code) {
        // Printed before the removal, which overwrites the code.
        std::printf("[WARN] : Could not write the training slot %d to %s: %s\n", slot + 1, path.c_str(),
                    code.message().c_str());
        fs::remove(temporary, code);
        return false;
    }
    return true;
}

std::string trainingSaveFolder() {
    // PhysicsFS gives null when no write folder is set, and a std::string must not be built from
    // null.
    const char* writeDir = PHYSFS_isInit() ? PHYSFS_getWriteDir() : nullptr;
    return writeDir ? std::string(writeDir) : std::string();
}
