// The recorder: started by startMatch, fed by updateFight, written by endMatch or at exit.
#include "fight/match_recording.h"

#include <cstdio>

#include "fight/match_recording_file.h"
#include "fight/match_world.h"
#include "fight/recording_store.h"
#include "fighters/karateka.h"
#include "platform/data_checksum.h"
#include "senvaro_version.h"
#include "settings/game_settings.h"

// Collects one match at a time in memory and hands it to the store when it ends.
// beginMatchRecording opens gRecorder's recording, each frame is appended through
// recordMatchInputs, and finishMatchRecording closes it. The result is read from gMatch at that
// moment, so the match's state must still be standing then. The flag below is read just at the
// start: turning it off later does not stop an open recording.
bool gRecordMatches = false;
std::time_t (*gRecordingClock)() = [] { return std::time(nullptr); };

namespace {

// The recorder's state: whether a recording is open, the open one, and the last path written.
struct Recorder {
    bool open = false;
    MatchRecording current;
    std::string lastPath;
};
Recorder gRecorder;

// Both fallbacks keep the shape of a real stamp, so the file's reader accepts them. strftime
// returns 0 when the text does not fit the buffer.
std::string localTime(std::time_t when) {
    std::tm parts{};
    if (localtime_r(&when, &parts) == nullptr) return "1970-01-01 00:00:00";
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts) == 0) return "1970-01-01 00:00:00";
    return text;
}

}  // namespace

bool MatchResult::sameState(const MatchResult& other) const {
    auto pair = [](const int(&a)[2], const int(&b)[2]) { return a[0] == b[0] && a[1] == b[1]; };
    return bouts == other.bouts && pair(belts, other.belts) && pair(scores, other.scores) &&
           pair(boutsWon, other.boutsWon) && pair(points, other.points);
}

void beginMatchRecording(bool vsComputer) {
    // A match started over an open one (never in the game itself) still keeps the old one.
    if (gRecorder.open) finishMatchRecording(MatchEnd::Quit);
    // Tested after the open recording is closed, so that one is stored even if recording has since
    // been turned off.
    if (!gRecordMatches) return;
    gRecorder.current = MatchRecording{};
    gRecorder.current.gameVersion = SENVARO_VERSION;
    gRecorder.current.dataChecksum = gDataChecksum;
    gRecorder.current.recordedAt = localTime(gRecordingClock());
    gRecorder.current.vsComputer = vsComputer;
    gRecorder.current.look = lookSetting();
    gRecorder.current.language = languageSetting();
    gRecorder.current.start = randomState();
    // Reads before the match are none of its inputs.
    (void)takeReadInputs(0);
    (void)takeReadInputs(1);
    gRecorder.open = true;
}

void recordMatchFrame(double dt) {
    // Returns before taking the reads, so they are left alone while nothing is recorded;
    // beginMatchRecording drops such leftovers.
    if (!gRecorder.open) return;
    const InputMask first = takeReadInputs(0);
    const InputMask second = takeReadInputs(1);
    recordMatchInputs(dt, first, second);
}

void recordMatchInputs(double dt, InputMask first, InputMask second) {
    if (!gRecorder.open) return;
    RecordedFrame frame;
    frame.dt = dt;
    // The file's reader refuses numbers above INPUT_MASK_ALL, so stray bits are removed here.
    frame.inputs[0] = static_cast<InputMask>(first & INPUT_MASK_ALL);
    frame.inputs[1] = static_cast<InputMask>(second & INPUT_MASK_ALL);
    gRecorder.current.frames.push_back(frame);
    // Checked after the append, so frame 648000 is still kept. The recording is then closed, and
    // later frames and the match's own ending have no effect on it.
    if (static_cast<long>(gRecorder.current.frames.size()) >= MATCH_RECORDING_MAX_FRAMES) {
        std::printf("[WARN] : The match has run for %ld frames; its recording ends here.\n",
                    MATCH_RECORDING_MAX_FRAMES);
        finishMatchRecording(MatchEnd::Limit);
    }
}

void noteMatchRecordingLook(int look) {
    if (gRecorder.open) gRecorder.current.look = look;
}

void noteMatchRecordingOnline() {
    if (gRecorder.open) gRecorder.current.online = true;
}

const MatchRecording& currentMatchRecording() { return gRecorder.current; }

void finishMatchRecording(MatchEnd end) {
    if (!gRecorder.open) return;
    // Cleared first, so a second call for the same match returns at once.
    gRecorder.open = false;
    gRecorder.current.result = currentMatchResult(end);
    std::string path;
    // The store call is evaluated before path is read. A failure empties lastPath, so the path of
    // an earlier recording does not stand in for this one.
    gRecorder.lastPath = storeMatchRecording(gRecorder.current, formatMatchRecording(gRecorder.current), path) ? path : std::string();
    gRecorder.current = MatchRecording{};
}

MatchEnd matchEndNow() {
    // Asked before matchOver: a decided match left without leaveFight set counts as Escape.
    if (!gMatch.leaveFight) return MatchEnd::Escape;
    return gMatch.matchOver ? MatchEnd::Decided : MatchEnd::MenuButton;
}

bool matchRecordingOpen() { return gRecorder.open; }

long recordedMatchFrames() { return gRecorder.open ? static_cast<long>(gRecorder.current.frames.size()) : 0; }

MatchResult currentMatchResult(MatchEnd end) {
    MatchResult result;
    result.end = end;
    // boutCount is one less than the bouts begun: 0 during the first bout gives 1.
    result.bouts = gMatch.boutCount + 1;
    for (int i = 0; i < 2; ++i) {
        result.belts[i] = gMatch.belts[i];
        // A missing fighter leaves its score, bouts and points at 0, while its belt is still taken
        // from gMatch.
        if (const auto& f = gMatch.fighters[i]) {
            result.scores[i] = f->score;
            result.boutsWon[i] = f->boutsWon;
            result.points[i] = f->points;
        }
    }
    result.highscoreRow = gMatch.highscorePending ? gMatch.highscoreRank : -1;
    return result;
}

const std::string& lastRecordingPath() { return gRecorder.lastPath; }
