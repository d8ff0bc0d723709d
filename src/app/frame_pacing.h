// Pacing of the main loop: a wait for events while the window is not shown, and a frame limiter
// for systems where vertical sync does not hold the presents back (virtual machines, some
// drivers, virtual X servers).
#pragma once

#include <SDL.h>

#include <array>

// How long the loop waits for an event while the window is minimised or hidden.
constexpr int INACTIVE_WAIT_MS = 100;
// The refresh rate taken when the display reports none.
constexpr int FALLBACK_REFRESH_RATE = 60;

// Decides from the measured frame times whether vertical sync paces the presents. A frame that
// vsync holds back takes about a refresh interval; when the recent frames take much less, the
// limiter asks for the rest of each interval to be waited.
class FrameLimiter {
public:
    // Frames the decision looks at.
    static constexpr int WINDOW = 30;

    // Notes one frame's own time (events, update, drawing and present, without the limiter's
    // wait) with the display's refresh interval, both in seconds; returns the seconds to wait
    // before the next frame: 0 while vsync paces, the rest of the interval while it does not.
    [[nodiscard]] double frameDone(double busySeconds, double refreshInterval);
    // True while the limiter paces the frames.
    [[nodiscard]] bool limiting() const { return limiting_; }

private:
    std::array<double, WINDOW> recent_{};
    int count_ = 0;
    int next_ = 0;
    bool limiting_ = false;
};

// Seconds per refresh at the given rate in Hz; a rate of 0 or less counts as 60 Hz.
[[nodiscard]] double refreshInterval(int refreshRate);
// The refresh rate of the window's display: its current mode's, else the desktop mode's; 0 when
// neither says.
[[nodiscard]] int displayRefreshRate(SDL_Window* window);
// The part of a wait that SDL_Delay sleeps, in whole milliseconds: it ends at least a
// millisecond early so that the spin after it meets the end precisely.
[[nodiscard]] Uint32 coarseSleepMs(double seconds);
// Waits the given seconds: sleeps most of it, then spins on the performance counter.
void waitPrecisely(double seconds);
// After a frame that began at the counter value frameStart: notes its time and waits what the
// limiter asks for, at the refresh rate of the window's display.
void paceFrame(FrameLimiter& limiter, Uint64 frameStart);
// While the game window is not active (minimised or hidden), blocks until an event arrives or
// INACTIVE_WAIT_MS have passed; the event stays in the queue. Returns at once otherwise.
void waitWhileInactive();

// The clock of a frame loop (the main loop, a playback, the online screens and match): when the
// frame began, the seconds since the last frame, and the pacing of the frame to the display.
class FrameClock {
public:
    FrameClock() : lastCounter_(SDL_GetPerformanceCounter()) {}
    // The frame begins now.
    void begin() { frameStart_ = SDL_GetPerformanceCounter(); }
    // Set by the shell's event handling when a window event came: that frame's time is dropped.
    [[nodiscard]] bool& windowEventSeen() { return windowEventSeen_; }
    // Seconds since the last call: 0 right after a window event, at most 0.1.
    [[nodiscard]] double frameTime();
    // Notes the frame's time and waits what the limiter asks for.
    void pace() { paceFrame(limiter_, frameStart_); }

private:
    FrameLimiter limiter_;
    Uint64 lastCounter_;
    Uint64 frameStart_ = 0;
    bool windowEventSeen_ = false;
};
