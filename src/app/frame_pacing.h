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
// The part of a wait that SDL_Delay sleeps where no precise timer is at hand, in whole
// milliseconds: it ends at least a millisecond early, as SDL_Delay wakes up late by up to that.
[[nodiscard]] Uint32 coarseSleepMs(double seconds);

// How long before the end of a wait the pacer stops sleeping and spins on the clock: a precise
// timer's wake-up comes late by tens of microseconds, so the spin is short.
constexpr double SPIN_SECONDS = 0.0005;

// The clock the pacer waits on; the tests give it a clock of their own.
class PacerClock {
public:
    virtual ~PacerClock() = default;
    // Monotonic seconds.
    [[nodiscard]] virtual double now() = 0;
    // Sleeps until about the given reading of now(); it may wake a little early or late.
    virtual void sleepUntil(double seconds) = 0;
};
// The system's monotonic clock, with clock_nanosleep to an absolute time (SDL_Delay where there
// is none).
[[nodiscard]] PacerClock& systemPacerClock();
// Waits until the clock reads end: sleeps until SPIN_SECONDS before it (again after an early
// wake-up), then spins on the clock for what is left, at most SPIN_SECONDS.
void waitUntil(PacerClock& clock, double end);
// Waits the given seconds on the system clock, as waitUntil does.
void waitPrecisely(double seconds);
// After a frame that began at the counter value frameStart: notes its time and waits what the
// limiter asks for, at the refresh rate of the window's display.
void paceFrame(FrameLimiter& limiter, Uint64 frameStart, PacerClock& clock);
// While the game window is not active (minimised or hidden), blocks until an event arrives or
// INACTIVE_WAIT_MS have passed; the event stays in the queue. Returns at once otherwise.
void waitWhileInactive();

// The clock of a frame loop (the main loop, a playback, the online screens and match): when the
// frame began, the seconds since the last frame, and the pacing of the frame to the display.
class FrameClock {
public:
    explicit FrameClock(PacerClock& clock = systemPacerClock())
        : clock_(clock), lastCounter_(SDL_GetPerformanceCounter()) {}
    // The frame begins now.
    void begin() { frameStart_ = SDL_GetPerformanceCounter(); }
    // Set by the shell's event handling when a window event came: that frame's time is dropped.
    [[nodiscard]] bool& windowEventSeen() { return windowEventSeen_; }
    // Seconds since the last call: 0 right after a window event, at most 0.1.
    [[nodiscard]] double frameTime();
    // Notes the frame's time and waits what the limiter asks for.
    void pace() { paceFrame(limiter_, frameStart_, clock_); }
    // After a frame that drew nothing: waits for the rest of a refresh interval from its start.
    // Such a frame's time is not the limiter's business: it says nothing about vsync.
    void idle();
    // Waits the given seconds (a mode with a clock of its own, the movie).
    void wait(double seconds) { waitUntil(clock_, clock_.now() + seconds); }

private:
    PacerClock& clock_;
    FrameLimiter limiter_;
    Uint64 lastCounter_;
    Uint64 frameStart_ = 0;
    bool windowEventSeen_ = false;
};
