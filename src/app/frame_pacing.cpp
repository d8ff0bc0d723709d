// The main loop's waits: for events while inactive, and for the display's rate without vsync.
#include "app/frame_pacing.h"

#include <algorithm>
#include <cmath>

#include "app/shell_internal.h"
#include "platform/screen.h"

namespace {

// A median under half an interval is "much faster" than the display; the limiter lets go again
// only above three quarters, so frames near the line do not switch it back and forth.
constexpr double kStartShare = 0.5;
constexpr double kStopShare = 0.75;
// What SDL_Delay leaves for the spin: its wake-up comes late by a fraction of this.
constexpr double kSpinSeconds = 0.001;

}  // namespace

double FrameLimiter::frameDone(double busySeconds, double refreshInterval) {
    recent_[next_] = busySeconds;
    next_ = (next_ + 1) % WINDOW;
    if (count_ < WINDOW) ++count_;
    if (count_ == WINDOW) {
        std::array<double, WINDOW> sorted = recent_;
        std::nth_element(sorted.begin(), sorted.begin() + WINDOW / 2, sorted.end());
        const double median = sorted[WINDOW / 2];
        if (!limiting_ && median < kStartShare * refreshInterval) limiting_ = true;
        if (limiting_ && median > kStopShare * refreshInterval) limiting_ = false;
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
    const double ms = std::floor((seconds - kSpinSeconds) * 1000.0);
    return ms > 0.0 ? static_cast<Uint32>(ms) : 0;
}

void waitPrecisely(double seconds) {
    if (!(seconds > 0.0)) return;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 end =
        SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * static_cast<double>(frequency));
    if (const Uint32 ms = coarseSleepMs(seconds)) SDL_Delay(ms);
    while (SDL_GetPerformanceCounter() < end) {
    }
}

void paceFrame(FrameLimiter& limiter, Uint64 frameStart) {
    const double busy = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    waitPrecisely(limiter.frameDone(busy, refreshInterval(displayRefreshRate(gWindow))));
}

void waitWhileInactive() {
    if (!isWindowActive()) SDL_WaitEventTimeout(nullptr, INACTIVE_WAIT_MS);
}

double FrameClock::frameTime() {
    return computeFrameTime(SDL_GetPerformanceCounter(), lastCounter_, SDL_GetPerformanceFrequency(),
                            windowEventSeen_);
}
