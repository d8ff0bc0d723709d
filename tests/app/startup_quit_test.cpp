// A quit during start-up (SIGTERM, or the window closed) ends the publisher splash's wait and
// skips the intro movie, instead of waiting for the main loop.
#include "app/intro_movie.h"
#include "app/loading_screen.h"
#include "platform/quit_request.h"
#include "platform/screen.h"
#include "support/movie_fixture.h"
#include "support/media_bytes.h"
#include "support/temp_dir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <physfs.h>

#include <chrono>
#include <csignal>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

class StartupQuit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
        ASSERT_NE(PHYSFS_init(nullptr), 0);
        dir_.write("branding/publisher.png", makePng(8, 8));
        ASSERT_NE(PHYSFS_mount(dir_.path().c_str(), nullptr, 1), 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        gRenderer = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(gRenderer, nullptr);
        gQuitRequested = false;
    }
    void TearDown() override {
        SDL_DestroyRenderer(gRenderer);
        gRenderer = nullptr;
        SDL_FreeSurface(surface_);
        PHYSFS_deinit();
        gQuitRequested = false;
        IMG_Quit();
        SDL_Quit();
    }
    // A quit request made the given way: SIGTERM through SDL's handler, or the event itself.
    static void requestQuit(bool signal) {
        if (signal) {
            struct sigaction current {};
            sigaction(SIGTERM, nullptr, &current);
            // Without SDL's handler the signal would end the test program.
            ASSERT_NE(current.sa_handler, SIG_DFL) << "SDL installed no SIGTERM handler";
            std::raise(SIGTERM);
        } else {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }

    TempDir dir_;
    SDL_Surface* surface_ = nullptr;
};

TEST_F(StartupQuit, AQuitEndsThePublisherSplashAndSkipsTheMovie) {
    const std::string movie = (dir_.path() / "intro.wmv").string();
    ASSERT_TRUE(writeTestMovie(movie, 10.0));
    for (bool signal : {true, false}) {
        SCOPED_TRACE(signal ? "SIGTERM" : "quit event");
        gQuitRequested = false;
        requestQuit(signal);
        // The bound only tells an ended wait from the 30 seconds asked for.
        auto start = Clock::now();
        showPublisherSplash(30.0);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
        EXPECT_TRUE(gQuitRequested);

        gQuitRequested = false;
        requestQuit(signal);
        start = Clock::now();
        playIntroMovie(movie.c_str());
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
        EXPECT_TRUE(gQuitRequested);
    }
}

TEST_F(StartupQuit, WithoutAQuitTheSplashWaitsItsTime) {
    const auto start = Clock::now();
    showPublisherSplash(0.3);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_FALSE(gQuitRequested);
    EXPECT_FALSE(pollQuitRequest());
}

}  // namespace
