// Sound effects, music and volumes on the dummy audio driver.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/screen.h"
#include "media/audio.h"
#include "settings/settings_store.h"
#include "support/media_bytes.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"

namespace {

class AudioTest : public PhysFsTest {
protected:
    void SetUp() override {
        PhysFsTest::SetUp();
        // The flag and the settings are globals that outlive a test, so they are reset both before
        // and after each one.
        gSoundDisabled = false;
        gSettings.clearSettings();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The device is open only if sound was not disabled. It is closed before the mixer library
        // and SDL's audio subsystem are shut down, because it depends on both.
        if (!gSoundDisabled) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gSoundDisabled = false;
        gSettings.clearSettings();
        PhysFsTest::TearDown();
    }
};

TEST_F(AudioTest, InitReadsVolumesFromTheSettings) {
    // The setting is a percentage, so 300 becomes a factor of 3.0.
    gSettings.setInt("Sound", "Musicvolume", 300);
    StdoutCapture capture;
    initAudio();
    EXPECT_EQ(capture.take(), "");
    ASSERT_FALSE(gSoundDisabled);
    EXPECT_DOUBLE_EQ(gSoundVolume, 0.5);  // absent: 50 percent
    EXPECT_DOUBLE_EQ(gMusicVolume, 3.0);  // kept unclamped until the options change it
    // An argument of -1 asks for the volume without changing it. The factor 3.0 is capped at 128,
    // the mixer's loudest.
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
}

TEST_F(AudioTest, EffectPlaysAtTheSoundVolume) {
    initAudio();
    ASSERT_FALSE(gSoundDisabled);
    // The file holds WAV data under an .ogg name, since the mixer goes by content. It is saved in
    // lower case and asked for with capitals.
    save().write("sound/click.ogg", makeWav(2205));
    Mix_Chunk* chunk = loadSound("Sound/Click.ogg");
    ASSERT_NE(chunk, nullptr);
    const int channel = playSound(chunk, 0);
    ASSERT_GE(channel, 0);
    ASSERT_LT(channel, 16);
    // 64 is the default factor 0.5 times 128.
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    EXPECT_EQ(playSound(nullptr, 0), -1);
    Mix_HaltChannel(-1);
    Mix_FreeChunk(chunk);
}

// The mixer reads music from its stream while it plays, so the track keeps the bytes, the stream
// and the music together until freeMusic().
TEST_F(AudioTest, MusicKeepsItsBytesAndFreesInOrder) {
    initAudio();
    save().write("musik.ogg", makeWav(22050));
    MusicTrack* track = loadMusic("MUSIK.ogg");
    ASSERT_NE(track, nullptr);
    EXPECT_NE(track->music, nullptr);
    EXPECT_NE(track->stream, nullptr);
    EXPECT_EQ(track->data.size(), makeWav(22050).size());
    // It loops without end, so the track is still playing when freeMusic() gets it.
    EXPECT_EQ(Mix_PlayMusic(track->music, -1), 0);
    freeMusic(track);
    freeMusic(nullptr);

    // A file the mixer cannot decode still gives a track, with no music and no message.
    save().write("noise.ogg", std::string(500, '\x5a'));
    StdoutCapture capture;
    MusicTrack* noise = loadMusic("noise.ogg");
    EXPECT_EQ(capture.take(), "");
    // Unlike loadSound(), a failed decode does not give null here, so callers must check
    // track->music before playing.
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->music, nullptr);
    freeMusic(noise);
}

struct BrokenSound {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool music;    // loadMusic instead of loadSound
    bool present;  // a file exists
    std::string content;
    std::string message;  // whole output, or its beginning for decoder errors
    bool prefixOnly;
};

// Adds the parameter to the audio fixture, so each case gets its own setup and an empty set of
// files.
class BrokenSoundTest : public AudioTest, public ::testing::WithParamInterface<BrokenSound> {};

TEST_P(BrokenSoundTest, WarnsAndGivesNull) {
    const BrokenSound& c = GetParam();
    initAudio();
    ASSERT_FALSE(gSoundDisabled);
    if (c.present) save().write("sound/bad.ogg", c.content);
    // Starts after initAudio(), so only what the loader prints is compared.
    StdoutCapture capture;
    // Holds either kind of pointer just for the null check; it is never followed, as the object
    // may already be freed.
    void* result = nullptr;
    if (c.music) {
        MusicTrack* track = loadMusic("Sound/Bad.ogg");
        result = track;
        freeMusic(track);
    } else {
        Mix_Chunk* chunk = loadSound("Sound/Bad.ogg");
        result = chunk;
        if (chunk) Mix_FreeChunk(chunk);
    }
    const std::string output = capture.take();
    EXPECT_EQ(result, nullptr);
    // Decoder errors end in the library's own wording, so only the part written by the loader is
    // compared.
    if (c.prefixOnly) {
        EXPECT_EQ(output.substr(0, c.message.size()), c.message);
    } else {
        EXPECT_EQ(output, c.message);
    }
}

const std::string WAVE_DECODE =
    "[WARN] - Failed to load wave from rwops via SDL mixer. Filename: Sound/Bad.ogg. Last SDL Mixer Error: ";

// Missing and empty files are caught before decoding and have a fixed message. The OggS row gives
// its length because the text contains zero bytes. Music has no row for bad content, since
// loadMusic() then returns a track and prints nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSoundTest,
    ::testing::Values(
        BrokenSound{"WaveMissing", false, false, "",
                    "[WARN] - Wave not loaded from file. File not found: Sound/Bad.ogg\n", false},
        BrokenSound{"WaveEmpty", false, true, "",
                    "[WARN] - Wave not loaded from file. File size 0 incorrect: Sound/Bad.ogg\n", false},
        BrokenSound{"WaveNotASound", false, true, "plain text", WAVE_DECODE, true},
        BrokenSound{"WaveTruncated", false, true, makeWav(1000).substr(0, 30), WAVE_DECODE, true},
        BrokenSound{"WavePictureInside", false, true, makePng(4, 4), WAVE_DECODE, true},
        BrokenSound{"WaveOggHeaderOnly", false, true, std::string("OggS\0\x02\0\0\0\0\0\0\0\0", 14),
                    WAVE_DECODE, true},
        BrokenSound{"MusicMissing", true, false, "",
                    "[WARN] - Music not loaded from file. File not found: Sound/Bad.ogg\n", false},
        BrokenSound{"MusicEmpty", true, true, "",
                    "[WARN] - Music not loaded from file. File size 0 incorrect: Sound/Bad.ogg\n", false}),
    [](const ::testing::TestParamInfo<BrokenSound>& info) { return std::string(info.param.name); });

// Both files are missing, which would normally print a warning. The empty output shows that the
// flag is checked before any lookup.
TEST_F(AudioTest, DisabledSoundTouchesNoFile) {
    gSoundDisabled = true;
    StdoutCapture capture;
    EXPECT_EQ(loadSound("sound/missing.ogg"), nullptr);
    EXPECT_EQ(loadMusic("missing.ogg"), nullptr);
    // An empty chunk with no sound data; playSound() must return -1 on the flag alone.
    Mix_Chunk fake{};
    EXPECT_EQ(playSound(&fake, 0), -1);
    updateAudioFocus();
    EXPECT_EQ(capture.take(), "");
}

// stored and percent are separate because the factor keeps its fraction while the setting is cut
// to a whole percent.
struct VolumeCase {
    double requested;
    double stored;
    int percent;
};

class VolumeTest : public ::testing::TestWithParam<VolumeCase> {
protected:
    void SetUp() override { gSoundDisabled = true; }  // the setters do not need the mixer
    void TearDown() override {
        gSoundDisabled = false;
        gSettings.clearSettings();
    }
};

TEST_P(VolumeTest, SettersClampAndTruncate) {
    const VolumeCase& c = GetParam();
    setSoundVolume(c.requested);
    EXPECT_DOUBLE_EQ(gSoundVolume, c.stored);
    // The default -1 is not expected by any case, so a value that was never written makes the test
    // fail.
    EXPECT_EQ(gSettings.getInt("Sound", "Soundvolume", -1), c.percent);
    setMusicVolume(c.requested);
    EXPECT_DOUBLE_EQ(gMusicVolume, c.stored);
    EXPECT_EQ(gSettings.getInt("Sound", "Musicvolume", -1), c.percent);
}

// 0.29 times 100 is slightly below 29 in floating point, so truncation writes 28 while the factor
// stays 0.29. NaN fails every comparison and needs its own handling to end up as 0.
INSTANTIATE_TEST_SUITE_P(Values, VolumeTest,
                         ::testing::Values(VolumeCase{1.7, 1.0, 100}, VolumeCase{1.0, 1.0, 100},
                                           VolumeCase{-0.2, 0.0, 0}, VolumeCase{0.0, 0.0, 0},
                                           VolumeCase{0.29, 0.29, 28}, VolumeCase{0.5, 0.5, 50},
                                           VolumeCase{std::nan(""), 0.0, 0}));

TEST(MixerVolumeTest, ClampedInDoubleBeforeConversion) {
    EXPECT_EQ(mixerVolume(0.5), 64);
    // 0.3 times 128 is 38.4, cut to 38.
    EXPECT_EQ(mixerVolume(0.3), 38);
    EXPECT_EQ(mixerVolume(1.0), 128);
    EXPECT_EQ(mixerVolume(3.0), 128);
    // The largest int taken as a percentage. Times 128 it no longer fits an int, and converting it
    // would be undefined, so the limit has to be applied while it is still a double.
    EXPECT_EQ(mixerVolume(21474836.47), 128);
    EXPECT_EQ(mixerVolume(std::numeric_limits<double>::infinity()), 128);
    EXPECT_EQ(mixerVolume(-0.001), 0);
    EXPECT_EQ(mixerVolume(-5.0), 0);  // silence, never the mixer's "leave it as it is"
    EXPECT_EQ(mixerVolume(-21474836.48), 0);
    EXPECT_EQ(mixerVolume(std::nan("")), 0);
}

}  // namespace

namespace {

TEST_F(AudioTest, InactiveWindowPausesWhatPlaysAndResumesIt) {
    initAudio();
    ASSERT_FALSE(gSoundDisabled);
    save().write("gong.ogg", makeWav(22050));
    save().write("musik.ogg", makeWav(22050));
    Mix_Chunk* gong = loadSound("gong.ogg");
    MusicTrack* music = loadMusic("musik.ogg");
    ASSERT_NE(gong, nullptr);
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(Mix_PlayMusic(music->music, -1), 0);
    // Both sounds loop without end, so neither can finish by itself and spoil the checks on
    // pausing.
    const int channel = playSound(gong, -1);
    ASSERT_GE(channel, 0);

    updateAudioFocusTo(true);  // the first call only records the state
    updateAudioFocusTo(true);  // nothing changed
    EXPECT_EQ(Mix_Paused(channel), 0);
    ASSERT_EQ(Mix_Playing(channel), 1);
    // The mixer marks a pause with the tick count, so at tick 0 a pause would not show.
    while (SDL_GetTicks() < 10) SDL_Delay(1);
    updateAudioFocusTo(false);  // another window took the focus
    EXPECT_EQ(Mix_Paused(channel), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    // A repeated false must change nothing; the true after it has to resume the channel and the
    // music together.
    updateAudioFocusTo(false);
    updateAudioFocusTo(true);
    EXPECT_EQ(Mix_Paused(channel), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    // Everything is stopped and freed here because TearDown closes the device, and the mixer's
    // objects should be gone by then.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_FreeChunk(gong);
    freeMusic(music);
}

}  // namespace
