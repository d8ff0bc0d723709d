// Sound effects, the music track, volumes and the pause while the window is inactive.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

// Set when audio failed to start; every operation then does nothing.
extern bool gSoundDisabled;
// Volume of effects started by playSound, 0..1 (a value from the file may lie outside).
extern double gSoundVolume;
// Volume of the music, 0..1 (a value from the file may lie outside).
extern double gMusicVolume;

// The mixer streams music from these bytes while it plays, so they live and die together. A
// track the mixer rejected holds no music and no bytes.
struct MusicTrack {
    Mix_Music* music = nullptr;
    SDL_RWops* stream = nullptr;
    std::vector<unsigned char> data;
};

// The track "musik.ogg", started at load and freed at unload.
extern MusicTrack* gMusic;

// Opens the mixer (at the game's rate and buffer unless told others) and reads the volumes from
// the settings; failure disables sound.
void initAudio(int frequency = 22050, int bufferSamples = 1024);
// A chunk decoded from the file, or null with one warning. The caller frees it.
[[nodiscard]] Mix_Chunk* loadSound(const std::string& path);
// Where playSound and haltSound go instead of the mixer while one is set: an online match's step
// notes its sounds there, so that a step simulated again does not play them twice.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    // Takes a playSound: the channel (or a token for a loop) the caller keeps, or -1.
    virtual int play(Mix_Chunk* chunk, int loops) = 0;
    // Takes a haltSound of a channel play gave.
    virtual void halt(int channel) = 0;
    // Takes a setChannelVolume of a channel play gave.
    virtual void volume(int channel, double volume) = 0;
};

// Sends playSound and haltSound to the sink from now on; null gives them back to the mixer.
void setSoundSink(SoundSink* sink);
// Plays on the first free channel at gSoundVolume (or hands it to the sink); returns the channel or -1.
int playSound(Mix_Chunk* chunk, int loops);
// playSound straight on the mixer, past any sink.
int playSoundOnMixer(Mix_Chunk* chunk, int loops);
// Stops a channel playSound gave (or hands it to the sink); -1 stops nothing.
void haltSound(int channel);
// Sets the volume (0..1, clamped as mixerVolume does) of a channel playSound gave (or hands it to
// the sink); -1 changes nothing.
void setChannelVolume(int channel, double volume);
// Frees a chunk and empties the handle; null is allowed.
void freeSound(Mix_Chunk*& chunk);
// The music track, or null.
[[nodiscard]] MusicTrack* loadMusic(const std::string& path);
// Frees a track; null is allowed.
void freeMusic(MusicTrack* track);
// Clamps to 0..1 and stores the effect volume and its percentage setting.
void setSoundVolume(double volume);
// The same for the music, which also takes the new volume at once.
void setMusicVolume(double volume);
// The volume that plays for a stored one: below 0 (and NaN) counts as 0, above 1 as 1. The
// stored value itself stays as it was read.
[[nodiscard]] double playedVolume(double volume);
// The mixer's 0..128 volume for a volume, clamped as playedVolume does.
[[nodiscard]] int mixerVolume(double volume);
// Pauses or resumes music and channels when the window's activity changes.
void updateAudioFocus();
// The same with the activity given (shown, not minimized and focused).
void updateAudioFocusTo(bool active);
