// Watching a match recording: pause, one frame on, five speeds, seeking by 5 s and to any point
// of a progress bar. Seeking lands on the exact frame: the player copies the match world every
// PLAYER_KEYFRAME_EVERY frames as it passes them (a keyframe), goes back to the last one before
// the frame asked for and plays silently from there, so the picture after a seek is the one
// watching straight through would show. Used by `--play-recording` and the RECORDINGS browser.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "app/recording_playback.h"
#include "fight/match_world.h"

// The speeds, slowest first, and the one a player starts at.
constexpr double PLAYER_SPEEDS[] = {0.25, 0.5, 1.0, 2.0, 4.0};
constexpr int PLAYER_SPEED_COUNT = 5;
constexpr int PLAYER_NORMAL_SPEED = 2;
// How far Left and Right seek.
constexpr double PLAYER_SEEK_SECONDS = 5.0;
// Frames between two keyframes (a second at the game's rate); a longer recording spaces them
// so that at most PLAYER_MOST_KEYFRAMES are held.
constexpr long PLAYER_KEYFRAME_EVERY = 60;
constexpr long PLAYER_MOST_KEYFRAMES = 2000;
// The progress bar and the two lines under it, above the fight's bottom strip.
constexpr SDL_Rect PLAYER_PANEL = {0, 330, 640, 40};
constexpr SDL_Rect PLAYER_BAR = {20, 334, 600, 8};
// Where a click or drag seeks: the bar with a few pixels above and below it.
constexpr SDL_Rect PLAYER_BAR_TARGET = {14, 330, 612, 16};
constexpr SDL_Rect PLAYER_STATUS_LINE = {20, 344, 600, 12};
constexpr SDL_Rect PLAYER_HINT_LINE = {20, 357, 600, 12};

// One recording played into the fight with keyframes; the window loop and the tests drive it.
class RecordingPlayer {
public:
    explicit RecordingPlayer(const MatchRecording& recording);
    // Starts the match as the recording did; the first keyframe is its start.
    void start();
    // Plays the next frame as watched, with its sounds; false when there was none.
    bool step();
    // Goes to the state after `frame` frames (clamped to the recording), silently.
    void seekTo(long frame);
    // Seeks by seconds of the recording's time, back when negative.
    void seekBy(double seconds);
    // The frame a point of the recording's time falls in (the first whose end passes it).
    [[nodiscard]] long frameAt(double seconds) const;
    // The recording's time after `frame` frames, and in all.
    [[nodiscard]] double timeAfter(long frame) const;
    [[nodiscard]] double length() const { return timeAfter(frames()); }
    [[nodiscard]] long frame() const { return playback_.framesPlayed(); }
    [[nodiscard]] long frames() const { return static_cast<long>(recording_.frames.size()); }
    [[nodiscard]] bool done() const { return playback_.done(); }
    [[nodiscard]] double nextFrameTime() const { return playback_.nextFrameTime(); }
    [[nodiscard]] MatchResult result() const { return playback_.result(); }
    [[nodiscard]] std::size_t keyframes() const { return keyframes_.size(); }
    [[nodiscard]] long keyframeEvery() const { return every_; }
    // Frees the match and gives the inputs back (RecordingPlayback::stop).
    void stop() { playback_.stop(); }

private:
    void noteKeyframe();
    void playSilently(long frame);

    const MatchRecording& recording_;
    RecordingPlayback playback_;
    std::vector<double> ends_;           // the recording's time at the end of each frame
    std::vector<MatchWorld> keyframes_;  // keyframes_[i]: the world after i * every_ frames
    long every_ = PLAYER_KEYFRAME_EVERY;
};

// How the player's window loop ends besides Escape.
struct PlayerOptions {
    bool quitAtEnd = true;  // `--play-recording` quits a second after the end unless paused
};

// The player's picture: the fight, then the bar with the time, the speed and the keys.
void drawRecordingPlayer(SDL_Renderer* renderer, const RecordingPlayer& player, bool paused, int speed);
// Plays the started player in the window until Escape (or the fight's menu button), a quit, or
// (with quitAtEnd) its end; the keys: Space pauses, "." plays one frame and pauses, Left and
// Right seek 5 s, Up and Down change the speed, Home and End go to the start and end, and a
// click or drag on the bar seeks there. Pads: A pauses, left and right seek, up and down change
// the speed, B or Back leave.
void runPlayerLoop(RecordingPlayer& player, const PlayerOptions& options);
// The recording file watched from the browser: read and checked, played in its look and language,
// which are given back afterwards. False, with a warning, when it cannot be played.
bool watchRecordingFile(const std::string& path);
