// The intro movie: decoding a real ASF file, playing it headless, skipping, broken files.
#include "app/intro_movie.h"
#include "media/movie_decoder.h"

#include "settings/settings_store.h"
#include "support/movie_fixture.h"
#include "support/temp_dir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the movie window looked like when it was shown.
struct SeenWindow {
    // Counts the shown windows. It is atomic because the skip test polls it from a second thread
    // while the movie plays; the plain fields below are read only after playIntroMovie has
    // returned.
    std::atomic<int> shown{0};
    // 0 stands for no window seen, since SDL never gives that id to a window. Tests that play more
    // than one file set it back before each.
    Uint32 id = 0;
    Uint32 flags = 0;
    int width = 0;
    int height = 0;
    std::string title;
};

// An event watch that runs as an event is added to the queue, so it sees the window even if the
// player drains the queue itself. Everything is copied here because the window no longer exists
// once playIntroMovie returns.
int watchWindows(void* data, SDL_Event* event) {
    auto* seen = static_cast<SeenWindow*>(data);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN) {
        SDL_Window* window = SDL_GetWindowFromID(event->window.windowID);
        if (window) {
            seen->id = event->window.windowID;
            seen->flags = SDL_GetWindowFlags(window);
            SDL_GetWindowSize(window, &seen->width, &seen->height);
            seen->title = SDL_GetWindowTitle(window);
        }
        // Raised last, after the fields are filled in, and also when the window could not be
        // looked up.
        ++seen->shown;
    }
    // SDL ignores the result of a watch; only an event filter can drop events with it.
    return 1;
}

class IntroMovie : public ::testing::Test {
protected:
    void SetUp() override {
        // The game has SDL running when the movie plays; the player must leave it running.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The settings are global, so they are cleared before and after each test to keep a
        // "Fullscreen" value from leaking into the next one.
        gSettings.clearSettings();
        SDL_AddEventWatch(watchWindows, &seen_);
    }

    void TearDown() override {
        // SDL finds the watch by function and data pointer together, so both must match the ones
        // given in SetUp. It has to go before seen_ does.
        SDL_DelEventWatch(watchWindows, &seen_);
        gSettings.clearSettings();
        SDL_Quit();
    }

    // The name holds the length and whether there are pictures, for example "movie_0.500000.wmv",
    // but not the luma: two movies differing only in luma would overwrite each other within a
    // test.
    std::string movie(double seconds, int luma = 180, bool withPictures = true) {
        const std::string path = (dir_.path() / ("movie_" + std::to_string(seconds) +
                                                 (withPictures ? "" : "_silent_screen") + ".wmv"))
                                     .string();
        EXPECT_TRUE(writeTestMovie(path, seconds, luma, withPictures));
        return path;
    }

    // The temporary stream closes at the end of its statement, so the file is complete before the
    // path is handed out. No bytes give an empty file.
    std::string file(const std::string& name, const std::vector<char>& bytes) {
        const std::string path = (dir_.path() / name).string();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A file that cannot be opened gives an empty vector, so callers check the size before slicing
    // it.
    static std::vector<char> bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }

    // After the movie: its window is gone, the cursor shows and nothing of it is left queued.
    void expectCleanedUp() {
        if (seen_.id != 0) {
            EXPECT_EQ(SDL_GetWindowFromID(seen_.id), nullptr);
        }
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
        // Brings in what the platform still holds, so that the counts below miss nothing.
        SDL_PumpEvents();
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 0);
        // With no buffer, SDL_PeepEvents only counts. The range goes by event number and covers
        // window, keyboard and mouse events; SDL_QUIT lies below it and needs the check above.
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_MOUSEWHEEL), 0);
    }

    TempDir dir_;
    SeenWindow seen_;
};

TEST_F(IntroMovie, DecoderYieldsTimedPicturesAndSound) {
    const std::string path = movie(0.5, 180);
    // The first output equals the movie's own sound, the second needs both a higher rate and a
    // second channel.
    const struct {
        int rate;
        int channels;
    } outputs[] = {{22050, 1}, {44100, 2}};
    for (const auto& out : outputs) {
        SCOPED_TRACE(out.rate);
        MovieDecoder decoder;
        ASSERT_TRUE(decoder.open(path.c_str()));
        EXPECT_EQ(decoder.audioSampleRate(), 22050);
        EXPECT_EQ(decoder.audioChannels(), 1);
        decoder.setAudioOutput(out.rate, out.channels);

        std::vector<MoviePicture> pictures;
        size_t samples = 0;
        int16_t loudest = 0;
        // The guard turns a decoder that never finishes into a failed assertion below instead of a
        // hang.
        for (int guard = 0; guard < 10000 && !decoder.finished(); ++guard) {
            decoder.decodeStep();
            while (!decoder.pictures.empty()) {
                pictures.push_back(std::move(decoder.pictures.front()));
                decoder.pictures.pop_front();
            }
            for (int16_t s : decoder.samples)
                loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
            samples += decoder.samples.size();
            decoder.samples.clear();
        }
        ASSERT_TRUE(decoder.finished());

        // Half a second at 25 pictures per second is 12.5, so 12 or 13 are right.
        ASSERT_GE(pictures.size(), 12u);
        ASSERT_LE(pictures.size(), 13u);
        EXPECT_DOUBLE_EQ(pictures.front().time, 0.0);
        for (size_t i = 1; i < pictures.size(); ++i) {
            EXPECT_NEAR(pictures[i].time - pictures[i - 1].time, 0.04, 0.002);
        }
        for (const MoviePicture& p : pictures) {
            ASSERT_EQ(p.width, 64);
            ASSERT_EQ(p.height, 48);
            // One full-size brightness plane and colour planes of half the width and height, with
            // no padding at the row ends.
            ASSERT_EQ(p.planes[0].size(), 64u * 48u);
            ASSERT_EQ(p.planes[1].size(), 32u * 24u);
            // The middle pixel, row 24 and column 32. The codec is lossy, hence the tolerance; 128
            // in a colour plane means no colour.
            EXPECT_NEAR(p.planes[0][24 * 64 + 32], 180, 12);
            EXPECT_NEAR(p.planes[1][12 * 32 + 16], 128, 8);
        }
        // Half a second of tone, less the first packet the decoder keeps to itself.
        const double seconds = static_cast<double>(samples) / out.channels / out.rate;
        EXPECT_GT(seconds, 0.35);
        EXPECT_LT(seconds, 0.6);
        EXPECT_GT(loudest, 3000);
    }
}

TEST_F(IntroMovie, DecoderRefusesWhatItCannotPlay) {
    std::vector<char> noise(4096);
    // Computed rather than random, so each run tests the same bytes.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::string cases[] = {
        (dir_.path() / "missing.wmv").string(),        file("empty.wmv", {}), file("noise.wmv", noise),
        file("text.wmv", std::vector<char>(100, 'x')), dir_.path().string(),
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        MovieDecoder decoder;
        EXPECT_FALSE(decoder.open(path.c_str()));
        // A decoder that failed to open must still report its end, or a loop like the one in the
        // test above would not stop.
        EXPECT_FALSE(decoder.decodeStep());
        EXPECT_TRUE(decoder.finished());
    }
    MovieDecoder decoder;
    EXPECT_FALSE(decoder.open(nullptr));
}

TEST_F(IntroMovie, PlaysToTheEndHeadlessInTheWindowTheSettingAsks) {
    const std::string path = movie(0.5);
    const struct {
        const char* fullscreen;  // nullptr: no setting (full screen)
        bool expectFullscreen;
    } cases[] = {{nullptr, true}, {"1", true}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fullscreen ? c.fullscreen : "(none)");
        gSettings.clearSettings();
        if (c.fullscreen) gSettings.setString("Window", "Fullscreen", c.fullscreen);
        seen_.shown = 0;
        seen_.id = 0;

        const auto start = Clock::now();
        playIntroMovie(path.c_str());
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

        EXPECT_EQ(seen_.shown, 1);
        EXPECT_EQ(seen_.title, "Senvaro");
        // The desktop flag consists of several bits and shares one with plain full screen, so the
        // whole mask is compared.
        EXPECT_EQ((seen_.flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP,
                  c.expectFullscreen);
        if (!c.expectFullscreen) {
            EXPECT_EQ(seen_.width, 1024);
            EXPECT_EQ(seen_.height, 768);
            EXPECT_EQ(seen_.flags & (SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE), 0u);
        }
        // Played at its own pace, not raced through nor cut short.
        // The upper bound only tells a hang from a slow machine.
        EXPECT_GT(elapsed, 0.4);
        EXPECT_LT(elapsed, 20.0);
        expectCleanedUp();
        // Playing the movie must not leave a window size in the settings.
        EXPECT_FALSE(gSettings.hasKey("Window", "Width"));
    }
}

TEST_F(IntroMovie, MissingOrBrokenFilesNeverHang) {
    const std::vector<char> real = bytesOf(movie(0.5));
    // Guards the iterator arithmetic below, which takes the first 1000 bytes and the first half.
    ASSERT_GT(real.size(), 2000u);
    std::vector<char> truncated(real.begin(), real.begin() + real.size() / 2);
    std::vector<char> scrambled = real;
    // The first 1200 bytes stay intact, then every seventh byte changes. The formula never maps a
    // byte to itself: the difference, 30 * b + 17, is odd and so never a multiple of 256.
    for (size_t i = 1200; i < scrambled.size(); i += 7)
        scrambled[i] = static_cast<char>(scrambled[i] * 31 + 17);
    std::vector<char> noise(20000);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2246822519u) >> 11);
    // A valid header followed by noise.
    std::vector<char> headerAndNoise(real.begin(), real.begin() + 1000);
    headerAndNoise.insert(headerAndNoise.end(), noise.begin(), noise.end());

    const struct {
        std::string path;
        // True only permits a window; whether a damaged file gets that far is left open.
        bool mayShowWindow;
    } cases[] = {
        {(dir_.path() / "intro.wmv").string(), false},
        {"", false},
        {file("noise.wmv", noise), false},
        {file("truncated.wmv", truncated), true},
        {file("scrambled.wmv", scrambled), true},
        {file("header_and_noise.wmv", headerAndNoise), true},
        // Sound but not one picture: the sound plays, then the movie ends.
        {movie(1.5, 180, false), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        seen_.shown = 0;
        seen_.id = 0;
        const auto start = Clock::now();
        playIntroMovie(c.path.c_str());
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
        if (!c.mayShowWindow) {
            EXPECT_EQ(seen_.shown, 0);
        }
        expectCleanedUp();
    }
    seen_.shown = 0;
    playIntroMovie(nullptr);
    EXPECT_EQ(seen_.shown, 0);
}

TEST_F(IntroMovie, EscapeOrClosingTheWindowSkipsAndAQuitIsKeptForTheGame) {
    // Long enough that ending well before its natural end can only be the skip, even on a slow machine.
    const std::string path = movie(10.0);
    gSettings.setString("Window", "Fullscreen", "0");
    const struct {
        const char* name;
        SDL_Event event;
        bool quitKept;
    } cases[] = {
        {"escape",
         [] {
             SDL_Event e{};
             e.type = SDL_KEYDOWN;
             e.key.state = SDL_PRESSED;
             e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
             e.key.keysym.sym = SDLK_ESCAPE;
             return e;
         }(),
         false},
        {"close",
         [] {
             SDL_Event e{};
             // The window id stays 0, so the player has to accept the close without comparing ids.
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_CLOSE;
             return e;
         }(),
         false},
        {"quit",
         [] {
             SDL_Event e{};
             e.type = SDL_QUIT;
             return e;
         }(),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen_.shown = 0;
        seen_.id = 0;
        // playIntroMovie blocks this thread, so the event has to come from another one, and only
        // once the window has been shown.
        std::thread skipper([&] {
            while (seen_.shown == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // SDL_PushEvent takes a pointer to a non-const event, and the cases are const.
            SDL_Event event = c.event;
            SDL_PushEvent(&event);
        });
        const auto start = Clock::now();
        playIntroMovie(path.c_str());
        const auto elapsed = Clock::now() - start;
        // The thread refers to locals of this loop, so it must end before they do.
        skipper.join();
        EXPECT_LT(elapsed, std::chrono::milliseconds(6000));
        EXPECT_EQ(SDL_GetWindowFromID(seen_.id), nullptr);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
        SDL_PumpEvents();
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), c.quitKept ? 1 : 0);
        // Clears the kept quit and any other leftovers, so that no case starts with events of the
        // one before.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

}  // namespace
