// What the RECORDINGS browser lists: every file of the recordings folder that ends in
// ".recording", newest first by the time written inside it, with what a player chooses by (date,
// kind, colours, result, length, kept), or why it cannot be played. Nothing is hidden: a damaged
// file, one of another version and one that cannot be read are listed with the reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fight/match_recording.h"
#include "fight/match_recording_file.h"

// Whether a listed file can be watched.
enum class RecordingStatus {
    Playable,    // a whole recording of this version and data
    Foreign,     // a whole recording of another version or other data
    Damaged,     // not a whole, well-formed recording
    Unreadable,  // no regular file, too large, or it cannot be read
};

// One file of the folder as the browser shows it.
struct RecordingEntry {
    std::string name;  // the file's name in the folder
    std::uintmax_t bytes = 0;
    RecordingStatus status = RecordingStatus::Damaged;
    std::string why;         // the reader's reason, when not Playable
    std::string recordedAt;  // "YYYY-MM-DD HH:MM:SS" from inside the file, "" unknown
    bool vsComputer = true;
    bool online = false;
    int colours[2] = {-1, -1};  // the fighters' colours at the start (colourIndex), -1 unknown
    MatchResult result;
    double seconds = 0.0;  // the recorded frames' time
    bool kept = false;     // marked kept in its name: never pruned
};

// The files of the folder, newest first (undated ones last, by name); an absent folder lists none.
[[nodiscard]] std::vector<RecordingEntry> listRecordingFiles(const std::string& folder,
                                                             const RecordingNeeds& needs);
// The bytes of all listed files.
[[nodiscard]] std::uintmax_t recordingsBytes(const std::vector<RecordingEntry>& entries);
// The colours the recording's match deals its fighters (colourIndex, -1 when unknown): the match
// is started from its random state on a copy of the world, which is given back afterwards.
void recordingStartColours(const MatchRecording& recording, int colours[2]);
// "0.8 KB", "12 KB", "1.4 MB": a size as the browser shows it.
[[nodiscard]] std::string sizeText(std::uintmax_t bytes);
