// The verifier: a sent recording is played again with the game's own match code, without
// drawing, at full speed and with its recorded frame times; only what that simulation gives counts.
#pragma once

#include <string>

#include "recording_check.h"

// The outcome of playing a recording again.
struct Verification {
    bool accepted = false;
    int status = 400;    // the HTTP status of a refusal
    std::string reason;  // why it was refused
    int score = 0;       // the player's score as simulated
    int belt = 0;        // the belt reached, 0 white .. 7 black
    long frames = 0;
    double seconds = 0.0;     // the match's length by its frame times
    std::string identity;     // the match's course: the state checksum after each frame, in hex
    std::string recordedAt;   // the date the recording names
    std::string gameVersion;  // what made it
    std::string dataChecksum;
};

// Loads what the match reads from the game data archive (the catalogue with its pick images, the
// fight's pictures) into a software renderer of its own; false with the reason when it cannot.
// Called once, before verifyRecording.
bool initVerifier(const std::string& archivePath, std::string& why);
// The game version and data checksum recordings must name.
[[nodiscard]] RecordingOrigin verifierOrigin();
// Checks the body and plays it again. The match code runs on the process's globals, so calls are
// serialised; a service grows by running more processes.
[[nodiscard]] Verification verifyRecording(const std::string& body, const RecordingLimits& limits);
// Frees what initVerifier loaded.
void closeVerifier();
