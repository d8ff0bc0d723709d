// Fuzzes the match recording reader: any bytes are read or refused with a message, never a bad
// read or a hang; a recording it reads survives the writer and a second read unchanged, and the
// date the pruning reads from a file's head is a whole stamp, the recording's own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fight/match_recording_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    MatchRecording recording;
    std::string error;
    // Any version and data: the checks after the header are reached too.
    const RecordingRefusal first = parseMatchRecording(text, {}, recording, error);
    // The pruning's date from a file's head: a whole stamp or none, the parse's own when both read.
    std::string stamp;
    const bool dated = readRecordingStamp(text, stamp);
    if (dated && stamp.size() != 19) std::abort();
    if (readRecordingStamp(text.substr(0, RECORDING_HEAD_BYTES), stamp) && stamp.size() != 19) std::abort();
    if (first == RecordingRefusal::None && dated && stamp != recording.recordedAt) {
        std::fprintf(stderr, "the head's stamp %s is not the recording's %s\n", stamp.c_str(),
                     recording.recordedAt.c_str());
        std::abort();
    }
    if (first != RecordingRefusal::None) {
        if (error.empty()) std::abort();  // every refusal says why
        return 0;
    }
    MatchRecording again;
    const std::string written = formatMatchRecording(recording);
    if (parseMatchRecording(written, {recording.gameVersion, recording.dataChecksum}, again, error) !=
            RecordingRefusal::None ||
        !(again.frames == recording.frames) || formatMatchRecording(again) != written) {
        std::fprintf(stderr, "written recording reads back differently: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
