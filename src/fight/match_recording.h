// Match recordings: every match is kept as its start (random state, kind, look, language), the
// frame time and both players' inputs of every frame, and its result, and written into the save
// folder when it ends. The recording is held in memory while the match runs and written once.
#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "input/player_inputs.h"
#include "platform/random.h"

// Most frames one recording holds (three hours at 60 frames per second); a match that runs
// longer is written at that frame.
constexpr long MATCH_RECORDING_MAX_FRAMES = 60L * 60 * 60 * 3;

// One frame of a match: its time and the inputs the fighters read as pressed.
struct RecordedFrame {
    double dt = 0.0;
    InputMask inputs[2] = {0, 0};

    bool operator==(const RecordedFrame& other) const {
        return dt == other.dt && inputs[0] == other.inputs[0] && inputs[1] == other.inputs[1];
    }
};

// How a match was left.
enum class MatchEnd {
    Decided,     // the match was over and faded out
    MenuButton,  // the fight's menu button
    Escape,      // the Escape key
    Quit,        // the program ended during the match
    Limit,       // the recording reached MATCH_RECORDING_MAX_FRAMES
};

// What a match left when it ended.
struct MatchResult {
    MatchEnd end = MatchEnd::Quit;
    int bouts = 0;           // bouts begun, the first included
    int belts[2] = {0, 0};   // belt of each fighter in the last bout
    int scores[2] = {0, 0};  // match scores
    int boutsWon[2] = {0, 0};
    int points[2] = {0, 0};  // half points of the last bout
    int highscoreRow = -1;   // the table row the score took, -1 none

    // Equal in what the match decided: not the way it was left, nor the table row, which depends
    // on the table of the player who watches it.
    [[nodiscard]] bool sameState(const MatchResult& other) const;
};

// One recorded match.
struct MatchRecording {
    std::string gameVersion;   // SENVARO_VERSION of the program that recorded it
    std::string dataChecksum;  // gDataChecksum of that program
    std::string recordedAt;    // local start time, "YYYY-MM-DD HH:MM:SS"
    bool vsComputer = true;
    bool online = false;  // a two-player match over the network ("kind online")
    int look = 0;  // 0 or 1: the look decides the pick images, so the hits
    std::string language = "eng";
    RandomState start;  // the random state before the match's first draw
    std::deque<RecordedFrame> frames;
    MatchResult result;
};

// Matches are recorded while this is true: the game turns it on; tests and playbacks leave it off.
extern bool gRecordMatches;
// The clock recordings are named and dated by (std::time by default; tests set their own).
extern std::time_t (*gRecordingClock)();

// Starts recording a match; called by startMatch before its first random draw.
void beginMatchRecording(bool vsComputer);
// Appends this frame: its time and the inputs the fighters read; called at the end of updateFight.
void recordMatchFrame(double dt);
// Appends a frame of given inputs (an online match's confirmed step), as recordMatchFrame would
// have recorded them.
void recordMatchInputs(double dt, InputMask first, InputMask second);
// The look the open recording names, when the match plays in another than the setting's (an
// online match plays the host's).
void noteMatchRecordingLook(int look);
// Marks the open recording as an online match's.
void noteMatchRecordingOnline();
// The open recording as it stands (an empty one when none is open).
[[nodiscard]] const MatchRecording& currentMatchRecording();
// Ends the recording with the result of the match as it stands and writes it; no effect when
// none is open. A failed write warns and changes nothing else.
void finishMatchRecording(MatchEnd end);
// How endMatch finds the way the match is being left.
[[nodiscard]] MatchEnd matchEndNow();
// True while a match is being recorded.
[[nodiscard]] bool matchRecordingOpen();
// Frames recorded in the open recording.
[[nodiscard]] long recordedMatchFrames();
// The result of the running match, as it stands.
[[nodiscard]] MatchResult currentMatchResult(MatchEnd end);
// The save-folder path of the last recording written ("" before the first or after a failure).
[[nodiscard]] const std::string& lastRecordingPath();
