// Inputs the fuzzers found: each gives its loader's warning and null at once, never a hang or
// a huge reservation in the system's decoders.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "media/audio.h"
#include "media/images.h"
#include "support/media_bytes.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"

namespace {

// A 16 x 16 PNG whose bKGD chunk claims 8454 bytes; the PNG reader looped on it for ever.
std::string cutOffPng() {
    std::string png = makePng(16, 16);
    const std::string chunk = std::string("\x00\x00\x21\x06", 4) + "bKGD" + std::string(6, '\0');
    return png.substr(0, 33) + chunk;  // signature and IHDR, then the cut-off chunk
}

// A WAVE file whose data chunk claims four gigabytes.
std::string hugeClaimWav() {
    std::string wav = makeWav(100);
    const auto data = wav.find("data");
    wav.replace(data + 4, 4, std::string("\x90\xf4\x48\xf4", 4));
    return wav;
}

class FuzzFindingsTest : public PhysFsTest {
protected:
    void SetUp() override {
        PhysFsTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
        gSoundDisabled = false;
        initAudio();
        ASSERT_FALSE(gSoundDisabled);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        PhysFsTest::TearDown();
    }
};

}  // namespace

TEST_F(FuzzFindingsTest, PictureCutOffInsideAChunkIsRejected) {
    save().write("menu/cut.png", cutOffPng());
    StdoutCapture capture;
    EXPECT_EQ(loadSurface("Menu/Cut.png"), nullptr);
    EXPECT_EQ(capture.take().rfind(
                  "[WARN] - Failed to load surface from rwops via SDL image. Filename: Menu/Cut.png.", 0),
              0u);
}

TEST_F(FuzzFindingsTest, PictureWithoutItsEndChunkIsRejected) {
    const std::string png = makePng(4, 4);
    save().write("noend.png", png.substr(0, png.size() - 12));
    StdoutCapture capture;
    EXPECT_EQ(loadSurface("noend.png"), nullptr);
    EXPECT_NE(capture.take().find("Failed to load surface"), std::string::npos);
}

TEST_F(FuzzFindingsTest, SoundClaimingMoreThanTheFileIsRejected) {
    save().write("sound/huge.ogg", hugeClaimWav());
    StdoutCapture capture;
    EXPECT_EQ(loadSound("sound/huge.ogg"), nullptr);
    EXPECT_NE(capture.take().find(
                  "[WARN] - Failed to load wave from rwops via SDL mixer. Filename: sound/huge.ogg."),
              std::string::npos);
    MusicTrack* track = loadMusic("sound/huge.ogg");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->music, nullptr);
    freeMusic(track);
}

TEST_F(FuzzFindingsTest, WholeFilesStillLoad) {
    save().write("ok.png", makePng(4, 4));
    save().write("ok.ogg", makeWav(2205));
    SDL_Surface* surface = loadSurface("ok.png");
    ASSERT_NE(surface, nullptr);
    SDL_FreeSurface(surface);
    Mix_Chunk* chunk = loadSound("ok.ogg");
    ASSERT_NE(chunk, nullptr);
    Mix_FreeChunk(chunk);
}
