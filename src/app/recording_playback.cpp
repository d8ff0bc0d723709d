// The playback: the option, reading and checking the file, the session and its window loop.
#include "app/recording_playback.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "app/frame_loop.h"
#include "app/frame_shots.h"
#include "app/recording_file.h"
#include "app/shell.h"
#include "app/shell_internal.h"
#include "fight/match.h"
#include "fight/match_recording_file.h"
#include "fight/match_world.h"
#include "fight/recording_store.h"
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

// Frames played between two pictures at most; beyond that the playback drops the time it owes.
constexpr int MOST_FRAMES_PER_PICTURE = 8 * PLAYBACK_FAST_SPEED;
// Frames that hold no time (after a window event) played between two pictures at most besides
// those: they are not paced, and cost no drawing, so a recording of nothing but such frames is
// over in moments instead of playing its frames at the window's rate.
constexpr int MOST_TIMELESS_FRAMES_PER_PICTURE = 4096;
// Seconds the last picture stays before the game quits.
constexpr double HOLD_AT_END = 1.0;

MatchRecording gPlaybackRecording;
std::string gPlaybackFile;

void refuse(const std::string& file, const std::string& why) {
    std::printf("[ERROR] : Cannot play the recording %s: %s\n", file.c_str(), why.c_str());
}

// The file as given, else a bare name in the save folder's recordings.
std::string findRecording(const std::string& file) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) return file;
    const std::string folder = recordingsFolder();
    if (folder.empty() || std::filesystem::path(file).has_parent_path()) return file;
    const std::string saved = (std::filesystem::path(folder) / file).string();
    return std::filesystem::exists(saved, error) ? saved : file;
}

void setTitle(bool paused, bool fast) {
    if (!gWindow) return;
    const char* state = paused ? " (paused)" : fast ? " (fast)" : "";
    const std::string title = std::string("Senvaro - playback") + state;
    SDL_SetWindowTitle(gWindow, title.c_str());
}

void drawPicture() {
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gRenderer);
    drawFrame(gRenderer);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : ", ") + line;
    return text;
}

// The verdict on a playback that reached the recording's end.
void compareResult(const MatchResult& played, const MatchResult& recorded) {
    const std::vector<std::string> have = matchResultLines(played);
    const std::vector<std::string> want = matchResultLines(recorded);
    if (played.sameState(recorded)) {
        std::printf("[INFO] : The playback ended as recorded: %s.\n", joined(want).c_str());
        return;
    }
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
        "[INFO] : Playing the recording %s: a %s match of %s, %ld frames. Space pauses, hold Right to "
        "fast-forward, Escape ends; the game quits afterwards.\n",
        gPlaybackFile.c_str(), recording.vsComputer ? "computer" : "two-player", recording.recordedAt.c_str(),
        static_cast<long>(recording.frames.size()));
    RecordingPlayback playback(recording);
    playback.start();

    PlaybackPacer pacer;
    bool paused = false, fast = false, stopped = false;
    double held = 0.0;
    int played = 0, timeless = 0;
    bool drawn = false;
    setTitle(paused, fast);
    FrameMode mode;
    mode.running = [&] { return !stopped && held < HOLD_AT_END; };
    mode.event = [&](const SDL_Event& event) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            if (event.key.keysym.scancode == SDL_SCANCODE_SPACE) {
                paused = !paused;
                pacer.reset();
                setTitle(paused, fast);
            }
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) stopped = true;
        } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
            const SDL_Point mouse = logicalMousePosition();
            if (pointInRect(mouse.x, mouse.y, FIGHT_MENU_BUTTON)) stopped = true;
        }
    };
    mode.update = [&](double realSeconds) {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        const bool nowFast = keys && keys[SDL_SCANCODE_RIGHT];
        if (nowFast != fast) {
            fast = nowFast;
            setTitle(paused, fast);
        }
        if (playback.done()) held += realSeconds;
        played = timeless = 0;
        drawn = false;
        if (!paused && !stopped) {
            pacer.add(realSeconds, fast ? PLAYBACK_FAST_SPEED : 1);
            // Every frame that holds time is drawn after its update, as in the game; one that holds
            // none is shown by the next picture (its step notes the placement the hit tests read).
            while (played < MOST_FRAMES_PER_PICTURE && timeless < MOST_TIMELESS_FRAMES_PER_PICTURE &&
                   !playback.done() && pacer.take(playback.nextFrameTime())) {
                const bool holdsTime = playback.nextFrameTime() > 0.0;
                playback.step();
                drawn = holdsTime || matchFrameShotWanted(playback.framesPlayed());
                if (drawn) {
                    drawPicture();
                    shootMatchFrame(playback.framesPlayed());
                }
                ++(holdsTime ? played : timeless);
            }
            if (played == MOST_FRAMES_PER_PICTURE) pacer.reset();
        }
        return true;
    };
    // Paused, between two recorded frames or held at the end, the picture stands.
    mode.changed = [&] { return played + timeless > 0; };
    mode.draw = [&](SDL_Renderer*) {
        if (!drawn) drawPicture();  // else the last frame's drawing is on the window
    };
    (void)runFrameLoop(mode);

    const long total = static_cast<long>(recording.frames.size());
    if (playback.framesPlayed() < total && !playback.done()) {
        std::printf("[INFO] : The playback was ended at frame %ld of %ld.\n", playback.framesPlayed(), total);
    } else {
        compareResult(playback.result(), recording.result);
    }
    std::printf("[INFO] : The playback is over; the game quits.\n");
    playback.stop();
}

bool PlaybackPacer::take(double frameSeconds) {
    // Half a frame owed is enough: a window at the recorded rate then plays one frame a picture
    // without falling a frame behind now and then.
    if (owed_ < frameSeconds / 2) return false;
    owed_ -= frameSeconds;
    return true;
}

void RecordingPlayback::start() {
    recordingWas_ = gRecordMatches;
    gRecordMatches = false;  // a playback is not a new match
    played_ = 0;
    setLookSetting(recording_.look);
    setLanguageSetting(recording_.language);
    setRandomState(recording_.start);
    gGameState = STATE_FIGHT;
    startMatch(recording_.vsComputer);
}

bool RecordingPlayback::step() {
    if (done()) return false;
    const RecordedFrame& frame = recording_.frames[static_cast<std::size_t>(played_)];
    setPlaybackInputs(frame.inputs[0], frame.inputs[1]);
    updateFight(recording_.look,
                frame.dt);  // its step places the fighters: a frame not shown needs no drawing
    ++played_;
    return true;
}

bool RecordingPlayback::done() const {
    return played_ >= static_cast<long>(recording_.frames.size()) || (played_ > 0 && gMatch.leaveFight);
}

double RecordingPlayback::nextFrameTime() const {
    return done() ? 0.0 : recording_.frames[static_cast<std::size_t>(played_)].dt;
}

MatchResult RecordingPlayback::result() const { return currentMatchResult(recording_.result.end); }

void RecordingPlayback::stop() {
    endMatch();
    clearPlaybackInputs();
    gGameState = STATE_MAIN_MENU;
    gRecordMatches = recordingWas_;
}
