// The checks on a sent recording that need no simulation: the body's size, the file's form, the
// game version and data, the kind of match, the frame times and the length.
#pragma once

#include <cstddef>
#include <string>

#include "fight/match_recording.h"

// Bounds of what the service takes.
struct RecordingLimits {
    std::size_t maxBodyBytes = 8u << 20;  // 20 minutes at 240 frames a second, every frame its own line
    double shortestFrame = 1.0 / 240;     // a faster display is no display
    double longestFrame = 1.0 / 20;       // slower is slow motion
    double longestMatch = 20 * 60;        // seconds
};

// What the game must have made the recording with.
struct RecordingOrigin {
    std::string gameVersion;
    std::string dataChecksum;
};

// The verdict on a recording: accepted, or refused with an HTTP status and a reason.
struct RecordingCheck {
    bool ok = false;
    int status = 400;
    std::string reason;
    MatchRecording recording;  // as read, when ok
    double seconds = 0.0;      // the sum of its frame times
};

// Reads the body as a recording and checks everything but the match itself. Never reads
// outside the body; bounded in time and memory by the body limit.
[[nodiscard]] RecordingCheck checkRecordingBody(const std::string& body, const RecordingOrigin& origin,
                                                const RecordingLimits& limits);
