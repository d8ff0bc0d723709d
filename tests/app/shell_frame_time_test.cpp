// The frame time: counter difference in seconds, capped at 0.1, and 0 after a window event.
#include <gtest/gtest.h>

#include "app/shell_internal.h"

namespace {

struct FrameCase {
    Uint64 last;
    Uint64 now;
    Uint64 frequency;
    bool windowEvent;
    double expected;
};

class FrameTimeTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTimeTest, Rules) {
    const FrameCase& c = GetParam();
    Uint64 last = c.last;
    bool windowEventSeen = c.windowEvent;
    EXPECT_DOUBLE_EQ(computeFrameTime(c.now, last, c.frequency, windowEventSeen), c.expected);
    EXPECT_EQ(last, c.now);
    EXPECT_FALSE(windowEventSeen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTimeTest,
    ::testing::Values(FrameCase{1000, 1016, 1000, false, 0.016},             // a 60 Hz frame
                      FrameCase{0, 1000000000, 1000000000, false, 0.1},      // a one-second stall
                      FrameCase{5, 2000000005, 1000000000, false, 0.1},      // two seconds: exactly the cap
                      FrameCase{0, 100, 1000, false, 0.1},                   // exactly the cap
                      FrameCase{0, 99, 1000, false, 0.099},                  // just under it
                      FrameCase{7, 7, 1000, false, 0.0},                     // no time passed
                      FrameCase{1000, 1016, 1000, true, 0.0},                // window event: 0
                      FrameCase{0, 5000000000ull, 1000000000, true, 0.0}));  // also after a long stall

TEST(FrameTimeTest, OnlyTheNextFrameAfterAWindowEventIsZero) {
    Uint64 last = 0;
    bool seen = true;
    EXPECT_DOUBLE_EQ(computeFrameTime(10, last, 1000, seen), 0.0);
    EXPECT_DOUBLE_EQ(computeFrameTime(30, last, 1000, seen), 0.02);
}

}  // namespace
