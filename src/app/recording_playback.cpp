// The playback: the option, reading and checking the file, the session and its window loop.
#include "app/recording_playback.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "fight/recording_file.h"
#include "app/recording_player.h"
#include "app/shell.h"
#include "app/shell_internal.h"
#include "fight/match.h"
#include "fight/match_recording_file.h"
#include "fight/match_world.h"
#include "fight/recording_store.h"
#include "fighters/colours.h"
#include "fighters/karateka.h"
#include "frontend/front_end.h"
#include "input/player_inputs.h"
#include "media/audio.h"
#include "platform/data_checksum.h"
#include "platform/geometry.h"
#include "platform/screen.h"
#include "senvaro_version.h"
#include "settings/game_settings.h"

namespace {

// Filled by loadRecordingForPlayback. The player in runRecordingPlayback keeps a reference to it,
// so it must not be loaded again while a playback runs.
MatchRecording gPlaybackRecording;
std::string gPlaybackFile;

void refuse(const std::string& file, const std::string& why) {
    std::printf("[ERROR] : Cannot play the recording %s: %s\n", file.c_str(), why.c_str());
}

// The file as given, else a bare name in the save folder's recordings.
std::string findRecording(const std::string& file) {
    std::error_code error;
    // The error_code overload gives false instead of throwing, so a path that cannot be examined
    // goes on to the save folder lookup.
    if (std::filesystem::exists(file, error)) return file;
    const std::string folder = recordingsFolder();
    // A name with a directory part is not looked up in the save folder. Handing it back unchanged
    // leaves the failure to the read, whose message then shows the name as it was given.
    if (folder.empty() || std::filesystem::path(file).has_parent_path()) return file;
    const std::string saved = (std::filesystem::path(folder) / file).string();
    return std::filesystem::exists(saved, error) ? saved : file;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    // The separator goes in front of a line once there is text: "a" and "b" give "a, b".
    for (const std::string& line : lines) text += (text.empty() ? "" : ", ") + line;
    return text;
}

// The verdict on a playback that reached the recording's end.
void compareResult(const MatchResult& played, const MatchResult& recorded) {
    const std::vector<std::string> have = matchResultLines(played);
    const std::vector<std::string> want = matchResultLines(recorded);
    // sameState gives the verdict; the text lines only describe it.
    if (played.sameState(recorded)) {
        std::printf("[INFO] : The playback ended as recorded: %s.\n", joined(want).c_str());
        return;
    }
    // Only the first differing line is reported.
    for (std::size_t i = 0; i < have.size() && i < want.size(); ++i) {
        if (have[i] == want[i]) continue;
        std::printf(
            "[WARN] : The playback went apart from the recording: it ended with \"%s\", recorded \"%s\".\n",
            have[i].c_str(), want[i].c_str());
        return;
    }
}

}  // namespace

const MatchRecording& loadedRecording() { return gPlaybackRecording; }
const std::string& loadedRecordingFile() { return gPlaybackFile; }

bool loadRecordingForPlayback(const std::string& file) {
    gPlaybackFile = findRecording(file);
    std::string text, why;
    if (!readRecordingFile(gPlaybackFile, text, why)) {
        refuse(gPlaybackFile, why);
        return false;
    }
    // gDataChecksum has to hold its final value before this runs, since the parser gets it here
    // together with the version.
    const RecordingNeeds needs{SENVARO_VERSION, gDataChecksum};
    if (parseMatchRecording(text, needs, gPlaybackRecording, why) != RecordingRefusal::None) {
        refuse(gPlaybackFile, why);
        return false;
    }
    // Before the resources load, so the menus, fonts and referee speak the recorded language.
    setLookSetting(gPlaybackRecording.look);
    setLanguageSetting(gPlaybackRecording.language);
    return true;
}

void runRecordingPlayback() {
    const MatchRecording& recording = gPlaybackRecording;
    std::printf(
        "[INFO] : Playing the recording %s: a %s match of %s, %ld frames. Space pauses, \".\" plays one "
        "frame, Left and Right seek 5 s, Up and Down change the speed, Escape ends; the game quits "
        "afterwards.\n",
        gPlaybackFile.c_str(), recording.vsComputer ? "computer" : "two-player", recording.recordedAt.c_str(),
        static_cast<long>(recording.frames.size()));
    SDL_SetWindowTitle(gWindow, "Senvaro - playback");
    RecordingPlayer player(recording);
    player.start();
    runPlayerLoop(player, PlayerOptions{true});

    const long total = static_cast<long>(recording.frames.size());
    // A playback cut short, say at frame 500 of 1200, has no final result to compare. A match left
    // before the last frame counts as done and is compared.
    if (player.frame() < total && !player.done()) {
        std::printf("[INFO] : The playback was ended at frame %ld of %ld.\n", player.frame(), total);
    } else {
        compareResult(player.result(), recording.result);
    }
    std::printf("[INFO] : The playback is over; the game quits.\n");
    // Comes after the result is read, because stop() ends the match the result is taken from.
    player.stop();
}

// Called in a loop until it gives false; each true stands for one frame the caller must now play.
bool PlaybackPacer::take(double frameSeconds) {
    // Half a frame owed is enough: a window at the recorded rate then plays one frame a picture
    // without falling a frame behind now and then.
    if (owed_ < frameSeconds / 2) return false;
    // The debt may go below zero: with 0.010 s owed, a frame of 0.016 s plays and leaves -0.006 s,
    // which the next time added pays off first. A frame of 0 s is due whenever the debt is not
    // negative.
    owed_ -= frameSeconds;
    return true;
}

void RecordingPlayback::start() {
    // Kept for stop() to put back. A second start() without a stop() between would keep the false
    // set on the next line instead.
    recordingWas_ = gRecordMatches;
    gRecordMatches = false;  // a playback is not a new match
    played_ = 0;
    setLookSetting(recording_.look);
    setLanguageSetting(recording_.language);
    if (recording_.online) setColourSafeDeal(false);  // as every online match deals
    // Set before startMatch, so that random numbers drawn from the match's start onwards follow
    // the recorded sequence.
    setRandomState(recording_.start);
    gGameState = STATE_FIGHT;
    startMatch(recording_.vsComputer);
}

bool RecordingPlayback::step() {
    if (done()) return false;
    // played_ is both the count of frames played and the index of the next one; done() above keeps
    // it in range.
    const RecordedFrame& frame = recording_.frames[static_cast<std::size_t>(played_)];
    setPlaybackInputs(frame.inputs[0], frame.inputs[1]);
    updateFight(recording_.look,
                frame.dt);  // its step places the fighters: a frame not shown needs no drawing
    // Counted only after the update, so done() then judges the frame just played, including
    // whether it left the match.
    ++played_;
    return true;
}

bool RecordingPlayback::done() const {
    // leaveFight is looked at only once a frame has been played; at frame 0 only an empty
    // recording is done.
    return played_ >= static_cast<long>(recording_.frames.size()) || (played_ > 0 && gMatch.leaveFight);
}

double RecordingPlayback::nextFrameTime() const {
    // A recorded frame can hold 0 s too, so a caller must ask done() to tell the two apart.
    return done() ? 0.0 : recording_.frames[static_cast<std::size_t>(played_)].dt;
}

// The way of ending is passed in from the recording, not worked out from the playback.
MatchResult RecordingPlayback::result() const { return currentMatchResult(recording_.result.end); }

// The look and language stay as the recording set them; watchRecordingFile puts them back itself.
void RecordingPlayback::stop() {
    endMatch();
    clearPlaybackInputs();
    gGameState = STATE_MAIN_MENU;
    gRecordMatches = recordingWas_;
}
