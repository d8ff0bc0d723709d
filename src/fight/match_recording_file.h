// The match recording as a text file, its writer and its strict reader.
//
//   senvaro-recording 1
//   game-version 1.0.0                    the program that recorded it
//   data-checksum crc32:0123abcd          its data (see platform/data_checksum.h)
//   recorded 2025-01-31 20:15:00          local start time
//   kind computer                         or two-players, or online (two players over the network)
//   look 1                                0 the 8-bit pictures, 1 the 16-bit ones
//   language eng
//   random 123456789                      the random state before the match's first draw
//   frames
//   <count> <dt> <inputs 1> <inputs 2>    count frames of the same time and inputs in a row
//   end
//   ended-by escape                       decided, menu, escape, quit or limit
//   bouts 3                               then belts, scores, bouts-won and points (two numbers
//   ...                                   each) and highscore-row (-1 for none)
//
// The inputs are the nine inputs the fighters read as pressed, as a number: bit 0 left, 1 up
// left, 2 up, 3 up right, 4 right, 5 down right, 6 down, 7 down left, 8 fire. The shared
// outline, comments and number words are those of platform/recorded_text.h. Header and result
// lines come in this order; anything else is refused with its line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fight/match_recording.h"

// The first word of a recording and the format number written and read.
constexpr const char* MATCH_RECORDING_MAGIC = "senvaro-recording";
constexpr int MATCH_RECORDING_FORMAT = 1;

// What a reader accepts: the game version and data checksum a recording must name ("" accepts any).
struct RecordingNeeds {
    std::string gameVersion;
    std::string dataChecksum;
};

// Why a recording was refused.
enum class RecordingRefusal {
    None,          // read
    OtherVersion,  // made by another version of the game
    OtherData,     // made with other game data
    Damaged,       // not a whole, well-formed recording
};

// The kind's word in the file and in its name: computer, two-players or online.
[[nodiscard]] const char* recordingKindWord(const MatchRecording& recording);
// The file's text.
[[nodiscard]] std::string formatMatchRecording(const MatchRecording& recording);
// Reads a recording. On refusal, error is one line: which version or data it needs, or
// "line N: ..." naming the first bad line. Never reads outside the text, and bounded in memory by
// MATCH_RECORDING_MAX_FRAMES.
[[nodiscard]] RecordingRefusal parseMatchRecording(const std::string& text, const RecordingNeeds& needs,
                                                   MatchRecording& recording, std::string& error);
// Bytes at the start of a recording that hold its "recorded" line: a recording of this game has
// it within its first 200 bytes; a header that needs more counts as undated.
constexpr std::size_t RECORDING_HEAD_BYTES = 1024;
// The start time a recording names, "YYYY-MM-DD HH:MM:SS", from its first bytes (the head): the
// "recorded" line of the header, a whole line with a day of the calendar, of a file that opens
// as a match recording of any format number. False when it has none or it cannot be trusted.
[[nodiscard]] bool readRecordingStamp(const std::string& head, std::string& recordedAt);
// The result lines as written (without ended-by), the shape messages and tests compare.
[[nodiscard]] std::vector<std::string> matchResultLines(const MatchResult& result);
// The word of a way of ending.
[[nodiscard]] const char* matchEndWord(MatchEnd end);
