// The one frame loop: the order of a frame, a still picture drawn once and again only for an
// event or the mode's own change, the ends of a loop, and the pacing on a clock of the test's.
#include <gtest/gtest.h>

#include <vector>

#include "app/frame_loop.h"
#include "platform/screen.h"

namespace {

// A clock whose sleeps take no time.
class InstantClock final : public PacerClock {
public:
    double now() override { return t_ += 0.00001; }
    void sleepUntil(double seconds) override {
        if (seconds > t_) t_ = seconds;
        ++sleeps;
    }
    [[nodiscard]] double at() const { return t_; }
    int sleeps = 0;

private:
    double t_ = 50.0;
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 40, 32, SDL_PIXELFORMAT_ARGB8888);
        gRenderer = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(gRenderer, nullptr) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        gQuitRequested = false;
    }
    void TearDown() override {
        SDL_DestroyRenderer(gRenderer);
        gRenderer = nullptr;
        SDL_FreeSurface(surface_);
        gQuitRequested = false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    static void pushUserEvent() {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    SDL_Surface* surface_ = nullptr;
    InstantClock clock_;
};

TEST_F(FrameLoopTest, AStillPictureIsDrawnOnceAndAgainForAnEventOrAChange) {
    int frame = 0;
    std::vector<int> drawn, events;
    FrameMode mode;
    mode.whileHidden = WhileHidden::Draw;  // the test has no window
    mode.running = [&] { return frame < 12; };
    mode.event = [&](const SDL_Event&) { events.push_back(frame + 1); };
    mode.update = [&](double) {
        ++frame;
        if (frame == 4) pushUserEvent();  // polled at the start of frame 5
        return true;
    };
    mode.changed = [&] { return frame == 8; };  // a timer shows something
    mode.draw = [&](SDL_Renderer* renderer) {
        EXPECT_EQ(renderer, gRenderer);
        drawn.push_back(frame);
    };
    const double start = clock_.at();
    const FrameLoopStats stats = runFrameLoop(mode, clock_);
    EXPECT_EQ(stats.frames, 12);
    EXPECT_EQ(events, std::vector<int>({5}));
    EXPECT_EQ(drawn, std::vector<int>({1, 5, 8}));
    EXPECT_EQ(stats.drawn, 3);
    // Frames that draw nothing still take their interval: a still screen is not a busy loop.
    EXPECT_NEAR(clock_.at() - start, 9 / 60.0, 0.01);
}

TEST_F(FrameLoopTest, AModeWithoutASignalIsDrawnEveryFrame) {
    int frame = 0;
    FrameMode mode;
    mode.whileHidden = WhileHidden::Draw;
    mode.running = [&] { return frame < 5; };
    mode.update = [&](double) { return ++frame > 0; };
    EXPECT_EQ(runFrameLoop(mode, clock_).drawn, 5);
}

TEST_F(FrameLoopTest, AnUpdateEndsTheLoopBeforeDrawingAndAQuitAfterItsFrame) {
    int frame = 0, drawn = 0;
    FrameMode mode;
    mode.whileHidden = WhileHidden::Draw;
    mode.update = [&](double) { return ++frame < 3; };
    mode.draw = [&](SDL_Renderer*) { ++drawn; };
    EXPECT_EQ(runFrameLoop(mode, clock_).frames, 3);
    EXPECT_EQ(drawn, 2);

    // A quit asked for in a frame: that frame is still updated and drawn, then the loop ends.
    frame = drawn = 0;
    mode.update = [&](double) {
        if (++frame == 2) gQuitRequested = true;
        return true;
    };
    EXPECT_EQ(runFrameLoop(mode, clock_).frames, 2);
    EXPECT_EQ(drawn, 2);
    // Without the shell's part (the movie) the quit is the mode's own business.
    gQuitRequested = false;
    frame = drawn = 0;
    mode.shell = false;
    mode.running = [&] { return frame < 4; };
    EXPECT_EQ(runFrameLoop(mode, clock_).frames, 4);
}

TEST_F(FrameLoopTest, AModeWithItsOwnClockWaitsWhatItAsks) {
    int frame = 0;
    FrameMode mode;
    mode.shell = false;
    mode.running = [&] { return frame < 4; };
    mode.update = [&](double) { return ++frame > 0; };
    mode.changed = [] { return false; };
    mode.nextFrameIn = [] { return 0.01; };
    const double start = clock_.at();
    EXPECT_EQ(runFrameLoop(mode, clock_).drawn, 1);
    EXPECT_NEAR(clock_.at() - start, 0.04, 0.001);
}

}  // namespace
