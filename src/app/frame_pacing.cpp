// The main loop's waits: for events while inactive, and for the display's rate without vsync.
#include "app/frame_pacing.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

#include "app/shell_internal.h"
#include "platform/screen.h"

namespace {

// A median under half an interval is "much faster" than the display; the limiter lets go again
// only above three quarters, so frames near the line do not switch it back and forth.
constexpr double START_SHARE = 0.5;
constexpr double STOP_SHARE = 0.75;
// What SDL_Delay leaves for the spin: its wake-up comes late by a fraction of this.
constexpr double COARSE_SPIN_SECONDS = 0.001;
// A wake-up this close to the time asked for counts as on time: the rest is spun.
constexpr double WAKE_TOLERANCE = 0.00005;

class SystemPacerClock final : public PacerClock {
public:
    double now() override {
#ifdef CLOCK_MONOTONIC
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
#else
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
#endif
    }

    void sleepUntil(double seconds) override {
#if defined(CLOCK_MONOTONIC) && defined(TIMER_ABSTIME)
        if (!(seconds > 0.0)) return;
        timespec until{};
        until.tv_sec = static_cast<time_t>(seconds);
        until.tv_nsec = static_cast<long>((seconds - static_cast<double>(until.tv_sec)) * 1e9);
        if (until.tv_nsec >= 1000000000L) until.tv_nsec = 999999999L;
        // A signal cuts the sleep short; the absolute time makes going on exact.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
#else
        if (const Uint32 ms = coarseSleepMs(seconds - now() + SPIN_SECONDS)) SDL_Delay(ms);
#endif
    }
};

}  // namespace

double FrameLimiter::frameDone(double busySeconds, double refreshInterval) {
    recent_[next_] = busySeconds;
    next_ = (next_ + 1) % WINDOW;
    if (count_ < WINDOW) ++count_;
    if (count_ == WINDOW) {
        std::array<double, WINDOW> sorted = recent_;
        std::nth_element(sorted.begin(), sorted.begin() + WINDOW / 2, sorted.end());
        const double median = sorted[WINDOW / 2];
        if (!limiting_ && median < START_SHARE * refreshInterval) limiting_ = true;
        if (limiting_ && median > STOP_SHARE * refreshInterval) limiting_ = false;
    }
    if (!limiting_ || busySeconds >= refreshInterval) return 0.0;
    return refreshInterval - busySeconds;
}

double refreshInterval(int refreshRate) {
    return 1.0 / (refreshRate > 0 ? refreshRate : FALLBACK_REFRESH_RATE);
}

int displayRefreshRate(SDL_Window* window) {
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0) return 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 0;
}

Uint32 coarseSleepMs(double seconds) {
    const double ms = std::floor((seconds - COARSE_SPIN_SECONDS) * 1000.0);
    return ms > 0.0 ? static_cast<Uint32>(ms) : 0;
}

PacerClock& systemPacerClock() {
    static SystemPacerClock clock;
    return clock;
}

void waitUntil(PacerClock& clock, double end) {
    if (std::isnan(end)) return;
    for (double now = clock.now(); now < end; now = clock.now()) {
        // Asleep while more than the spin is left; a wake-up that comes early sleeps again.
        if (end - now > SPIN_SECONDS + WAKE_TOLERANCE) clock.sleepUntil(end - SPIN_SECONDS);
    }
}

void waitPrecisely(double seconds) {
    if (!(seconds > 0.0)) return;
    PacerClock& clock = systemPacerClock();
    waitUntil(clock, clock.now() + seconds);
}

namespace {

double secondsSinceCounter(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void paceFrame(FrameLimiter& limiter, Uint64 frameStart, PacerClock& clock) {
    const double wait =
        limiter.frameDone(secondsSinceCounter(frameStart), refreshInterval(displayRefreshRate(gWindow)));
    if (wait > 0.0) waitUntil(clock, clock.now() + wait);
}

void FrameClock::idle() {
    const double left = refreshInterval(displayRefreshRate(gWindow)) - secondsSinceCounter(frameStart_);
    if (left > 0.0) wait(left);
}

void waitWhileInactive() {
    if (!isWindowActive()) SDL_WaitEventTimeout(nullptr, INACTIVE_WAIT_MS);
}

double FrameClock::frameTime() {
    return computeFrameTime(SDL_GetPerformanceCounter(), lastCounter_, SDL_GetPerformanceFrequency(),
                            windowEventSeen_);
}
