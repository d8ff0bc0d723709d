// The scores service's request body reader: any bytes as a sent recording, and as a player's
// name. Whatever it accepts is a computer match within the frame and length limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "player_name.h"
#include "recording_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    RecordingLimits limits;
    limits.maxBodyBytes = 1 << 20;
    const RecordingCheck check = checkRecordingBody(body, {"", ""}, limits);
    if (check.ok) {
        if (!check.recording.vsComputer || check.recording.frames.empty()) __builtin_trap();
        if (check.seconds > limits.longestMatch) __builtin_trap();
        for (const RecordedFrame& f : check.recording.frames)
            if (f.dt < limits.shortestFrame || f.dt > limits.longestFrame) __builtin_trap();
    } else if (check.reason.empty() || check.status < 400 || check.status > 499) {
        __builtin_trap();
    }
    (void)validPlayerName(body.substr(0, 64));
    return 0;
}
