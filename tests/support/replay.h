// Replays: the front end's input frame by frame as a small text file, its reader and writer,
// and the frame driver that plays (and records) it the way the main loop runs a frame.
//
// The file:
//   senvaro-replay 1
//   seed 1234
//   frames
//   <count> <dt> <mouse x> <mouse y> <buttons> [scancode ...]   count frames of the same input
//   ...
//   end
//   <name> <value>                                              the values recorded at the end
// dt is 1/n or a decimal. Mouse positions are window pixels of a 640 x 400 window; buttons is SDL's button
// mask; the scancodes are the keys held. The events of a frame (key and button presses and releases) follow
// from the change against the frame before, so a file cannot contradict itself. Lines starting with '#' are
// comments. The line reader, number words and runs are the ones the players' match recordings use
// (platform/recorded_text.h); the two formats stay apart because a replay holds raw keys and mouse from the
// main menu on, a match recording the fighters' inputs.
#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

// Format version written and accepted.
constexpr int REPLAY_VERSION = 1;
// Most frames a file may hold (an hour at 60 frames per second): a broken count stays bounded.
constexpr long REPLAY_MAX_FRAMES = 60L * 60 * 60;

// The input of one frame.
struct ReplayFrame {
    double dt = 1.0 / 60.0;  // frame time in seconds
    int mouseX = 0;          // mouse in window pixels
    int mouseY = 0;
    Uint32 buttons = 0;     // SDL_BUTTON_LMASK and friends
    std::vector<int> keys;  // scancodes held, ascending, no repeats

    bool operator==(const ReplayFrame& other) const;
};

// One recording: seed, the input of every frame, the values recorded at its end.
struct Replay {
    unsigned seed = 0;
    std::vector<ReplayFrame> frames;
    std::vector<std::pair<std::string, std::string>> results;  // name, value in recorded order
};

// Reads a replay; false with a message naming the line when the text is not one.
[[nodiscard]] bool parseReplay(const std::string& text, Replay& replay, std::string& error);
// Writes a replay, runs of equal frames on one line.
[[nodiscard]] std::string formatReplay(const Replay& replay);
// The results as "name value" lines, the shape tests compare.
[[nodiscard]] std::vector<std::string> resultLines(
    const std::vector<std::pair<std::string, std::string>>& results);

// Plays frames into the front end. The keyboard the input module reads is the player's own
// array (gKeyboardState), the mouse is warped in the window, and the frame's events are handed
// to the front end before its update, as the main loop does.
class ReplayPlayer {
public:
    // window receives the mouse, renderer is drawn on; both stay the caller's.
    ReplayPlayer(SDL_Window* window, SDL_Renderer* renderer);
    // Points the input module away from the player's keyboard.
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;
    // Seeds the game's random numbers and releases every key and button.
    void start(unsigned seed);
    // One frame: keyboard and mouse, events, updateFrontEnd, refreshInputState, drawFrontEnd.
    void play(const ReplayFrame& frame);
    // Frames played since start.
    [[nodiscard]] long framesPlayed() const { return played_; }

private:
    void sendKey(int scancode, bool pressed, Uint16 mod);
    void sendButton(int button, bool pressed, int x, int y);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::array<Uint8, SDL_NUM_SCANCODES> keys_{};
    Uint32 buttons_ = 0;
    long played_ = 0;
};

// Records a replay: every frame handed to it is played through a ReplayPlayer and kept.
class ReplayRecorder {
public:
    ReplayRecorder(SDL_Window* window, SDL_Renderer* renderer) : player_(window, renderer) {}
    // Seeds and starts a new recording.
    void start(unsigned seed);
    // Plays the frame and appends it (its keys sorted, repeats dropped).
    void record(const ReplayFrame& frame);
    // The recording so far (results are the caller's to add).
    [[nodiscard]] Replay& replay() { return replay_; }

private:
    ReplayPlayer player_;
    Replay replay_;
};
