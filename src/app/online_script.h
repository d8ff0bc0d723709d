// The test hook of online play: SENVARO_ONLINE_SCRIPT names a match recording, and this side's
// inputs come from its stream (left for the host, right for the guest) instead of the keys. Once
// every recorded step is confirmed, the program prints the confirmed state after the last one
// and quits, so two programs can be compared.
#pragma once

#include "fight/match_recording.h"
#include "net/rollback_game.h"

constexpr const char* ONLINE_SCRIPT_VARIABLE = "SENVARO_ONLINE_SCRIPT";

struct InputScript {
    bool active = false;  // the variable named a playable recording
    MatchRecording recording;

    [[nodiscard]] long steps() const { return static_cast<long>(recording.frames.size()); }
    // The side's input (0 left, 1 right) at the step; none outside the recording.
    [[nodiscard]] StepInput at(long step, int side) const;
};

// Reads the recording the variable names; true without the variable. A file that cannot be
// played gives one [ERROR] line and false.
[[nodiscard]] bool loadInputScript(InputScript& script);
