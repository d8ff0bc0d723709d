// The main loop's pacing: the limiter's decision from frame times, the split of a wait into sleep
// and spin, and the wait for events while the window is not active.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/frame_pacing.h"
#include "platform/screen.h"

namespace {

constexpr double AT60 = 1.0 / 60.0;

// The waits the limiter asks for after each of the frame times, all at 60 Hz.
std::vector<double> waitsFor(FrameLimiter& limiter, const std::vector<double>& busy) {
    std::vector<double> waits;
    for (double b : busy) waits.push_back(limiter.frameDone(b, AT60));
    return waits;
}

std::vector<double> repeated(double value, int count) { return std::vector<double>(count, value); }

TEST(FrameLimiterTest, WorkingVsyncIsNeverPaced) {
    FrameLimiter limiter;
    // Jittery presents around the interval, and a driver that queues the first frames before it blocks.
    std::vector<double> busy = {0.0004, 0.0004, 0.0005};
    for (int i = 0; i < 200; ++i) busy.push_back(AT60 + (i % 5 - 2) * 0.0015);
    for (double wait : waitsFor(limiter, busy)) EXPECT_EQ(wait, 0.0);
    EXPECT_FALSE(limiter.limiting());
    // A slow stretch (missed refreshes) is no reason to pace either.
    for (double wait : waitsFor(limiter, repeated(2 * AT60, 60))) EXPECT_EQ(wait, 0.0);
    EXPECT_FALSE(limiter.limiting());
}

TEST(FrameLimiterTest, PresentsMuchFasterThanTheRefreshArePacedToIt) {
    FrameLimiter limiter;
    const std::vector<double> waits = waitsFor(limiter, repeated(0.0002, 40));
    // The decision needs a full window of frames, then every frame is filled up to the interval.
    for (int i = 0; i < FrameLimiter::WINDOW - 1; ++i) EXPECT_EQ(waits[i], 0.0) << i;
    for (int i = FrameLimiter::WINDOW - 1; i < 40; ++i) EXPECT_DOUBLE_EQ(waits[i], AT60 - 0.0002) << i;
    EXPECT_TRUE(limiter.limiting());
    // A single frame longer than the interval waits nothing, and the limiter stays on.
    EXPECT_EQ(limiter.frameDone(0.02, AT60), 0.0);
    EXPECT_TRUE(limiter.limiting());
    // At 144 Hz the frame is filled to the shorter interval.
    EXPECT_DOUBLE_EQ(limiter.frameDone(0.001, 1.0 / 144.0), 1.0 / 144.0 - 0.001);
}

TEST(FrameLimiterTest, SwitchesOnlyWhenTheMedianCrossesItsLine) {
    struct Case {
        double startShare;  // frame time of the first 60 frames, as a share of the interval
        double thenShare;   // and of the next 60
        bool limiting;      // after both
    };
    const Case cases[] = {
        {0.01, 0.6, true},   // limiting, frames in between: stays on
        {0.01, 0.8, false},  // limiting, frames near the interval: vsync works after all
        {0.6, 0.01, true},   // not limiting, then fast: on
        {0.6, 0.45, true},   // under half: on
        {0.8, 0.6, false},   // not limiting and never under half: stays off
    };
    for (const Case& c : cases) {
        FrameLimiter limiter;
        (void)waitsFor(limiter, repeated(c.startShare * AT60, 60));
        (void)waitsFor(limiter, repeated(c.thenShare * AT60, 60));
        EXPECT_EQ(limiter.limiting(), c.limiting) << c.startShare << " then " << c.thenShare;
    }
    // A few fast frames among vsync-paced ones do not move the median.
    FrameLimiter limiter;
    std::vector<double> mixed;
    for (int i = 0; i < 120; ++i) mixed.push_back(i % 3 == 0 ? 0.0003 : AT60);
    for (double wait : waitsFor(limiter, mixed)) EXPECT_EQ(wait, 0.0);
}

TEST(FramePacingTest, RefreshIntervalFallsBackTo60Hz) {
    EXPECT_DOUBLE_EQ(refreshInterval(60), AT60);
    EXPECT_DOUBLE_EQ(refreshInterval(144), 1.0 / 144.0);
    EXPECT_DOUBLE_EQ(refreshInterval(0), AT60);
    EXPECT_DOUBLE_EQ(refreshInterval(-3), AT60);
}

TEST(FramePacingTest, SleepLeavesAtLeastAMillisecondForTheSpin) {
    struct Case {
        double seconds;
        Uint32 ms;
    };
    const Case cases[] = {{AT60, 15}, {0.0105, 9}, {0.002, 1}, {0.0019, 0},
                          {0.0005, 0}, {0.0, 0},    {-1.0, 0}};
    for (const Case& c : cases) EXPECT_EQ(coarseSleepMs(c.seconds), c.ms) << c.seconds;
}

// A clock that moves only when asked: a sleep lands `lateBy` after the time asked for (negative:
// early, for the first `earlyWakes` sleeps), and every reading while awake costs `readCost`.
class FakePacerClock final : public PacerClock {
public:
    double now() override {
        ++reads_;
        ++readsSinceSleep_;
        const double t = t_;
        t_ += readCost;
        return t;
    }
    void sleepUntil(double seconds) override {
        sleeps.push_back(seconds);
        const double wake = earlyWakes > 0 ? seconds - earlyBy : seconds + lateBy;
        if (earlyWakes > 0) --earlyWakes;
        if (wake > t_) t_ = wake;
        readsSinceSleep_ = 0;
    }
    // The clock readings taken after the last sleep (the spin, and the reading that ends it).
    [[nodiscard]] int readsAfterLastSleep() const { return readsSinceSleep_; }
    [[nodiscard]] double at() const { return t_; }

    double lateBy = 0.0;
    double earlyBy = 0.0;
    int earlyWakes = 0;
    double readCost = 0.00001;
    std::vector<double> sleeps;

private:
    double t_ = 100.0;
    int reads_ = 0;
    int readsSinceSleep_ = 0;
};

TEST(FramePacingTest, TheWaitSleepsToHalfAMillisecondBeforeItsEndAndSpinsAtMostThat) {
    struct Case {
        const char* what;
        double wait;
        double lateBy;
        int earlyWakes;
        std::size_t sleeps;  // how often it slept
        int mostSpinReads;   // clock readings after the last sleep, at most
    };
    constexpr int FULL_SPIN = static_cast<int>(SPIN_SECONDS / 0.00001) + 2;
    const Case cases[] = {
        {"a precise timer", AT60, 0.0, 0, 1, FULL_SPIN},
        {"a timer 0.2 ms late", AT60, 0.0002, 0, 1, FULL_SPIN - 18},
        {"a timer that oversleeps the end", AT60, 0.002, 0, 1, 1},
        {"a timer woken 3 ms early once", AT60, 0.0, 1, 2, FULL_SPIN},
        {"a wait shorter than the spin", 0.0003, 0.0, 0, 0, FULL_SPIN},
        {"no wait", 0.0, 0.0, 0, 0, 1},
        {"a wait that is over", -0.004, 0.0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        FakePacerClock clock;
        clock.lateBy = c.lateBy;
        clock.earlyWakes = c.earlyWakes;
        clock.earlyBy = 0.003;
        const double start = clock.at();
        const double end = start + c.wait;
        waitUntil(clock, end);
        EXPECT_GE(clock.at(), end) << c.what;
        EXPECT_EQ(clock.sleeps.size(), c.sleeps) << c.what;
        for (double asked : clock.sleeps) EXPECT_DOUBLE_EQ(asked, end - SPIN_SECONDS) << c.what;
        EXPECT_LE(clock.readsAfterLastSleep(), c.mostSpinReads) << c.what;
        // Never more than the spin's worth of time past the end, whatever the timer did.
        EXPECT_LE(clock.at() - std::max(end, start), std::max(c.lateBy, 0.00002)) << c.what;
    }
}

TEST(FramePacingTest, AFrameClockWaitsTheLimitersShareOrTheRestOfAnIdleFrameOnItsClock) {
    FakePacerClock clock;
    FrameClock frames(clock);
    // Fast frames switch the limiter on: from then on each frame waits about an interval.
    for (int i = 0; i < FrameLimiter::WINDOW + 5; ++i) {
        frames.begin();
        frames.pace();
    }
    ASSERT_GE(clock.sleeps.size(), 5u);
    // An idle frame waits for the rest of its interval too, without a limiter of its own.
    const std::size_t before = clock.sleeps.size();
    const double start = clock.at();
    frames.begin();
    frames.idle();
    EXPECT_EQ(clock.sleeps.size(), before + 1);
    EXPECT_NEAR(clock.at() - start, AT60, 0.002);
}

TEST(FramePacingTest, WaitPreciselyWaitsAtLeastTheTime) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (double seconds : {0.0003, 0.0042}) {
        const Uint64 start = SDL_GetPerformanceCounter();
        waitPrecisely(seconds);
        const double waited =
            static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
        EXPECT_GE(waited, seconds);
    }
}

TEST(FramePacingTest, AnInactiveWindowWaitsForAnEventAndLeavesItQueued) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_EQ(gWindow, nullptr);  // no window: not active
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event pushed{};
    pushed.type = SDL_USEREVENT;
    pushed.user.code = 19;
    ASSERT_EQ(SDL_PushEvent(&pushed), 1);
    waitWhileInactive();
    SDL_Event event{};
    ASSERT_EQ(SDL_PollEvent(&event), 1);
    EXPECT_EQ(event.type, static_cast<Uint32>(SDL_USEREVENT));
    EXPECT_EQ(event.user.code, 19);
    // With nothing queued the wait ends by itself.
    waitWhileInactive();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace
