// Sound effects, the music track, volumes and the pause while the window is inactive.
#include "media/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>

#include "platform/asset_file.h"
#include "platform/screen.h"
#include "settings/game_settings.h"

bool gSoundDisabled = false;
double gSoundVolume = 0.5;
double gMusicVolume = 0.3;
MusicTrack* gMusic = nullptr;

namespace {

constexpr int CHANNEL_COUNT = 16;

const AssetMessages WAVE_MESSAGES = {
    "[WARN] - Wave not loaded from file. File not found: %s\n",
    "[WARN] - Failed to open wave file %s\n",
    "[WARN] - Wave not loaded from file. File size %d incorrect: %s\n",
    "[WARN] - Failed to read wave data from file %s\n",
};

const AssetMessages MUSIC_MESSAGES = {
    "[WARN] - Music not loaded from file. File not found: %s\n",
    "[WARN] - Failed to open music file %s\n",
    "[WARN] - Music not loaded from file. File size %d incorrect: %s\n",
    "[WARN] - Failed to read music data from file %s\n",
};

// What updateAudioFocus remembers between calls.
struct FocusPause {
    bool musicWasPlaying = false;
    std::vector<int> pausedChannels;
    bool previousActive = false;
    bool seenFirstCall = false;
};
FocusPause gFocusPause;
SoundSink* gSoundSink = nullptr;

double clampUnit(double volume) {
    if (volume >= 1.0) return 1.0;
    if (!(volume > 0.0)) return 0.0;
    return volume;
}

// The mixer guesses the format and trusts the sizes inside; some of its readers reserve what a
// header claims (gigabytes from a few hundred bytes). Only Ogg files and RIFF WAVE files whose
// every chunk lies inside them reach it; anything else is reported as undecodable.
bool isDecodableSound(const std::vector<unsigned char>& bytes) {
    auto at4 = [&bytes](std::size_t i, const char* tag) {
        return std::equal(tag, tag + 4, bytes.begin() + i);
    };
    if (bytes.size() >= 4 && at4(0, "OggS")) return true;
    if (bytes.size() < 12 || !at4(0, "RIFF") || !at4(8, "WAVE")) return false;
    std::size_t at = 12;
    while (bytes.size() - at >= 8) {
        const std::uint64_t length = std::uint64_t{bytes[at + 4]} | (std::uint64_t{bytes[at + 5]} << 8) |
                                     (std::uint64_t{bytes[at + 6]} << 16) |
                                     (std::uint64_t{bytes[at + 7]} << 24);
        if (length > bytes.size() - at - 8) return false;
        at += 8 + static_cast<std::size_t>(length) + (length & 1);
        if (at > bytes.size()) at = bytes.size();
    }
    return true;
}

}  // namespace

double playedVolume(double volume) { return clampUnit(volume); }

int mixerVolume(double volume) {
    // Clamped first: the mixer takes -1 as "leave the volume as it is", so a stored volume below
    // 0 would play at whatever the mixer had, full volume at the start.
    return static_cast<int>(playedVolume(volume) * 128.0);
}

void initAudio(int frequency, int bufferSamples) {
    gFocusPause.musicWasPlaying = false;
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        std::printf("[WARN] - Failed to init SDL_mixer. Sound is disabled. Last SDL_mixer error: %s.\n",
                    SDL_GetError());
        gSoundDisabled = true;
        return;
    }
    if (Mix_OpenAudio(frequency, AUDIO_S16LSB, 2, bufferSamples) == -1) {
        std::printf(
            "[WARN] - Failed to open audio with SDL_mixer. Sound is disabled. Last SDL_mixer error: %s.\n",
            SDL_GetError());
        gSoundDisabled = true;
        return;
    }
    if (Mix_AllocateChannels(CHANNEL_COUNT) <= 0) {
        gSoundDisabled = true;
        return;
    }
    gSoundVolume = soundVolumeSetting() / 100.0;
    gMusicVolume = musicVolumeSetting() / 100.0;
    Mix_VolumeMusic(mixerVolume(gMusicVolume));
}

Mix_Chunk* loadSound(const std::string& path) {
    if (gSoundDisabled) return nullptr;
    std::vector<unsigned char> bytes;
    if (!readAssetFile(path, WAVE_MESSAGES, bytes)) return nullptr;
    const bool decodable = isDecodableSound(bytes);
    if (!decodable) SDL_SetError("Not an Ogg or a complete WAVE file");
    SDL_RWops* stream = decodable ? SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    // The stream is closed here rather than by the mixer, which misses it on some error paths;
    // the chunk holds its own decoded samples.
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) {
        std::printf(
            "[WARN] - Failed to load wave from rwops via SDL mixer. Filename: %s. Last SDL Mixer Error: %s\n",
            path.c_str(), SDL_GetError());
    }
    return chunk;
}

void setSoundSink(SoundSink* sink) { gSoundSink = sink; }

int playSound(Mix_Chunk* chunk, int loops) {
    if (gSoundSink) return gSoundSink->play(chunk, loops);
    return playSoundOnMixer(chunk, loops);
}

void haltSound(int channel) {
    if (channel < 0) return;
    if (gSoundSink) {
        gSoundSink->halt(channel);
    } else if (!gSoundDisabled) {
        Mix_HaltChannel(channel);
    }
}

void setChannelVolume(int channel, double volume) {
    if (channel < 0) return;
    if (gSoundSink) {
        gSoundSink->volume(channel, volume);
    } else if (!gSoundDisabled) {
        Mix_Volume(channel, mixerVolume(volume));
    }
}

int playSoundOnMixer(Mix_Chunk* chunk, int loops) {
    if (gSoundDisabled || !chunk) return -1;
    const int channel = Mix_PlayChannelTimed(-1, chunk, loops, -1);
    if (channel == -1) {
        std::printf("[WARN] - Failed to play wave with SDL mixer. Last SDL Mixer Error: %s\n",
                    SDL_GetError());
        return -1;
    }
    Mix_Volume(channel, mixerVolume(gSoundVolume));
    return channel;
}

void freeSound(Mix_Chunk*& chunk) {
    if (chunk) Mix_FreeChunk(chunk);
    chunk = nullptr;
}

MusicTrack* loadMusic(const std::string& path) {
    if (gSoundDisabled) return nullptr;
    std::vector<unsigned char> bytes;
    if (!readAssetFile(path, MUSIC_MESSAGES, bytes)) return nullptr;
    MusicTrack* track = new (std::nothrow) MusicTrack;
    if (!track) return nullptr;
    track->data = std::move(bytes);
    track->stream = SDL_RWFromMem(track->data.data(), static_cast<int>(track->data.size()));
    // The stream stays ours: the mixer reads from it for as long as the music plays.
    track->music =
        track->stream && isDecodableSound(track->data) ? Mix_LoadMUS_RW(track->stream, 0) : nullptr;
    if (!track->music) {
        // Nothing will play: the bytes (any size up to the whole file) go at once, not at the end.
        if (track->stream) SDL_FreeRW(track->stream);
        track->stream = nullptr;
        std::vector<unsigned char>().swap(track->data);
    }
    return track;
}

void freeMusic(MusicTrack* track) {
    if (!track) return;
    // The music must let go of the stream before the stream and the bytes go.
    if (track->music) Mix_FreeMusic(track->music);
    if (track->stream) SDL_FreeRW(track->stream);
    track->data.clear();
    delete track;
}

void setSoundVolume(double volume) {
    const double v = clampUnit(volume);
    gSoundVolume = v;
    setSoundVolumeSetting(static_cast<int>(v * 100.0));
}

void setMusicVolume(double volume) {
    const double v = clampUnit(volume);
    gMusicVolume = v;
    setMusicVolumeSetting(static_cast<int>(v * 100.0));
    if (!gSoundDisabled) Mix_VolumeMusic(mixerVolume(v));
}

void updateAudioFocus() {
    if (gSoundDisabled) return;
    updateAudioFocusTo(isWindowActive() && hasInputFocus());
}

void updateAudioFocusTo(bool active) {
    if (gSoundDisabled) return;
    if (!gFocusPause.seenFirstCall) {
        gFocusPause.seenFirstCall = true;
        gFocusPause.previousActive = active;
        return;
    }
    if (active == gFocusPause.previousActive) return;
    if (!active) {
        if (Mix_PlayingMusic() == 1) gFocusPause.musicWasPlaying = true;
        Mix_PauseMusic();
        gFocusPause.pausedChannels.clear();
        for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
            if (Mix_Playing(channel)) {
                gFocusPause.pausedChannels.push_back(channel);
                Mix_Pause(channel);
            }
        }
    } else {
        if (gFocusPause.musicWasPlaying) Mix_ResumeMusic();
        for (int channel : gFocusPause.pausedChannels) Mix_Resume(channel);
        gFocusPause.pausedChannels.clear();
    }
    gFocusPause.previousActive = active;
}
