// The test hooks of online play: inputs from a match recording.
#include "app/online_script.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fight/recording_file.h"
#include "fight/match_recording_file.h"
#include "platform/data_checksum.h"
#include "senvaro_version.h"

StepInput InputScript::at(long step, int side) const {
    // The bounds come before the cast, so a negative step cannot become a huge index; with 100
    // frames, step 99 is the last one read and step 100 gives 0.
    if (step < 0 || step >= steps() || side < 0 || side > 1) return 0;
    return recording.frames[static_cast<std::size_t>(step)].inputs[side] & INPUT_MASK_ALL;
}

bool loadInputScript(InputScript& script) {
    const char* path = std::getenv(ONLINE_SCRIPT_VARIABLE);
    // A variable set to an empty string counts as unset, so the second one is then tried.
    const bool wholeRun = path && *path;
    if (!wholeRun) path = std::getenv(ONLINE_INPUTS_VARIABLE);
    if (!path || !*path) return true;
    std::string text, why;
    if (!readRecordingFile(path, text, why) ||
        parseMatchRecording(text, RecordingNeeds{SENVARO_VERSION, gDataChecksum}, script.recording, why) !=
            RecordingRefusal::None) {
        std::printf("[ERROR] : Cannot script the online match with %s: %s\n", path, why.c_str());
        return false;
    }
    // Both flags change only after a successful parse; a refused file leaves them as they were.
    script.active = wholeRun;
    script.drivesInputs = true;
    return true;
}
