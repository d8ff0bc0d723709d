// The window on the dummy video driver: full screen toggle, stored window settings, mouse mapping,
// and drawing the logical screen onto the window.
#include <gtest/gtest.h>

#include "app/shell.h"
#include "app/shell_internal.h"
#include "platform/screen.h"
#include "settings/settings_store.h"
#include "settings/window_mode.h"
#include "support/stdout_capture.h"

namespace {

// Gives each test a real 800 x 600 window in the global gWindow, which the shell functions work
// on, and feeds them hand-made events without going through SDL's queue. gWindow, gSettings and
// gQuitRequested are shared by the whole process, so they are reset both before and after a test.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL counts subsystem initialisations, so this call is paired with the SDL_QuitSubSystem
        // in TearDown.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        gWindow = SDL_CreateWindow("Senvaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                   SDL_WINDOW_RESIZABLE);
        ASSERT_NE(gWindow, nullptr) << SDL_GetError();
        gSettings.clearSettings();
        gQuitRequested = false;
    }
    void TearDown() override {
        // The window may be null here, because TearDown also runs after a failed assertion in
        // SetUp. The pointer is then cleared, as WindowQueriesTest requires it to be null.
        if (gWindow) SDL_DestroyWindow(gWindow);
        gWindow = nullptr;
        gSettings.clearSettings();
        gQuitRequested = false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Feeds one event to the shell; returns whether it counted as a window event.
    bool feed(const SDL_Event& event) {
        // Starts false for each event, so the result describes this event alone; in the game loop
        // the flag stays set until the frame time is computed.
        bool windowEventSeen = false;
        handleShellEvent(event, windowEventSeen);
        return windowEventSeen;
    }
    // The braces zero the fields that are not set here, so the handler never reads indeterminate
    // values.
    static SDL_Event keyUp(SDL_Scancode scancode, Uint16 mod) {
        SDL_Event event{};
        event.type = SDL_KEYUP;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        return event;
    }
    static SDL_Event windowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        event.window.data1 = data1;
        event.window.data2 = data2;
        return event;
    }
};

TEST_F(WindowTest, LeftAltReturnTogglesFullscreenOnRelease) {
    // Differs from the 800 x 600 of SetUp, so the size found after the second toggle must come
    // from the settings.
    gSettings.setInt("Window", "Width", 700);
    gSettings.setInt("Window", "Height", 500);
    gSettings.setBool("Window", "Maximized", false);

    EXPECT_FALSE(feed(keyUp(SDL_SCANCODE_RETURN, KMOD_LALT)));
    EXPECT_TRUE(isFullscreen());
    // The fallback passed to getBool is the opposite of the expected value, here and after the
    // second toggle, so a missing key fails the check.
    EXPECT_TRUE(gSettings.getBool("Window", "Fullscreen", false));

    // Num Lock is reported in the same modifier field, so the handler has to test for the left Alt
    // bit and not compare the whole value.
    feed(keyUp(SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_NUM));
    EXPECT_FALSE(isFullscreen());
    EXPECT_FALSE(gSettings.getBool("Window", "Fullscreen", true));
    EXPECT_TRUE(SDL_GetWindowFlags(gWindow) & SDL_WINDOW_RESIZABLE);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(gWindow, &w, &h);
    EXPECT_EQ(w, 700);
    EXPECT_EQ(h, 500);
}

// Near misses of the shortcut: right Alt, no modifier, the keypad's Enter, and the key going down.
// If the press counted as well as the release, one keystroke would toggle twice.
TEST_F(WindowTest, OtherKeysDoNotToggle) {
    feed(keyUp(SDL_SCANCODE_RETURN, KMOD_RALT));
    feed(keyUp(SDL_SCANCODE_RETURN, KMOD_NONE));
    feed(keyUp(SDL_SCANCODE_KP_ENTER, KMOD_LALT));
    SDL_Event press = keyUp(SDL_SCANCODE_RETURN, KMOD_LALT);
    press.type = SDL_KEYDOWN;
    feed(press);
    EXPECT_FALSE(isFullscreen());
    // Checks for the key itself, so even storing an unchanged value would be noticed.
    EXPECT_FALSE(gSettings.hasKey("Window", "Fullscreen"));
}

// Clamps to the same limits as start-up: width 5 becomes 320 and height 100000 becomes 16384.
TEST_F(WindowTest, LeavingFullscreenClampsAnEditedSize) {
    gSettings.setInt("Window", "Width", 5);
    gSettings.setInt("Window", "Height", 100000);
    enterFullscreen();
    leaveFullscreen();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(gWindow, &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 16384);
    EXPECT_EQ(gSettings.getInt("Window", "Width", 0), 5);  // the stored values stay
}

TEST_F(WindowTest, ResizeEventsStoreTheWindowSize) {
    SDL_SetWindowSize(gWindow, 900, 560);
    StdoutCapture capture;
    // The event deliberately carries 1 x 2 while the window is 900 x 560. The log line repeats the
    // event's numbers, but the stored size is read from the window.
    EXPECT_TRUE(feed(windowEvent(SDL_WINDOWEVENT_RESIZED, 1, 2)));
    EXPECT_EQ(capture.take(), "[INFO] : Window resized to 1x2\n");
    EXPECT_EQ(gSettings.getInt("Window", "Width", 0), 900);
    EXPECT_EQ(gSettings.getInt("Window", "Height", 0), 560);

    SDL_SetWindowSize(gWindow, 640, 480);
    StdoutCapture both;
    feed(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480));
    // A size change prints both lines, so it also goes through the handling of a resize.
    EXPECT_EQ(both.take(), "[INFO] : Window size changed to 640x480\n[INFO] : Window resized to 640x480\n");
    EXPECT_EQ(gSettings.getInt("Window", "Width", 0), 640);
    EXPECT_EQ(gSettings.getInt("Window", "Height", 0), 480);
}

TEST_F(WindowTest, MaximizedAndRestoredStoreTheFlag) {
    StdoutCapture capture;
    feed(windowEvent(SDL_WINDOWEVENT_MAXIMIZED));
    feed(windowEvent(SDL_WINDOWEVENT_RESTORED));
    feed(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // The dummy driver keeps no maximized flag, so both report false.
    EXPECT_EQ(
        capture.take(),
        "[INFO] : Window maximized  (false)\n[INFO] : Window restored  (false)\n[INFO] : Window minimized\n");
    EXPECT_TRUE(gSettings.hasKey("Window", "Maximized"));
    // With true as the fallback, false can only be a stored value. It follows the window's flags
    // and not the kind of event, since the maximized event reported false as well.
    EXPECT_FALSE(gSettings.getBool("Window", "Maximized", true));
}

TEST_F(WindowTest, InFullscreenWindowEventsStoreNothing) {
    enterFullscreen();
    // Cleared after entering full screen, so anything found at the end was stored by the events
    // below. Storing the full-screen size would overwrite the one leaveFullscreen needs.
    gSettings.clearSettings();
    StdoutCapture capture;
    feed(windowEvent(SDL_WINDOWEVENT_RESIZED, 1024, 768));
    feed(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768));
    feed(windowEvent(SDL_WINDOWEVENT_MAXIMIZED));
    feed(windowEvent(SDL_WINDOWEVENT_RESTORED));
    capture.take();
    EXPECT_TRUE(gSettings.sections().empty());
}

TEST_F(WindowTest, EveryWindowEventZeroesTheNextFrameAndQuitEndsTheLoop) {
    // These two kinds have nothing to store, yet they must still set the flag that makes
    // computeFrameTime return 0. The mouse motion further down is the counterexample.
    EXPECT_TRUE(feed(windowEvent(SDL_WINDOWEVENT_ENTER)));
    EXPECT_TRUE(feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(feed(motion));
    EXPECT_FALSE(gQuitRequested);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    feed(quit);
    EXPECT_TRUE(gQuitRequested);
}

TEST_F(WindowTest, WindowToLogicalOn1280By720) {
    // The scale is the smaller of 1280/640 = 2 and 720/400 = 1.8. The picture is thus 1152 wide,
    // with bars of 64 at the sides.
    SDL_SetWindowSize(gWindow, 1280, 720);
    int x = 64;
    int y = 0;
    windowToLogical(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    x = 1216;
    y = 720;
    windowToLogical(x, y);
    // (1216 - 64) / 1.8 = 640 is one past the last logical column: positions off the picture are
    // not clamped, so callers must check the range.
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 400);
    x = 0;  // on the left bar
    y = 360;
    windowToLogical(x, y);
    // (0 - 64) / 1.8 is about -35.6, cut towards zero.
    EXPECT_EQ(x, -35);
    EXPECT_EQ(y, 200);
}

struct MapCase {
    int w;
    int h;
    int x;
    int y;
    int expectedX;
    int expectedY;
};

class WindowToLogicalTest : public ::testing::TestWithParam<MapCase> {};

// The size is passed in, so sizes that no real window has, such as 0 or -5, can be tested without
// SDL.
TEST_P(WindowToLogicalTest, Maps) {
    const MapCase& c = GetParam();
    int x = c.x;
    int y = c.y;
    windowToLogicalForSize(c.w, c.h, x, y);
    EXPECT_EQ(x, c.expectedX);
    EXPECT_EQ(y, c.expectedY);
}

// For 1280 x 1024 the scale is 2 and the picture 800 high, so the bars are 112: y = 50 gives (50 -
// 112) / 2 = -31. A 1 x 1 window would need a picture less than one pixel high, so both results
// are -1. A 1000 x 1 window still has room for a picture one pixel wide at x = 499, and (500 -
// 499) * 640 / 1 = 640.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowToLogicalTest,
                         ::testing::Values(MapCase{640, 400, 320, 200, 320, 200},   // exact fit
                                           MapCase{1280, 800, 639, 399, 319, 199},  // 2x
                                           MapCase{1280, 1024, 0, 112, 0, 0},       // bars above and below
                                           MapCase{1280, 1024, 1279, 911, 639, 399},
                                           MapCase{1280, 1024, 10, 50, 5, -31},  // on the top bar
                                           MapCase{0, 0, 10, 10, -1, -1},        // no window
                                           MapCase{1, 1, 0, 0, -1, -1},          // too small to map
                                           MapCase{1, 1000, 0, 0, -1, -1},
                                           MapCase{1000, 1, 500, 0, 640, 0},  // one row: still mapped
                                           MapCase{1000, 0, 0, 0, -1, -1}, MapCase{-5, 400, 0, 0, -1, -1}));

TEST(WindowQueriesTest, NoWindowIsInactiveWithoutFocus) {
    // Depends on the WindowTest fixture having cleared the pointer when these tests share a
    // process.
    ASSERT_EQ(gWindow, nullptr);
    EXPECT_FALSE(isWindowActive());
    EXPECT_FALSE(hasInputFocus());
    EXPECT_FALSE(isFullscreen());
    int x = 5;
    int y = 5;
    windowToLogical(x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

// drawFrame on a software renderer whose target is 800 x 400: bars of 80 pixels left and right.
TEST(DrawFrameTest, LogicalScreenFillsTheCentreAndLeavesBlackBars) {
    // The software renderer draws into this surface, so the result can be read from its memory. At
    // 800 x 400 the scale is 1 and the picture covers x = 80 to 719.
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 800, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
    ASSERT_NE(renderer, nullptr);
    // drawFrame takes the texture from this global, and a texture works only with the renderer
    // that created it.
    gLogicalScreenTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                              LOGICAL_WIDTH, LOGICAL_HEIGHT);
    ASSERT_NE(gLogicalScreenTexture, nullptr);
    // What the front end left in the logical screen last frame stays there (it is not cleared).
    SDL_SetRenderTarget(renderer, gLogicalScreenTexture);
    SDL_SetRenderDrawColor(renderer, 200, 10, 20, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    drawFrame(renderer);
    // SDL may queue drawing commands; presenting carries them out, so the surface must not be read
    // earlier.
    SDL_RenderPresent(renderer);

    // Rows are pitch bytes apart and a pixel takes 4 bytes. SDL_GetRGBA splits the value by the
    // surface's own format, so the byte order does not matter.
    auto pixel = [&](int x, int y) {
        Uint32 value = 0;
        SDL_memcpy(&value, static_cast<Uint8*>(window->pixels) + y * window->pitch + x * 4, 4);
        SDL_Color c{};
        SDL_GetRGBA(value, window->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    EXPECT_EQ(pixel(10, 200).r, 0);
    EXPECT_EQ(pixel(790, 200).r, 0);
    EXPECT_EQ(pixel(400, 200).r, 200);
    // Just inside the left edge of the picture, which catches a bar that is too wide.
    EXPECT_EQ(pixel(81, 0).g, 10);
    // drawFrame has to leave the window as the target, or later drawing would land in the logical
    // screen.
    EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr);

    // Order matters: the texture belongs to the renderer, and the renderer draws into the surface,
    // so the surface goes last.
    SDL_DestroyTexture(gLogicalScreenTexture);
    gLogicalScreenTexture = nullptr;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(window);
}

}  // namespace
