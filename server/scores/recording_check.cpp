// The checks on a sent recording that need no simulation.
#include "recording_check.h"

#include <cstdio>

#include "fight/match_recording_file.h"

namespace {

// Decides whether a request body is a recording fit to go on to verification, and gives the HTTP
// status and reason when it is not. The size is checked before the parsing, then the kind of match
// and the frame times. A refusal starts from a fresh RecordingCheck, so nothing half parsed goes
// back with it; ok is set only at the very end.
RecordingCheck refused(int status, std::string reason) {
    RecordingCheck check;
    check.status = status;
    check.reason = std::move(reason);
    return check;
}

// Six significant digits suit both ends of the range: 1.0 / 240 gives "0.00416667 s" and 1200
// gives "1200 s".
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g s", s);
    return text;
}

}  // namespace

RecordingCheck checkRecordingBody(const std::string& body, const RecordingOrigin& origin,
                                  const RecordingLimits& limits) {
    if (body.size() > limits.maxBodyBytes)
        return refused(413, "the body is larger than " + std::to_string(limits.maxBodyBytes) + " bytes");
    if (body.empty()) return refused(400, "the body is empty: send a recording file");
    RecordingCheck check;
    std::string error;
    // A body that cannot be read gives 400; a recording of another version or other data gives
    // 422.
    switch (parseMatchRecording(body, {origin.gameVersion, origin.dataChecksum}, check.recording, error)) {
        case RecordingRefusal::None:
            break;
        case RecordingRefusal::OtherVersion:
            return refused(422, "another game version: " + error);
        case RecordingRefusal::OtherData:
            return refused(422, "other game data: " + error);
        case RecordingRefusal::Damaged:
            return refused(400, "damaged recording: " + error);
    }
    const MatchRecording& r = check.recording;
    if (!r.vsComputer) return refused(422, "a two-player match has no place in the highscores");
    if (r.result.end != MatchEnd::Decided) return refused(422, "the match was not finished");
    if (r.frames.empty()) return refused(422, "the recording holds no frame");
    double total = 0.0;
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        const double dt = r.frames[i].dt;
        // Written as a negated range so that a NaN time is refused too, since comparisons with it
        // are false.
        if (!(dt >= limits.shortestFrame && dt <= limits.longestFrame))
            return refused(422, "frame " + std::to_string(i + 1) + " takes " + seconds(dt) +
                                    ", outside what a display gives (" + seconds(limits.shortestFrame) +
                                    " to " + seconds(limits.longestFrame) + ")");
        total += dt;
        // Tested inside the loop to stop at the first frame past the limit; a total equal to it
        // passes.
        if (total > limits.longestMatch)
            return refused(422, "the recording is longer than " + seconds(limits.longestMatch));
    }
    check.ok = true;
    check.status = 200;
    check.seconds = total;
    return check;
}
