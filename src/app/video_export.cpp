// The video export: the playback stepped by the video's clock, the screen read back after each
// picture's frames, and the mixer let run for exactly one picture's samples at a time.
#include "app/video_export.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "app/command_line.h"
#include "app/recording_playback.h"
#include "app/shell.h"
#include "app/shell_internal.h"
#include "media/audio.h"
#include "media/video_encoder.h"
#include "platform/screen.h"

namespace {

// What the mixer gave since the last take. The mixer's thread mixes while unpaused and pauses
// itself once `wanted` samples are in, so the game's sounds start at the sample of the picture
// whose frames started them, whatever the speed of the export.
struct AudioTap {
    SDL_AudioDeviceID device = 0;
    std::mutex lock;
    std::condition_variable filled;
    std::vector<std::int16_t> samples;  // interleaved stereo
    long wanted = 0;                    // sample frames
};

void tapMix(void* user, Uint8* stream, int length) {
    auto* tap = static_cast<AudioTap*>(user);
    std::lock_guard<std::mutex> guard(tap->lock);
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    tap->samples.insert(tap->samples.end(), samples, samples + length / 2);
    if (static_cast<long>(tap->samples.size() / 2) >= tap->wanted) {
        SDL_PauseAudioDevice(tap->device, 1);  // the device's lock is this thread's already
        tap->filled.notify_one();
    }
}

// Lets the mixer run until the tap holds `frames` sample frames.
void mixUntil(AudioTap& tap, long frames) {
    std::unique_lock<std::mutex> guard(tap.lock);
    if (static_cast<long>(tap.samples.size() / 2) >= frames) return;
    tap.wanted = frames;
    SDL_PauseAudioDevice(tap.device, 0);
    tap.filled.wait(guard, [&] { return static_cast<long>(tap.samples.size() / 2) >= tap.wanted; });
}

// The next `frames` sample frames to the encoder: the mixer's, or silence without sound.
bool giveSamples(VideoEncoder& encoder, AudioTap& tap, bool sound, long frames, std::string& why) {
    if (frames <= 0) return true;
    if (!sound) {
        const std::vector<std::int16_t> silence(static_cast<std::size_t>(frames) * 2, 0);
        return encoder.addSamples(silence.data(), static_cast<int>(frames), why);
    }
    mixUntil(tap, frames);
    std::lock_guard<std::mutex> guard(tap.lock);
    const bool given = encoder.addSamples(tap.samples.data(), static_cast<int>(frames), why);
    tap.samples.erase(tap.samples.begin(), tap.samples.begin() + frames * 2);
    return given;
}

void printProgress(double done, double total, bool last) {
    static const bool terminal = isatty(STDOUT_FILENO) != 0;
    const int percent = total > 0 ? static_cast<int>(100.0 * done / total) : 100;
    std::printf("%s[INFO] : Exporting the video: %.1f of %.1f s (%d%%)%s", terminal ? "\r" : "", done, total,
                percent, terminal && !last ? "" : "\n");
    std::fflush(stdout);
}

void refuse(const std::string& out, const std::string& why) {
    std::printf("[ERROR] : Cannot write the video %s: %s\n", out.c_str(), why.c_str());
}

}  // namespace

SDL_AudioDeviceID gMixerDevice = 0;

void pauseMixerDevice() {
    // The mixer names no device; the export opens only the mixer's, so it is the one that plays.
    for (SDL_AudioDeviceID id = 1; id < 64 && gMixerDevice == 0; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) gMixerDevice = id;
    if (gMixerDevice != 0) SDL_PauseAudioDevice(gMixerDevice, 1);
}

void useHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
}

long videoFramesFor(double seconds) {
    return seconds > 0 ? static_cast<long>(std::ceil(seconds * VIDEO_FRAMES_PER_SECOND - 1e-6)) : 0;
}

int exportRecordingVideo(const std::string& out, int scale) {
    const MatchRecording& recording = loadedRecording();
    double length = 0.0;
    for (const RecordedFrame& frame : recording.frames) length += frame.dt;
    const long pictures = videoFramesFor(length);

    VideoFormat format;
    format.container = videoContainerFor(out);
    format.width = LOGICAL_WIDTH * scale;
    format.height = LOGICAL_HEIGHT * scale;
    format.framesPerSecond = VIDEO_FRAMES_PER_SECOND;
    format.sampleRate = VIDEO_SAMPLE_RATE;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(gRenderer, &width, &height);
    if (width != format.width || height != format.height) {
        refuse(out, "the screen is " + std::to_string(width) + "x" + std::to_string(height));
        return EXIT_VIDEO_EXPORT;
    }
    // Written beside the video and renamed at the end, so a failure leaves no partial file.
    const std::string partial = out + ".part";
    std::string why;
    bool written = false;
    {
        VideoEncoder encoder;
        written = encoder.open(partial, format, why);
        AudioTap tap;
        tap.device = gMixerDevice;
        const bool sound = !gSoundDisabled && tap.device != 0;
        if (sound) Mix_SetPostMix(tapMix, &tap);
        std::printf("[INFO] : Exporting %s (%s, %ld frames, %.2f s) to %s, %dx%d.\n",
                    loadedRecordingFile().c_str(), recording.recordedAt.c_str(),
                    static_cast<long>(recording.frames.size()), length, out.c_str(), format.width,
                    format.height);
        RecordingPlayback playback(recording);
        playback.start();
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(format.width) * format.height * 4);
        double played = 0.0;
        long samplesGiven = 0;
        Uint32 lastProgress = SDL_GetTicks();
        for (long n = 0; written && n < pictures; ++n) {
            // The samples before this picture; its frames' sounds then start with it.
            const long sampleEnd = n * VIDEO_SAMPLE_RATE / VIDEO_FRAMES_PER_SECOND;
            if (written) written = giveSamples(encoder, tap, sound, sampleEnd - samplesGiven, why);
            samplesGiven = sampleEnd;
            const double until = static_cast<double>(n + 1) / VIDEO_FRAMES_PER_SECOND + 1e-9;
            while (!playback.done() && played + playback.nextFrameTime() <= until) {
                played += playback.nextFrameTime();
                playback.step();
            }
            SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
            SDL_RenderClear(gRenderer);
            drawFrame(gRenderer);
            if (written && SDL_RenderReadPixels(gRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                                format.width * 4) != 0) {
                why = std::string("cannot read the screen: ") + SDL_GetError();
                written = false;
            }
            SDL_RenderPresent(gRenderer);
            if (written) written = encoder.addPicture(pixels.data(), format.width * 4, why);
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (event.type == SDL_QUIT) gQuitRequested = true;
            if (gQuitRequested && written) {
                why = "the export was stopped";
                written = false;
            }
            if (SDL_GetTicks() - lastProgress >= 250 || n + 1 == pictures) {
                lastProgress = SDL_GetTicks();
                printProgress(static_cast<double>(n + 1) / VIDEO_FRAMES_PER_SECOND, length,
                              n + 1 == pictures);
            }
        }
        const long sampleEnd = pictures * VIDEO_SAMPLE_RATE / VIDEO_FRAMES_PER_SECOND;
        if (written) written = giveSamples(encoder, tap, sound, sampleEnd - samplesGiven, why);
        if (sound) {
            SDL_PauseAudioDevice(tap.device, 1);
            Mix_SetPostMix(nullptr, nullptr);
        }
        playback.stop();
        if (written) written = encoder.finish(why);
    }
    std::error_code error;
    if (written) {
        std::filesystem::rename(partial, out, error);
        if (error) {
            why = "cannot rename " + partial + ": " + error.message();
            written = false;
        }
    }
    if (!written) {
        std::filesystem::remove(partial, error);
        refuse(out, why);
        return EXIT_VIDEO_EXPORT;
    }
    std::printf("[INFO] : The video %s is written: %ld pictures, %.2f s.\n", out.c_str(), pictures,
                static_cast<double>(pictures) / VIDEO_FRAMES_PER_SECOND);
    return EXIT_OK;
}
