// The publisher splash and the loading screen, drawn on a software renderer and read back.
#include "app/loading_screen.h"

#include "app/shell.h"
#include "settings/settings_store.h"
#include "support/stdout_capture.h"
#include "support/temp_dir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <physfs.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr Uint32 BLACK = 0xFF000000;
constexpr Uint32 BLUE = 0xFF0000FF;     // 8-bit background
constexpr Uint32 YELLOW = 0xFFFFFF00;   // 16-bit background
constexpr Uint32 GREEN = 0xFF00FF00;    // empty bar, 8-bit
constexpr Uint32 RED = 0xFFFF0000;      // full bar, 8-bit
constexpr Uint32 CYAN = 0xFF00FFFF;     // empty bar, 16-bit
constexpr Uint32 MAGENTA = 0xFFFF00FF;  // full bar, 16-bit
constexpr Uint32 WHITE = 0xFFFFFFFF;    // the odd last row of a bar, never shown
constexpr Uint32 ORANGE = 0xFFFF8000;   // publisher picture

// Background 400 x 100; bar 300 x 41, so half = 20, x = 50, y = 60 (rows 60..79).
constexpr int BG_W = 400;
constexpr int BG_H = 100;
constexpr int BAR_W = 300;
constexpr int BAR_H = 41;
constexpr int BAR_X = 50;
constexpr int BAR_Y = 60;
constexpr int HALF = 20;

class LoadingScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
        ASSERT_NE(PHYSFS_init(nullptr), 0);
        fs::create_directories(dir_.path() / "branding");
        ASSERT_NE(PHYSFS_mount(dir_.path().c_str(), nullptr, 1), 0);
        gSettings.clearSettings();
    }

    void TearDown() override {
        freeSplashTextures();
        useTarget(0, 0);
        PHYSFS_deinit();
        gSettings.clearSettings();
        IMG_Quit();
        SDL_Quit();
    }

    // Makes a cleared software renderer on a w x h surface the game's renderer (0 x 0: none).
    void useTarget(int w, int h) {
        if (gRenderer) SDL_DestroyRenderer(gRenderer);
        gRenderer = nullptr;
        if (target_) SDL_FreeSurface(target_);
        target_ = nullptr;
        if (w <= 0) return;
        target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(target_, nullptr, BLACK);
        gRenderer = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(gRenderer, nullptr) << SDL_GetError();
    }

    // Writes a PNG of w x h filled with colour, with rows [splitRow, splitRow2) in colour2 and
    // rows from splitRow2 on in colour3.
    void writePicture(const std::string& name, int w, int h, Uint32 colour, int splitRow = -1,
                      Uint32 colour2 = 0, int splitRow2 = -1, Uint32 colour3 = 0) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, colour);
        if (splitRow >= 0) {
            SDL_Rect lower{0, splitRow, w, h - splitRow};
            SDL_FillRect(s, &lower, colour2);
        }
        if (splitRow2 >= 0) {
            SDL_Rect last{0, splitRow2, w, h - splitRow2};
            SDL_FillRect(s, &last, colour3);
        }
        ASSERT_EQ(IMG_SavePNG(s, (dir_.path() / name).c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(s);
    }

    void writeLook8() {
        writePicture("splash_8bit.png", BG_W, BG_H, BLUE);
        writePicture("splash_ladebalken_8bit.png", BAR_W, BAR_H, GREEN, HALF, RED, 2 * HALF, WHITE);
    }
    void writeLook16() {
        writePicture("splash_16bit.png", BG_W, BG_H, YELLOW);
        writePicture("splash_ladebalken_16bit.png", BAR_W, BAR_H, CYAN, HALF, MAGENTA, 2 * HALF, WHITE);
    }

    [[nodiscard]] Uint32 pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(target_->pixels) + y * target_->pitch;
        return reinterpret_cast<const Uint32*>(row)[x];
    }
    [[nodiscard]] int countInRow(int y, Uint32 colour) const {
        int n = 0;
        for (int x = 0; x < target_->w; ++x) n += pixel(x, y) == colour;
        return n;
    }
    [[nodiscard]] int countAll(Uint32 colour) const {
        int n = 0;
        for (int y = 0; y < target_->h; ++y) n += countInRow(y, colour);
        return n;
    }

    TempDir dir_;
    SDL_Surface* target_ = nullptr;
};

TEST_F(LoadingScreen, BarFillsFromTheLeftAtEachFraction) {
    writeLook8();
    useTarget(BG_W, BG_H);
    loadSplashTextures();
    ASSERT_NE(gSplashTexture, nullptr);
    ASSERT_NE(gLoadingBarTexture, nullptr);

    const struct {
        double fraction;
        int filled;
    } cases[] = {{0.0, 0}, {0.2, 60}, {0.4, 120}, {0.5, 150}, {0.6, 180}, {0.8, 240}, {1.0, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        drawLoadingProgress(c.fraction);
        // The bar's first and last shown rows: full part from the bar's left edge, empty part after.
        for (int y : {BAR_Y, BAR_Y + HALF - 1}) {
            EXPECT_EQ(countInRow(y, RED), c.filled);
            EXPECT_EQ(countInRow(y, GREEN), BAR_W - c.filled);
            EXPECT_EQ(pixel(BAR_X - 1, y), BLUE);
            EXPECT_EQ(pixel(BAR_X + BAR_W, y), BLUE);
            if (c.filled > 0) {
                EXPECT_EQ(pixel(BAR_X, y), RED);
            }
            if (c.filled < BAR_W) {
                EXPECT_EQ(pixel(BAR_X + c.filled, y), GREEN);
            }
        }
        // Half a bar of background above and below; the odd last row of the picture never shows.
        EXPECT_EQ(countInRow(BAR_Y - 1, BLUE), BG_W);
        EXPECT_EQ(countInRow(BAR_Y + HALF, BLUE), BG_W);
        EXPECT_EQ(countAll(WHITE), 0);
        EXPECT_EQ(countAll(RED) + countAll(GREEN), BAR_W * HALF);
    }
}

TEST_F(LoadingScreen, BackgroundSetsTheLogicalSize) {
    writeLook8();
    // A window twice the picture's size shows the picture scaled up, bar included.
    useTarget(2 * BG_W, 2 * BG_H);
    loadSplashTextures();
    drawLoadingProgress(1.0);
    int w = 0;
    int h = 0;
    SDL_RenderGetLogicalSize(gRenderer, &w, &h);
    EXPECT_EQ(w, BG_W);
    EXPECT_EQ(h, BG_H);
    EXPECT_EQ(countInRow(2 * BAR_Y, RED), 2 * BAR_W);
    EXPECT_EQ(pixel(0, 2 * BG_H - 1), BLUE);
}

TEST_F(LoadingScreen, LookSettingChoosesThePictures) {
    writeLook8();
    writeLook16();
    const struct {
        const char* value;  // nullptr: no setting
        Uint32 background;
        Uint32 emptyBar;
    } cases[] = {{nullptr, BLUE, GREEN},
                 {"0", BLUE, GREEN},
                 {"1", YELLOW, CYAN},
                 {"2", YELLOW, CYAN},
                 {"-1", YELLOW, CYAN}};
    useTarget(BG_W, BG_H);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        gSettings.clearSettings();
        if (c.value) gSettings.setString("Menu", "GFX_16bit", c.value);
        loadSplashTextures();
        drawLoadingProgress(0.0);
        EXPECT_EQ(pixel(0, 0), c.background);
        EXPECT_EQ(pixel(BAR_X, BAR_Y), c.emptyBar);
    }
}

TEST_F(LoadingScreen, MissingPicturesCostOnlyTheirPart) {
    useTarget(BG_W, BG_H);
    // Nothing at all: nothing is drawn, the screen stays black.
    loadSplashTextures();
    EXPECT_EQ(gSplashTexture, nullptr);
    EXPECT_EQ(gLoadingBarTexture, nullptr);
    drawLoadingProgress(0.6);
    EXPECT_EQ(countAll(BLACK), BG_W * BG_H);

    // Background without a bar: the background alone.
    writePicture("splash_8bit.png", BG_W, BG_H, BLUE);
    loadSplashTextures();
    EXPECT_EQ(gLoadingBarTexture, nullptr);
    drawLoadingProgress(0.6);
    EXPECT_EQ(countAll(BLUE), BG_W * BG_H);

    freeSplashTextures();
    EXPECT_EQ(gSplashTexture, nullptr);
    EXPECT_EQ(gLoadingBarTexture, nullptr);

    // No renderer at all: nothing to draw on, and no crash.
    writeLook8();
    loadSplashTextures();
    SDL_Renderer* kept = gRenderer;
    gRenderer = nullptr;
    drawLoadingProgress(0.4);
    showPublisherSplash(0.0);
    gRenderer = kept;
}

TEST_F(LoadingScreen, PublisherSplashShowsItsPictureAtItsOwnAspect) {
    // 50 x 25 on a 100 x 100 window: scaled 2x, with bars of 25 rows above and below.
    writePicture("branding/publisher.png", 50, 25, ORANGE);
    useTarget(100, 100);
    showPublisherSplash(0.0);
    int w = 0;
    int h = 0;
    SDL_RenderGetLogicalSize(gRenderer, &w, &h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 25);
    EXPECT_EQ(pixel(50, 10), BLACK);
    EXPECT_EQ(pixel(50, 50), ORANGE);
    EXPECT_EQ(countAll(ORANGE), 100 * 50);
}

TEST_F(LoadingScreen, MissingPublisherPictureShowsNothingAndDoesNotWait) {
    useTarget(100, 100);
    SDL_FillRect(target_, nullptr, BLUE);
    const auto start = std::chrono::steady_clock::now();
    showPublisherSplash(5.0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(countAll(BLUE), 100 * 100);
}

// The test scripts' hook: a pause from 0 to 3 seconds, anything else the full pause and a warning.
TEST(PublisherPause, TakesOnlySecondsUpToTheFullPause) {
    const struct {
        const char* value;  // null: unset
        double seconds;
        bool warned;
    } cases[] = {
        {nullptr, 3.0, false}, {"0", 0.0, false},  {"0.25", 0.25, false}, {"3", 3.0, false},
        {"", 3.0, true},       {"-1", 3.0, true},  {"3.5", 3.0, true},    {"nan", 3.0, true},
        {"1s", 3.0, true},     {"1e999", 3.0, true},
    };
    for (const auto& c : cases) {
        if (c.value) {
            setenv("SENVARO_PUBLISHER_PAUSE", c.value, 1);
        } else {
            unsetenv("SENVARO_PUBLISHER_PAUSE");
        }
        StdoutCapture out;
        const double seconds = publisherPauseSeconds();
        const bool warned = out.take().find("[WARN]") != std::string::npos;
        EXPECT_DOUBLE_EQ(seconds, c.seconds) << (c.value ? c.value : "unset");
        EXPECT_EQ(warned, c.warned) << (c.value ? c.value : "unset");
    }
    unsetenv("SENVARO_PUBLISHER_PAUSE");
}

}  // namespace
