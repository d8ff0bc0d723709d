// The generated sounds as the game hears them: decoded by the mixer at its own format.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string DATA_DIR = std::string(SENVARO_BINARY_DIR) + "/data/";

bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Left channel of a decoded file as -1..1 samples at 22050 Hz, empty if it did not decode.
std::vector<float> decodeLeft(const std::string& path) {
    std::vector<float> out;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return out;
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    for (Uint32 i = 0; i + 1 < chunk->alen / 2; i += 2) out.push_back(s[i] / 32768.0f);
    Mix_FreeChunk(chunk);
    return out;
}

float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Loudest 50 ms RMS in dB below full scale.
double loudDb(const std::vector<float>& s) {
    const size_t w = 1102;
    double sum = 0, best = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += s[i] * s[i];
        if (i >= w) sum -= s[i - w] * s[i - w];
        best = std::max(best, sum);
    }
    return 10.0 * std::log10(std::max(best / std::min(w, s.size()), 1e-12));
}

// The 99th percentile of the step between neighbouring samples: how far the signal moves anyway.
float typicalStep(const std::vector<float>& s) {
    std::vector<float> d;
    for (size_t i = 1; i < s.size(); ++i) d.push_back(std::fabs(s[i] - s[i - 1]));
    std::sort(d.begin(), d.end());
    return d[d.size() * 99 / 100];
}

class GeneratedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_Init(SDL_INIT_AUDIO);
        Mix_Init(MIX_INIT_OGG);
        open_ = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (open_) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void SetUp() override {
        if (!fileExists(DATA_DIR + "sound/gong.ogg")) GTEST_SKIP() << "build the data target first";
        ASSERT_TRUE(open_) << Mix_GetError();
    }
    static bool open_;
};
bool GeneratedSounds::open_ = false;

struct Expect {
    const char* name;
    double minSeconds, maxSeconds;
};

// Every effect decodes, is short, starts and ends without a click and sits at a common level.
TEST_F(GeneratedSounds, EffectsDecodeShortCleanAndLevel) {
    const Expect table[] = {
        {"headbutt", 0.1, 0.6},     {"hitground1", 0.2, 0.8},   {"hitground2", 0.2, 0.8},
        {"hitreact1", 0.1, 0.6},    {"hitreact2", 0.1, 0.6},    {"hitreact3", 0.1, 0.6},
        {"hitreact4", 0.1, 0.6},    {"hitreact5", 0.1, 0.6},    {"hitreact6", 0.1, 0.6},
        {"hitreact7", 0.1, 0.6},    {"hitreact8", 0.1, 0.6},    {"hitreact9", 0.1, 0.6},
        {"kick", 0.1, 0.5},         {"soft_punch", 0.1, 0.5},   {"whoosh1", 0.1, 0.6},
        {"whoosh2", 0.1, 0.6},      {"whoosh3", 0.1, 0.6},      {"whoosh4", 0.1, 0.6},
        {"whoosh5", 0.1, 0.6},      {"whoosh6", 0.1, 0.6},      {"ko", 0.4, 1.6},
        {"fallwind", 0.3, 1.0},     {"jump", 0.1, 0.6},         {"endjump", 0.1, 0.5},
        {"hah1", 0.15, 0.6},        {"hah2", 0.15, 0.6},        {"hah3", 0.15, 0.6},
        {"click", 0.02, 0.15},      {"explo_med", 0.8, 2.5},    {"bounce", 0.1, 0.5},
        {"sparkler", 1.8, 2.2},     {"ball_bounce1", 0.1, 0.4}, {"ball_bounce2", 0.1, 0.4},
        {"ball_bounce3", 0.1, 0.4}, {"gong", 2.0, 5.0},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.name);
        std::vector<float> s = decodeLeft(DATA_DIR + "sound/" + e.name + ".ogg");
        ASSERT_FALSE(s.empty()) << Mix_GetError();
        double seconds = s.size() / 22050.0;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);
        EXPECT_LT(peak(s), 0.97f) << "clipped";
        double loud = loudDb(s);
        EXPECT_GT(loud, -24.0);
        EXPECT_LT(loud, -8.0);
        EXPECT_LT(std::fabs(s.front()), 0.05f) << "click at the start";
        EXPECT_LT(std::fabs(s.back()), 0.01f) << "click at the end";
    }
}

// Looping sounds join their end to their start without a jump larger than the signal's own.
TEST_F(GeneratedSounds, LoopsHaveNoSeam) {
    for (const char* name : {"sound/walk.ogg", "musik.ogg"}) {
        SCOPED_TRACE(name);
        std::vector<float> s = decodeLeft(DATA_DIR + name);
        ASSERT_GT(s.size(), 1000u);
        EXPECT_LE(std::fabs(s.back() - s.front()), std::max(typicalStep(s), 0.002f));
    }
}

// The music is about a minute long and plays under the effects.
TEST_F(GeneratedSounds, MusicIsAMinuteBelowTheEffects) {
    std::vector<float> music = decodeLeft(DATA_DIR + "musik.ogg");
    std::vector<float> punch = decodeLeft(DATA_DIR + "sound/soft_punch.ogg");
    ASSERT_FALSE(music.empty());
    ASSERT_FALSE(punch.empty());
    EXPECT_NEAR(music.size() / 22050.0, 60.0, 10.0);
    EXPECT_LT(loudDb(music), loudDb(punch) - 3.0);
}

}  // namespace
