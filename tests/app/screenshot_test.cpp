// Screenshots: the key, the file name by date and time, the written picture of a known screen,
// and failures that warn and leave nothing behind.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "app/screenshot.h"
#include "platform/screen.h"
#include "support/stdout_capture.h"
#include "support/temp_dir.h"

namespace {

// std::tm counts years from 1900 and months from 0, so 2024 and 5 are stored as 124 and 4. The
// fields not set here, such as the weekday, stay 0.
std::tm at(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Only the type, the scancode and the repeat count are filled in; the key symbol stays 0, so the
// cases below can pass only by scancode.
SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.repeat = repeat;
    return event;
}

TEST(ScreenshotTest, F12PressedTakesOne) {
    EXPECT_TRUE(isScreenshotKey(key(SDL_KEYDOWN, SDL_SCANCODE_F12)));
    EXPECT_FALSE(isScreenshotKey(key(SDL_KEYDOWN, SDL_SCANCODE_F12, 1)));  // held: one picture only
    EXPECT_FALSE(isScreenshotKey(key(SDL_KEYUP, SDL_SCANCODE_F12)));
    EXPECT_FALSE(isScreenshotKey(key(SDL_KEYDOWN, SDL_SCANCODE_F11)));
}

TEST(ScreenshotTest, NamedByDateAndTime) {
    EXPECT_EQ(screenshotFileName(at(2024, 5, 1, 13, 7, 42)), "2024-05-01_13-07-42.png");
    EXPECT_EQ(screenshotFileName(at(1999, 12, 31, 0, 0, 0)), "1999-12-31_00-00-00.png");
    // The optional number goes between the time and the extension; without it no suffix appears.
    EXPECT_EQ(screenshotFileName(at(2024, 5, 1, 13, 7, 42), 2), "2024-05-01_13-07-42-2.png");
}

// A software renderer with a logical screen in four quarters of known colours.
class ScreenshotWrite : public ::testing::Test {
protected:
    // The quarters are drawn with the texture as render target. The target is then set back to the
    // window, because the tests expect it to be null after a save.
    void SetUp() override {
        ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
        window_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(window_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(window_);
        ASSERT_NE(renderer_, nullptr);
        screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    LOGICAL_WIDTH, LOGICAL_HEIGHT);
        ASSERT_NE(screen_, nullptr);
        SDL_SetRenderTarget(renderer_, screen_);
        for (int q = 0; q < 4; ++q) {
            const SDL_Colour& c = QUARTERS[q];
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            // q % 2 is the column and q / 2 the row: q = 1 gives {320, 0}, q = 2 gives {0, 200}, q
            // = 3 gives {320, 200}.
            const SDL_Rect rect = {q % 2 * 320, q / 2 * 200, 320, 200};
            SDL_RenderFillRect(renderer_, &rect);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    // The texture goes first because SDL frees a renderer's remaining textures with it, and the
    // surface last because the renderer draws into its pixels.
    void TearDown() override {
        SDL_DestroyTexture(screen_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(window_);
    }
    // The colours differ enough per channel that swapped red and blue would show. The last one is
    // half transparent, to prove that the alpha is not carried into the file.
    static constexpr SDL_Colour QUARTERS[4] = {
        {200, 10, 20, 255}, {5, 180, 40, 255}, {0, 0, 250, 255}, {255, 255, 255, 128}};
    SDL_Surface* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;
    TempDir dir_;
};

TEST_F(ScreenshotWrite, WritesTheLogicalScreenAsPngAndSaysWhere) {
    // The test creates neither "save" nor "screenshots", so saving has to make both levels.
    const std::string folder = (dir_.path() / "save" / "screenshots").string();
    StdoutCapture capture;
    const std::string path = saveScreenshot(renderer_, screen_, folder, at(2024, 5, 1, 13, 7, 42));
    const std::string out = capture.take();
    ASSERT_EQ(path, folder + "/2024-05-01_13-07-42.png");
    EXPECT_EQ(out, "[INFO] : Screenshot saved to " + path + "\n");
    EXPECT_EQ(SDL_GetRenderTarget(renderer_), nullptr);

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted to one known layout, whatever the PNG was loaded as: on a little-endian machine
    // ABGR8888 lies in memory as red, green, blue, alpha, the order px is read in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 640);
    EXPECT_EQ(rgba->h, 400);
    // Two opposite corners of each quarter, in the order of QUARTERS, so i / 2 picks the colour:
    // probe 3, at {639, 199}, belongs to quarter 1. A picture shifted or flipped by even one pixel
    // fails.
    const SDL_Point probes[] = {{0, 0},   {319, 199}, {320, 0},   {639, 199},
                                {0, 200}, {319, 399}, {320, 200}, {639, 399}};
    for (int i = 0; i < 8; ++i) {
        const SDL_Point p = probes[i];
        const Uint8* px = static_cast<const Uint8*>(rgba->pixels) + p.y * rgba->pitch + p.x * 4;
        const SDL_Colour& c = QUARTERS[i / 2];
        // Opaque, as the screen shows it, even where the picture held alpha.
        EXPECT_EQ(px[0], c.r) << p.x << "," << p.y;
        EXPECT_EQ(px[1], c.g) << p.x << "," << p.y;
        EXPECT_EQ(px[2], c.b) << p.x << "," << p.y;
        EXPECT_EQ(px[3], 255) << p.x << "," << p.y;
    }
    SDL_FreeSurface(rgba);

    // A second one in the same second does not overwrite the first.
    StdoutCapture again;
    EXPECT_EQ(saveScreenshot(renderer_, screen_, folder, at(2024, 5, 1, 13, 7, 42)),
              folder + "/2024-05-01_13-07-42-2.png");
    again.take();
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ScreenshotWrite, AFailureWarnsAndLeavesNoFile) {
    // A file where the folder should be.
    dir_.write("screenshots", "not a folder");
    const std::string blocked = (dir_.path() / "screenshots").string();
    StdoutCapture capture;
    EXPECT_EQ(saveScreenshot(renderer_, screen_, blocked, at(2024, 5, 1, 13, 7, 42)), "");
    // Without a texture the save has to fail before it creates its folder; "other" must not exist
    // afterwards.
    EXPECT_EQ(saveScreenshot(renderer_, nullptr, (dir_.path() / "other").string(), at(2024, 5, 1, 13, 7, 42)),
              "");
    const std::string out = capture.take();
    // rfind from position 0 can match only at the start of the output. The search below, with a
    // newline in front, finds the warning of the second failure.
    EXPECT_EQ(out.rfind("[WARN] : Screenshot not saved: ", 0), 0u) << out;
    EXPECT_NE(out.find("\n[WARN] : Screenshot not saved: "), std::string::npos) << out;
    EXPECT_EQ(out.find("[INFO]"), std::string::npos);
    EXPECT_EQ(dir_.read("screenshots"), "not a folder");
    EXPECT_FALSE(dir_.exists("other"));
    EXPECT_EQ(SDL_GetRenderTarget(renderer_), nullptr);

    // A folder that cannot be written (the test may run as root, who may write anywhere).
    const std::filesystem::path locked = dir_.path() / "locked";
    // Read and execute stay allowed so that is_empty can still list the folder; only creating
    // files in it is denied.
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // If the probe can be created, permissions do not bind this user and the case is skipped. If
    // not, it leaves no file behind that would upset the is_empty check.
    const bool root = std::ofstream((locked / "probe").string()).good();
    if (!root) {
        StdoutCapture denied;
        EXPECT_EQ(saveScreenshot(renderer_, screen_, locked.string(), at(2024, 5, 1, 13, 7, 42)), "");
        EXPECT_EQ(denied.take().rfind("[WARN] : Screenshot not saved: ", 0), 0u);
        EXPECT_TRUE(std::filesystem::is_empty(locked));
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST_F(ScreenshotWrite, AFullDiskWarnsAndLeavesNoCutFile) {
    const std::string folder = (dir_.path() / "screenshots").string();
    StdoutCapture whole;
    // One complete save measures the file size for the limits below. It is then removed, so that
    // the folder is empty before each failing save.
    const std::string first = saveScreenshot(renderer_, screen_, folder, at(2024, 5, 1, 13, 7, 42));
    whole.take();
    ASSERT_FALSE(first.empty());
    const auto size = static_cast<rlim_t>(std::filesystem::file_size(first));
    std::filesystem::remove(first);

    // A file-size limit stands for the full disk: writes past it fail (SIGXFSZ ignored).
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process; when it is ignored, a write past the limit returns an
    // error instead.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    // Nothing fits, half fits, and all but the last byte fits. The last case may fail only when
    // buffered data is flushed, so that error has to be noticed too.
    for (const rlim_t limit : {rlim_t{0}, size / 2, size - 1}) {
        rlimit cut = before;
        // Only the soft limit is lowered; with the hard limit untouched, the old value can be
        // restored without privileges.
        cut.rlim_cur = limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
        StdoutCapture capture;
        const std::string path = saveScreenshot(renderer_, screen_, folder, at(2024, 5, 1, 13, 7, 43));
        // Restored before any check, since the limit holds for every file this process writes, a
        // redirected test log included.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
        const std::string out = capture.take();
        EXPECT_EQ(path, "") << limit;
        EXPECT_EQ(out.rfind("[WARN] : Screenshot not saved: " + folder + "/2024-05-01_13-07-43.png: ", 0), 0u)
            << out;
        EXPECT_EQ(out.find("[INFO]"), std::string::npos) << out;
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << limit;
    }
    std::signal(SIGXFSZ, previous);
}

}  // namespace
