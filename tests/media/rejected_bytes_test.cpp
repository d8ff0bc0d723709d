// The bytes read for a sound, a music track or a picture that its decoder rejects are freed at
// once: a huge file that does not decode leaves nothing behind in memory.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <string>

#include "media/audio.h"
#include "media/images.h"
#include "settings/settings_store.h"
#include "support/media_bytes.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"

namespace {

constexpr std::size_t HUGE = std::size_t{16} << 20;

// Bytes the process's heap holds now (small blocks and mapped ones).
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A whole PNG (every chunk inside the file) whose huge picture data does not decode.
std::string undecodablePng() {
    const std::string png = makePng(4, 4);
    std::string chunk;
    for (int i = 0; i < 4; ++i) chunk += static_cast<char>((HUGE >> (24 - 8 * i)) & 0xff);
    chunk += "IDAT" + std::string(HUGE, '\x5a') + "CRC!";
    return png.substr(0, 33) + chunk +
           png.substr(png.size() - 12);  // signature and header, the data, the end
}

class RejectedBytesTest : public PhysFsTest {
protected:
    void SetUp() override {
        PhysFsTest::SetUp();
        gSoundDisabled = false;
        gSettings.clearSettings();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        initAudio();
        ASSERT_FALSE(gSoundDisabled);
    }
    void TearDown() override {
        if (!gSoundDisabled) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gSettings.clearSettings();
        PhysFsTest::TearDown();
    }
};

TEST_F(RejectedBytesTest, ARejectedTrackHoldsNeitherMusicNorBytes) {
    const std::string cases[] = {std::string(500, '\x5a'), "OggS" + std::string(HUGE, '\x5a'),
                                 makeWav(1000).substr(0, 30)};
    for (const std::string& content : cases) {
        save().write("musik.ogg", content);
        MusicTrack* track = loadMusic("musik.ogg");
        ASSERT_NE(track, nullptr);  // the shell then warns that the music does not play
        EXPECT_EQ(track->music, nullptr);
        EXPECT_EQ(track->stream, nullptr);
        EXPECT_EQ(track->data.capacity(), 0u);
        freeMusic(track);
    }
    // A track that plays keeps its bytes for the mixer.
    save().write("musik.ogg", makeWav(22050));
    MusicTrack* good = loadMusic("musik.ogg");
    ASSERT_NE(good, nullptr);
    EXPECT_NE(good->music, nullptr);
    EXPECT_EQ(good->data.size(), makeWav(22050).size());
    freeMusic(good);
}

TEST_F(RejectedBytesTest, NothingOfAHugeRejectedFileStaysInMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
#endif
    const std::string oggNoise = "OggS" + std::string(HUGE, '\x5a');
    const std::string png = undecodablePng();
    const struct {
        const char* name;
        const std::string* content;
        int loader;  // 0 sound, 1 music, 2 picture
    } cases[] = {{"sound", &oggNoise, 0}, {"music", &oggNoise, 1}, {"picture", &png, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        save().write("huge.bin", *c.content);
        StdoutCapture capture;  // the decoders' warnings
        const std::size_t before = heapInUse();
        MusicTrack* track = nullptr;
        if (c.loader == 0) {
            EXPECT_EQ(loadSound("huge.bin"), nullptr);
        } else if (c.loader == 1) {
            track = loadMusic("huge.bin");
        } else {
            EXPECT_EQ(loadSurface("huge.bin"), nullptr);
        }
        const std::size_t after = heapInUse();
        EXPECT_LT(after, before + HUGE / 16) << "held after the load: " << (after - before);
        if (track) {
            EXPECT_EQ(track->music, nullptr);
        }
        freeMusic(track);
        (void)capture.take();
    }
}

}  // namespace
