// The test hooks of online play. SENVARO_ONLINE_SCRIPT names a match recording, and this side's
// inputs come from its stream (left for the host, right for the guest) instead of the keys; the
// side is ready in the lobby at once, and once every recorded step is confirmed the program
// prints the confirmed state after the last one and quits, so two programs can be compared.
// SENVARO_ONLINE_INPUTS takes only the fight's inputs from a recording, in every match from its
// first step: the lobby, the rematch and leaving stay the player's (keys under a virtual X server).
#pragma once

#include "fight/match_recording.h"
#include "net/rollback_game.h"

constexpr const char* ONLINE_SCRIPT_VARIABLE = "SENVARO_ONLINE_SCRIPT";
constexpr const char* ONLINE_INPUTS_VARIABLE = "SENVARO_ONLINE_INPUTS";

struct InputScript {
    bool active = false;        // SENVARO_ONLINE_SCRIPT named a playable recording: a scripted run
    bool drivesInputs = false;  // either variable did: the fight's inputs come from it
    MatchRecording recording;

    [[nodiscard]] long steps() const { return static_cast<long>(recording.frames.size()); }
    // The side's input (0 left, 1 right) at the step; none outside the recording.
    [[nodiscard]] StepInput at(long step, int side) const;
};

// Reads the recording a variable names (SENVARO_ONLINE_SCRIPT first); true without either. A
// file that cannot be played gives one [ERROR] line and false.
[[nodiscard]] bool loadInputScript(InputScript& script);
