// The player: keyframes and exact seeking, its window loop with the keys, the bar and the hint.
#include "app/recording_player.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/frame_loop.h"
#include "app/frame_shots.h"
#include "app/shell.h"
#include "app/shell_internal.h"
#include "fight/fight_resources.h"
#include "fight/fight_screen.h"
#include "fight/fight_state.h"
#include "fight/match_recording_file.h"
#include "fight/recording_file.h"
#include "fighters/karateka.h"
#include "frontend/front_end.h"
#include "frontend/menu_resources.h"
#include "input/game_controllers.h"
#include "media/audio.h"
#include "platform/data_checksum.h"
#include "platform/geometry.h"
#include "platform/look.h"
#include "platform/screen.h"
#include "senvaro_version.h"
#include "settings/game_settings.h"
#include "text/recordings_words.h"
#include "text/text_layout.h"

namespace {

// Frames played between two pictures at most; beyond that the player drops the time it owes.
constexpr int MOST_FRAMES_PER_PICTURE = 32;
// Frames that hold no time (after a window event) played between two pictures at most besides
// those: they cost no drawing, so a recording of nothing but such frames is over in moments.
constexpr int MOST_TIMELESS_FRAMES_PER_PICTURE = 4096;
// Seconds the last picture stays before `--play-recording` quits.
constexpr double HOLD_AT_END = 1.0;

constexpr TextColour PANEL_TEXT = {255, 244, 220, 255};
constexpr TextColour PANEL_SHADOW = {0, 0, 0, 255};

// Sounds of frames played while seeking go nowhere: the player shows where it lands, it does
// not replay the way there.
class SilentSink : public SoundSink {
public:
    // -1 is SDL_mixer's answer when no channel plays the sound, so the caller is given no channel
    // to hold on to.
    int play(Mix_Chunk*, int) override { return -1; }
    void halt(int) override {}
    void volume(int, double) override {}
};

// After a jump nothing that played belongs to the new moment: the channels stop and the
// fighters own none (a walking one starts its loop again on the next frame).
void forgetSounds() {
    // For SDL_mixer, channel -1 means all channels.
    if (!gSoundDisabled) Mix_HaltChannel(-1);
    // A channel number left in a fighter would name a stopped channel that may since have been
    // given to another sound. The numbers are cleared even with sound disabled.
    for (auto& fighter : gMatch.fighters)
        if (fighter) fighter->walkChannel = -1;
}

std::wstring speedText(int speed) {
    // The names stand in the same order as PLAYER_SPEEDS and have to change with it.
    static const wchar_t* const names[PLAYER_SPEED_COUNT] = {L"x1/4", L"x1/2", L"x1", L"x2", L"x4"};
    return names[std::clamp(speed, 0, PLAYER_SPEED_COUNT - 1)];
}

void drawPlayerPicture(const RecordingPlayer& player, bool paused, int speed) {
    drawWindow(gRenderer,
               [&](SDL_Renderer* renderer) { drawRecordingPlayer(renderer, player, paused, speed); });
}

}  // namespace

// Only prepares the time table and the keyframe spacing; the match is untouched until start(). The
// recording is held by reference and must outlive the player.
RecordingPlayer::RecordingPlayer(const MatchRecording& recording)
    : recording_(recording), playback_(recording) {
    ends_.reserve(recording.frames.size());
    double time = 0.0;
    for (const RecordedFrame& frame : recording.frames) {
        // Running sums: frames of 0.5, 0.5 and 1.0 s give ends of 0.5, 1.0 and 2.0. frameAt
        // searches them by halving, which relies on their never going down.
        time += frame.dt;
        ends_.push_back(time);
    }
    const long count = static_cast<long>(recording.frames.size());
    // The division rounds up: 150001 frames give a keyframe every 76 frames, while 30000 give 15,
    // which the minimum lifts to 60.
    every_ = std::max(PLAYER_KEYFRAME_EVERY, (count + PLAYER_MOST_KEYFRAMES - 1) / PLAYER_MOST_KEYFRAMES);
}

void RecordingPlayer::start() {
    keyframes_.clear();
    playback_.start();
    // Stores frame 0 as keyframes_[0], so that a started player has a keyframe to go back to for
    // any earlier frame.
    noteKeyframe();
}

void RecordingPlayer::noteKeyframe() {
    const long at = playback_.framesPlayed();
    // Only the next missing keyframe is added, so index i stays the world after i * every_ frames.
    // With a spacing of 60, frame 120 is stored when two keyframes exist; passing it again after a
    // seek back finds three and adds nothing.
    if (at % every_ == 0 && at / every_ == static_cast<long>(keyframes_.size())) keyframes_.push_back(gMatch);
}

bool RecordingPlayer::step() {
    if (!playback_.step()) return false;
    noteKeyframe();
    return true;
}

void RecordingPlayer::playSilently(long frame) {
    SilentSink silent;
    setSoundSink(&silent);
    // Ends early when step() has nothing more to play, as when the match is left before the frame
    // asked for.
    while (playback_.framesPlayed() < frame && step()) {
    }
    // The sink is a local object, so it must be taken out before this method returns.
    setSoundSink(nullptr);
}

void RecordingPlayer::seekTo(long frame) {
    frame = std::clamp(frame, 0L, frames());
    const long now = playback_.framesPlayed();
    if (frame == now || keyframes_.empty()) return;  // not started
    // Forward within a keyframe's distance, playing on is as short as any jump.
    if (frame < now || frame - now > every_) {
        const long last = static_cast<long>(keyframes_.size()) - 1;
        // Keyframes exist only as far as playback has reached, hence the limit. With a spacing of
        // 60, going from frame 400 back to 250 picks key 4, the world at 240, and plays 10 frames
        // from there.
        const long key = std::min(frame / every_, last);
        // On the way forward a keyframe behind the present frame would only add work: at frame 100
        // with keyframes at 0 and 60, a seek to 1000 just plays on from 100.
        if (frame < now || key * every_ > now) {
            // The world and the frame count must move together, because step() picks the recorded
            // inputs by that count. The keyframe stays in the list for later seeks.
            gMatch = keyframes_[static_cast<std::size_t>(key)];
            playback_.jumpTo(key * every_);
        }
    }
    playSilently(frame);
    forgetSounds();
}

// Counts from the end of the last frame played. A time before the start becomes frame 0, and one
// past the end becomes the frame count.
void RecordingPlayer::seekBy(double seconds) { seekTo(frameAt(timeAfter(frame()) + seconds)); }

// With ends at 0.5, 1.0 and 2.0, both 1.0 s and 1.9 s give frame 2. The small addition lets a time
// that rounding left a hair short of a frame's end still count that frame.
long RecordingPlayer::frameAt(double seconds) const {
    // Without this, frames of 0 s at the very start would count as played at time 0, and the start
    // could not be reached by time.
    if (seconds <= 0.0) return 0;
    // The frames whose end is at or before the time have been played by then.
    return static_cast<long>(std::upper_bound(ends_.begin(), ends_.end(), seconds + 1e-9) - ends_.begin());
}

double RecordingPlayer::timeAfter(long frame) const {
    if (frame <= 0 || ends_.empty()) return 0.0;
    // After frame n the time is the end of the frame at index n - 1; a number past the last frame
    // gives the full length.
    return ends_[static_cast<std::size_t>(std::min(frame, static_cast<long>(ends_.size())) - 1)];
}

void drawRecordingPlayer(SDL_Renderer* renderer, const RecordingPlayer& player, bool paused, int speed) {
    const int look = normalLook(lookSetting());
    drawFightScreen(renderer, look);
    // Needed for the panel's alpha of 150 to let the fight show through; it is switched off again
    // after the knob.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 150);
    SDL_RenderFillRect(renderer, &PLAYER_PANEL);
    SDL_SetRenderDrawColor(renderer, 70, 60, 50, 255);
    SDL_RenderFillRect(renderer, &PLAYER_BAR);
    const double length = player.length();
    const double now = player.timeAfter(player.frame());
    // A recording without frames, or with only frames of 0 s, has no length to divide by and shows
    // a full bar.
    const double part = length > 0.0 ? std::clamp(now / length, 0.0, 1.0) : 1.0;
    const SDL_Rect done = {PLAYER_BAR.x, PLAYER_BAR.y, static_cast<int>(std::lround(PLAYER_BAR.w * part)),
                           PLAYER_BAR.h};
    SDL_SetRenderDrawColor(renderer, 200, 40, 30, 255);
    SDL_RenderFillRect(renderer, &done);
    // Centred on the end of the filled part: at a quarter of the length that part is 150 wide and
    // ends at x = 170, so the 4 wide knob starts at 168.
    const SDL_Rect knob = {done.x + done.w - 2, PLAYER_BAR.y - 2, 4, PLAYER_BAR.h + 4};
    SDL_SetRenderDrawColor(renderer, 255, 244, 220, 255);
    SDL_RenderFillRect(renderer, &knob);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

    const RecordingsWords& w = recordingsWordsFor(languageSetting());
    const BitmapFont* font = gFightResources.font12[look];
    std::wstring status =
        recordingClockText(now) + L" / " + recordingClockText(length) + L"   " + speedText(speed);
    if (paused) status += std::wstring(L"   ") + w.paused;
    drawTextWithShadow(font, status, PLAYER_STATUS_LINE, TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLE_LINE, -1,
                       PANEL_TEXT, PANEL_SHADOW);
    // The hint's length changes with the language, so its font is chosen from two sizes by the
    // width of the line.
    const BitmapFont* hintFont = fittingFont({gFightResources.font12[look], gFightResources.font8[look]},
                                             w.playerHint, PLAYER_HINT_LINE.w);
    drawTextWithShadow(hintFont, w.playerHint, PLAYER_HINT_LINE, TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLE_LINE,
                       -1, PANEL_TEXT, PANEL_SHADOW);
}

// Expects a started player and leaves stop() to the caller. The callbacks below share these
// locals: event and update change them, update plays the frames that are due, and changed tells
// whether a new picture is needed.
void runPlayerLoop(RecordingPlayer& player, const PlayerOptions& options) {
    PlaybackPacer pacer;
    bool paused = false, stopped = false, dragging = false, redraw = true;
    int speed = PLAYER_NORMAL_SPEED;
    // Seconds spent unpaused at the end; any seek sets it back, so the last picture gets its full
    // time again.
    double held = 0.0;
    // Set anew by each update and kept out here because changed reads them as well.
    int played = 0, timeless = 0;

    const auto pause = [&](bool on) {
        // stepOne asks for a pause on each press, so a player already paused must pass through
        // without effect.
        if (on == paused) return;
        paused = on;
        pacer.reset();
        // Channels are held, not stopped, so a sound goes on from where it was.
        if (!gSoundDisabled) on ? Mix_Pause(-1) : Mix_Resume(-1);
        redraw = true;
    };
    const auto seek = [&](long frame) {
        player.seekTo(frame);
        // The time owed belonged to the place just left and must not play frames at the new one.
        pacer.reset();
        held = 0.0;
        redraw = true;
    };
    const auto seekBy = [&](double seconds) {
        // Does the sum of RecordingPlayer::seekBy again so that the jump goes through seek, which
        // also clears the debt and the hold time.
        seek(player.frameAt(player.timeAfter(player.frame()) + seconds));
    };
    // Where the event says the mouse is (the polled state may lag behind it).
    const auto logical = [](int x, int y) {
        windowToLogical(x, y);
        return SDL_Point{x, y};
    };
    const auto seekToMouse = [&](SDL_Point mouse) {
        // A mouse beyond either end of the bar means that end. At x = 170 the part is 150 / 600 =
        // 0.25, which is 15 s into a recording of 60 s.
        const double part =
            std::clamp((mouse.x - PLAYER_BAR.x) / static_cast<double>(PLAYER_BAR.w), 0.0, 1.0);
        seek(player.frameAt(part * player.length()));
    };
    const auto changeSpeed = [&](int by) {
        speed = std::clamp(speed + by, 0, PLAYER_SPEED_COUNT - 1);
        redraw = true;
    };
    const auto stepOne = [&] {
        // Pausing first keeps the next update from playing further frames after this one.
        pause(true);
        SilentSink silent;  // a frame at a time makes no music of its sounds
        setSoundSink(&silent);
        (void)player.step();
        // Must happen before the lambda returns, as the sink lives only inside it.
        setSoundSink(nullptr);
        redraw = true;
    };

    FrameMode mode;
    // Without quitAtEnd the end of the recording does not stop the loop, so one can still seek
    // back from it.
    mode.running = [&] { return !stopped && !(options.quitAtEnd && held >= HOLD_AT_END); };
    mode.event = [&](const SDL_Event& event) {
        if (event.type == SDL_KEYDOWN) {
            // Key repeat is ignored for pause and speed, where a held key would flip or run
            // through the settings; seeking and single frames do repeat.
            const bool repeat = event.key.repeat != 0;
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_SPACE:
                case SDL_SCANCODE_P:
                    if (!repeat) pause(!paused);
                    break;
                case SDL_SCANCODE_PERIOD:
                case SDL_SCANCODE_F:
                    stepOne();
                    break;
                case SDL_SCANCODE_LEFT:
                    seekBy(-PLAYER_SEEK_SECONDS);
                    break;
                case SDL_SCANCODE_RIGHT:
                    seekBy(PLAYER_SEEK_SECONDS);
                    break;
                case SDL_SCANCODE_HOME:
                    seek(0);
                    break;
                case SDL_SCANCODE_END:
                    seek(player.frames());
                    break;
                case SDL_SCANCODE_UP:
                case SDL_SCANCODE_KP_PLUS:
                case SDL_SCANCODE_EQUALS:
                    if (!repeat) changeSpeed(1);
                    break;
                case SDL_SCANCODE_DOWN:
                case SDL_SCANCODE_KP_MINUS:
                case SDL_SCANCODE_MINUS:
                    if (!repeat) changeSpeed(-1);
                    break;
                case SDL_SCANCODE_ESCAPE:
                    stopped = true;
                    break;
                default:
                    break;
            }
        } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
            const SDL_Point mouse = logical(event.button.x, event.button.y);
            if (pointInRect(mouse.x, mouse.y, PLAYER_BAR_TARGET)) {
                // A drag can only begin on the bar, but afterwards it follows the mouse anywhere
                // until the button is released.
                dragging = true;
                seekToMouse(mouse);
            }
        } else if (event.type == SDL_MOUSEMOTION && dragging) {
            seekToMouse(logical(event.motion.x, event.motion.y));
        } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
            const SDL_Point mouse = logical(event.button.x, event.button.y);
            if (dragging) seekToMouse(mouse);
            // Tested before dragging is cleared, so a drag that happens to end over the menu
            // button does not leave the player.
            if (!dragging && pointInRect(mouse.x, mouse.y, FIGHT_MENU_BUTTON)) stopped = true;
            dragging = false;
        }
    };
    mode.update = [&](double realSeconds) {
        // The pads are polled: their buttons pressed since the last frame.
        const unsigned presses = takePadPresses(realSeconds);
        if (presses & PadSouth) pause(!paused);
        if (presses & PadLeft) seekBy(-PLAYER_SEEK_SECONDS);
        if (presses & PadRight) seekBy(PLAYER_SEEK_SECONDS);
        if (presses & PadUp) changeSpeed(1);
        if (presses & PadDown) changeSpeed(-1);
        if (presses & (PadEast | PadBack)) stopped = true;
        if (player.done() && !paused) held += realSeconds;
        // Cleared even when nothing is played below, or changed would go on reporting the frames
        // of an earlier update.
        played = timeless = 0;
        if (!paused && !stopped) {
            // At x4, a picture of 1/60 s owes 4/60 s and so plays four recorded frames of 1/60 s.
            pacer.add(realSeconds, PLAYER_SPEEDS[speed]);
            // take() must stay the last test because it pays for the frame: a limit or the end
            // found after it would lose that time.
            while (played < MOST_FRAMES_PER_PICTURE && timeless < MOST_TIMELESS_FRAMES_PER_PICTURE &&
                   !player.done() && pacer.take(player.nextFrameTime())) {
                // Read before the step, after which nextFrameTime() speaks of the following frame.
                const bool holdsTime = player.nextFrameTime() > 0.0;
                (void)player.step();
                // A shot is the match as the game showed it, without the player's bar.
                if (matchFrameShotWanted(player.frame())) {
                    // Drawn here and not with the window's picture, because several frames can
                    // play between two pictures.
                    drawWindow(gRenderer, [](SDL_Renderer* renderer) {
                        drawFightScreen(renderer, normalLook(lookSetting()));
                    });
                    shootMatchFrame(player.frame());
                }
                ++(holdsTime ? played : timeless);
            }
            // After a stall of 2 s at x1, 120 frames of 1/60 s are owed: 32 are played and the
            // rest forgotten, so the playback goes on from there instead of racing to catch up.
            if (played == MOST_FRAMES_PER_PICTURE) pacer.reset();
        }
        return true;
    };
    // Paused, between two recorded frames or held at the end, the picture stands.
    mode.changed = [&] {
        const bool changed = redraw || played + timeless > 0;
        // Cleared on being asked, so one request brings one picture.
        redraw = false;
        return changed;
    };
    mode.draw = [&](SDL_Renderer*) { drawPlayerPicture(player, paused, speed); };
    (void)runFrameLoop(mode);
    // Leaving while paused would otherwise keep the channels paused for whatever plays next.
    if (!gSoundDisabled) Mix_Resume(-1);
}

bool watchRecordingFile(const std::string& path) {
    std::string text, why;
    MatchRecording recording;
    const RecordingNeeds needs{SENVARO_VERSION, gDataChecksum};
    // Parsing is tried only when the read succeeded, so why holds the reason of the step that
    // failed.
    if (!readRecordingFile(path, text, why) ||
        parseMatchRecording(text, needs, recording, why) != RecordingRefusal::None) {
        std::printf("[WARN] : Cannot play the recording %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    std::printf("[INFO] : Watching the recording %s.\n", path.c_str());
    // Both settings are noted before start(), which replaces them with the recording's.
    const int look = lookSetting();
    const std::string language = languageSetting();
    // The recording plays in its own look (it decides the hits) and speaks its own language.
    const bool otherLanguage = recording.language != language;
    if (otherLanguage) {
        // The language has to be set before the pictures are loaded again. start() sets it too,
        // but reloads nothing.
        setLanguageSetting(recording.language);
        loadMenuLanguagePictures();
        loadMenuButton();
    }
    RecordingPlayer player(recording);
    player.start();
    runPlayerLoop(player, PlayerOptions{false});
    // The match is ended before the viewer's own look and language come back.
    player.stop();
    setLookSetting(look);
    if (otherLanguage) {
        setLanguageSetting(language);
        loadMenuLanguagePictures();
        loadMenuButton();
    }
    return true;
}
