// Playing a match recording back in the normal window: `senvaro --play-recording FILE`. The
// recorded random state, frame times and inputs drive the fight as the players did, so the
// screens, sounds and referee calls come again, in the player (app/recording_player.h); Escape
// (or the menu button) ends it, and so does its end, and then the game quits. A playback writes
// neither settings nor highscores, and records nothing.
#pragma once

#include <string>

#include "fight/match_recording.h"

// Reads and checks the file (a bare name is also looked for in the save folder's recordings),
// then sets the recording's look and language for this run (never saved). False, with one
// "[ERROR]" line saying why, when it cannot be played.
[[nodiscard]] bool loadRecordingForPlayback(const std::string& file);
// The recording loadRecordingForPlayback read, and its file.
[[nodiscard]] const MatchRecording& loadedRecording();
[[nodiscard]] const std::string& loadedRecordingFile();
// The loaded recording played in the player until it ends, Escape is pressed or the game is
// asked to quit; afterwards the result is checked against the recorded one.
void runRecordingPlayback();

// How many recorded frames are due: real time is owed at the playing speed (a quarter to four
// times) and paid in the recorded frames' times, rounded to the nearest frame so equal rates
// play one for one.
class PlaybackPacer {
public:
    // Adds realSeconds of the window's time at speed times.
    void add(double realSeconds, double speed) { owed_ += realSeconds * speed; }
    // True, paying for it, when a frame of frameSeconds is due now.
    [[nodiscard]] bool take(double frameSeconds);
    // Forgets what is owed (after a pause, or when the frames could not keep up).
    void reset() { owed_ = 0.0; }

private:
    double owed_ = 0.0;
};

// One recording played into the fight, frame by frame; the window loop and the tests drive it.
class RecordingPlayback {
public:
    explicit RecordingPlayback(const MatchRecording& recording) : recording_(recording) {}
    // The recording's look, language and random state, then its match as the front end starts one.
    void start();
    // Plays the next frame with its inputs and time; false when there was none.
    bool step();
    // No frame is left, or the match was left.
    [[nodiscard]] bool done() const;
    // The time of the next frame (0 when done).
    [[nodiscard]] double nextFrameTime() const;
    [[nodiscard]] long framesPlayed() const { return played_; }
    // Counts the frames as played after the caller put the match world where they leave it (a
    // keyframe of the player).
    void jumpTo(long played) { played_ = played; }
    // The result of the match as it stands, ended the recorded way.
    [[nodiscard]] MatchResult result() const;
    // Frees the match and gives the inputs back to the devices; the front end at the main menu.
    void stop();

private:
    const MatchRecording& recording_;
    long played_ = 0;
    bool recordingWas_ = false;
};
