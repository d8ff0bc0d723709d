// Stored volumes outside 0..100 percent: below counts as silence and above as full volume for the
// mixer, for the music and for every effect, while the stored text stays as it was read.
#include <gtest/gtest.h>

#include <string>

#include "media/audio.h"
#include "settings/settings_store.h"
#include "support/media_bytes.h"
#include "support/physfs_fixture.h"

namespace {

struct StoredVolume {
    const char* stored;  // the text in the settings
    int mixer;           // what the mixer plays at, 0..128
};

class VolumeRangeTest : public PhysFsTest, public ::testing::WithParamInterface<StoredVolume> {
protected:
    void SetUp() override {
        PhysFsTest::SetUp();
        gSoundDisabled = false;
        gSettings.clearSettings();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    }
    void TearDown() override {
        if (!gSoundDisabled) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gSettings.clearSettings();
        PhysFsTest::TearDown();
    }
};

TEST_P(VolumeRangeTest, TheMixerPlaysTheClampedVolumeAndTheFileKeepsItsValue) {
    const StoredVolume& c = GetParam();
    gSettings.setString("Sound", "Musicvolume", c.stored);
    gSettings.setString("Sound", "Soundvolume", c.stored);
    initAudio();
    ASSERT_FALSE(gSoundDisabled);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);

    save().write("gong.ogg", makeWav(2205));
    Mix_Chunk* gong = loadSound("gong.ogg");
    ASSERT_NE(gong, nullptr);
    Mix_Volume(-1, 77);  // whatever the channels had before
    const int channel = playSound(gong, 0);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), c.mixer);
    Mix_HaltChannel(-1);
    Mix_FreeChunk(gong);

    EXPECT_EQ(gSettings.getString("Sound", "Musicvolume", ""), c.stored);
    EXPECT_EQ(gSettings.getString("Sound", "Soundvolume", ""), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Stored, VolumeRangeTest,
                         ::testing::Values(StoredVolume{"-2147483648", 0}, StoredVolume{"-20", 0},
                                           StoredVolume{"-1", 0}, StoredVolume{"0", 0},
                                           StoredVolume{"50", 64}, StoredVolume{"100", 128},
                                           StoredVolume{"101", 128}, StoredVolume{"300", 128},
                                           StoredVolume{"2147483647", 128}));

}  // namespace
