// The playback's pacing: recorded frames follow the window's time at one or four times the speed.
#include <gtest/gtest.h>

#include "app/recording_playback.h"

TEST(PlaybackPacer, PlaysTheRecordedTimeAtTheChosenSpeed) {
    struct Case {
        double window;  // seconds between two pictures
        int speed;
        double recorded;  // seconds of each recorded frame
        int perPicture;   // frames a picture when steady, -1 when it varies
        int inASecond;    // frames played in one second of pictures
    };
    const Case cases[] = {
        {1.0 / 60, 1, 1.0 / 60, 1, 60},    // the rate it was recorded at: one for one
        {1.0 / 60, 4, 1.0 / 60, 4, 240},   // Right held
        {1.0 / 30, 1, 1.0 / 60, 2, 60},    // a slow window catches up
        {1.0 / 144, 1, 1.0 / 60, -1, 60},  // a fast one waits
        {1.0 / 64, 1, 1.0 / 60, -1, 60},   // nearly equal rates still keep time
    };
    for (const Case& c : cases) {
        PlaybackPacer pacer;
        const int pictures = static_cast<int>(1.0 / c.window + 0.5);
        int total = 0;
        for (int p = 0; p < pictures; ++p) {
            pacer.add(c.window, c.speed);
            int now = 0;
            while (pacer.take(c.recorded)) ++now;
            if (c.perPicture >= 0) {
                EXPECT_EQ(now, c.perPicture) << "picture " << p << " at " << c.window;
            }
            total += now;
        }
        EXPECT_NEAR(total, c.inASecond, 1) << c.window << " x" << c.speed;
    }
}

TEST(PlaybackPacer, FramesOfNoTimeAreDueAtOnceAndAResetForgetsTheDebt) {
    PlaybackPacer pacer;
    EXPECT_TRUE(pacer.take(0.0));  // the frame after a window event took no time
    pacer.add(1.0, 1);
    pacer.reset();
    EXPECT_FALSE(pacer.take(1.0 / 60));
}
