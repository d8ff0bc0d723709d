// The one frame loop of the program: the main loop, a playback, the online screens and match and
// the intro movie are modes of it. A frame is always, in this order: the window's events, the
// update (by the frame time; a mode with fixed steps keeps its own account of them), the drawing
// when the picture changed, the present, and the pace.
#pragma once

#include <SDL.h>

#include <functional>

#include "app/frame_pacing.h"

// What a mode does while its window is hidden or minimised.
enum class WhileHidden {
    Pause,  // waits for an event (at most INACTIVE_WAIT_MS), neither updates nor draws
    Run,    // updates but draws nothing, and sleeps a little instead of pacing (a match goes on)
    Draw,   // as while shown
};

// One mode of the loop. Every member may be left empty.
struct FrameMode {
    // True while the loop goes on; asked before every frame.
    std::function<bool()> running;
    // Each event, after the shell's own handling when `shell` is set.
    std::function<void(const SDL_Event&)> event;
    // Once a frame after the events, with the frame time in seconds; false ends the loop there,
    // before anything is drawn.
    std::function<bool(double frameTime)> update;
    // True when the picture is no longer the one on the screen (something moves, a timer showed
    // or hid something, the state changed). Empty: every frame is new. A mode's first frame, and
    // with `shell` a frame in which any event came, is drawn regardless.
    std::function<bool()> changed;
    // Draws the whole window (drawWindow clears and draws a 640 x 400 screen).
    std::function<void(SDL_Renderer*)> draw;
    // Seconds until the mode's next frame, for a mode with a clock of its own (the movie); empty:
    // the display's rate.
    std::function<double()> nextFrameIn;
    // The renderer presented; null: gRenderer.
    SDL_Renderer* renderer = nullptr;
    // The shell's handling of events (quit, window, Alt+Return, hot-plug), the screenshot key and
    // the audio focus; the movie, before the game window and the mixer, has none.
    bool shell = true;
    WhileHidden whileHidden = WhileHidden::Pause;
    // False for a mode whose drawing nothing else reads (the online match: its step places the
    // fighters itself): under a video driver with no screen (dummy, offscreen) it is not drawn.
    bool drawUnseen = true;
};

// Counts of what the loop did, for the tests.
struct FrameLoopStats {
    long frames = 0;
    long drawn = 0;
};

// Runs frames of the mode until `running` says no, `update` returns false, or (with `shell`) a
// quit is requested after a frame. The clock paces it; tests give one of their own.
FrameLoopStats runFrameLoop(const FrameMode& mode, PacerClock& pacerClock = systemPacerClock());

// True under a video driver that shows nothing (dummy, offscreen).
[[nodiscard]] bool videoUnseen();
// Clears the window to black and draws the screen in 640 x 400 coordinates onto it.
void drawWindow(SDL_Renderer* renderer, const std::function<void(SDL_Renderer*)>& drawScreen);
