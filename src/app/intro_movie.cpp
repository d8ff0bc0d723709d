// The intro movie player: FFmpeg decodes, an SDL window, renderer and audio queue show it.
#include "app/intro_movie.h"

#include "app/frame_loop.h"
#include "media/movie_decoder.h"
#include "platform/quit_request.h"
#include "settings/game_settings.h"

#include <SDL.h>

extern "C" {
#include <libavutil/log.h>
}

#include <algorithm>
#include <string>

namespace {

constexpr int MOVIE_WINDOW_WIDTH = 1024;
constexpr int MOVIE_WINDOW_HEIGHT = 768;
// Audio is decoded at most this far ahead of what has been played, seconds.
constexpr double AUDIO_AHEAD = 1.0;
// Below this much queued audio, reading goes on even while a picture is waiting, seconds.
constexpr double AUDIO_LOW = 0.25;
// Pictures decoded ahead at most.
constexpr size_t PICTURES_AHEAD = 8;
// Packets read per turn of the loop, so that the window keeps answering.
constexpr int PACKETS_PER_TURN = 32;
// Queued sound may lag behind its due end by at most this long before the movie ends, seconds.
constexpr double AUDIO_TAIL_LIMIT = 1.0;
// Reading may wait for a full audio queue at most this long before the movie ends, seconds.
constexpr double AUDIO_STALL_LIMIT = 3.0;

// Everything the player holds; release() frees it in reverse order of creation.
struct MoviePlayer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_AudioDeviceID audio = 0;
    int audioBytesPerSecond = 0;
    double audioQueuedTotal = 0.0;  // seconds of sound queued since the device opened
    bool videoStarted = false;
    bool audioStarted = false;
    std::string previousQuitHint;
    bool hadQuitHint = false;
    bool quitSeen = false;  // a quit request arrived while the movie played

    bool openWindow(bool fullscreen);
    void openAudio(MovieDecoder& decoder);
    void show(const MoviePicture& picture);
    [[nodiscard]] double queuedAudioSeconds() const;
    void queueAudio(MovieDecoder& decoder);
    void release();
};

bool MoviePlayer::openWindow(bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoStarted = true;
    // Closing the movie window skips the movie; it must not end the game as well.
    if (const char* hint = SDL_GetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE)) {
        previousQuitHint = hint;
        hadQuitHint = true;
    }
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");

    if (fullscreen) {
        // Borderless over the whole primary screen.
        SDL_DisplayMode mode{};
        int width = MOVIE_WINDOW_WIDTH;
        int height = MOVIE_WINDOW_HEIGHT;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            width = mode.w;
            height = mode.h;
        }
        window = SDL_CreateWindow("Senvaro", SDL_WINDOWPOS_UNDEFINED_DISPLAY(0),
                                  SDL_WINDOWPOS_UNDEFINED_DISPLAY(0), width, height,
                                  SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
    } else {
        window = SDL_CreateWindow("Senvaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  MOVIE_WINDOW_WIDTH, MOVIE_WINDOW_HEIGHT, 0);
    }
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return false;

    SDL_ShowCursor(SDL_DISABLE);
    SDL_RaiseWindow(window);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return true;
}

void MoviePlayer::openAudio(MovieDecoder& decoder) {
    if (decoder.audioSampleRate() <= 0) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audioStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = decoder.audioSampleRate();
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(std::min(decoder.audioChannels(), 2));
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (audio == 0) return;
    if (obtained.format != AUDIO_S16SYS || obtained.freq <= 0 || obtained.channels == 0) {
        SDL_CloseAudioDevice(audio);
        audio = 0;
        return;
    }
    audioBytesPerSecond = obtained.freq * obtained.channels * 2;
    decoder.setAudioOutput(obtained.freq, obtained.channels);
}

void MoviePlayer::show(const MoviePicture& picture) {
    if (!texture || textureWidth != picture.width || textureHeight != picture.height) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING,
                                    picture.width, picture.height);
        textureWidth = texture ? picture.width : 0;
        textureHeight = texture ? picture.height : 0;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (!picture.width) return;  // nothing shown yet: black
    if (texture && SDL_UpdateYUVTexture(texture, nullptr, picture.planes[0].data(), picture.pitches[0],
                                        picture.planes[1].data(), picture.pitches[1],
                                        picture.planes[2].data(), picture.pitches[2]) == 0) {
        // Stretched over the whole window.
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
}

double MoviePlayer::queuedAudioSeconds() const {
    if (audio == 0 || audioBytesPerSecond <= 0) return 0.0;
    return static_cast<double>(SDL_GetQueuedAudioSize(audio)) / audioBytesPerSecond;
}

void MoviePlayer::queueAudio(MovieDecoder& decoder) {
    if (decoder.samples.empty()) return;
    if (audio != 0) {
        const size_t bytes = decoder.samples.size() * sizeof(int16_t);
        if (SDL_QueueAudio(audio, decoder.samples.data(), static_cast<Uint32>(bytes)) == 0) {
            audioQueuedTotal += static_cast<double>(bytes) / audioBytesPerSecond;
        }
    }
    decoder.samples.clear();
}

void MoviePlayer::release() {
    if (audio != 0) {
        SDL_CloseAudioDevice(audio);
        audio = 0;
    }
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted = false;
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    SDL_ShowCursor(SDL_ENABLE);
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (videoStarted) {
        // What the movie window received stays with it; the game window starts with a clean queue.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_WINDOWEVENT, SDL_MOUSEWHEEL);
        // A quit asked for during the movie (a signal) is left for the game to act on.
        if (quitSeen) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        if (hadQuitHint) {
            SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, previousQuitHint.c_str());
        } else {
            SDL_ResetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    videoStarted = false;
}

// Seconds since the given performance-counter value.
double secondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Whether an event ends the movie. A quit request is kept for the game.
bool skipRequested(const SDL_Event& event, bool& quitSeen) {
    switch (event.type) {
        case SDL_QUIT:
            quitSeen = true;
            return true;
        case SDL_WINDOWEVENT:
            return event.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN:
            return event.key.keysym.scancode == SDL_SCANCODE_ESCAPE;
        default:
            return false;
    }
}

// Decodes ahead while pictures or audio run short. False when reading waits for queued audio.
bool decodeAhead(MovieDecoder& decoder, MoviePlayer& player) {
    for (int packets = 0; packets < PACKETS_PER_TURN && !decoder.ended(); ++packets) {
        const double audioQueued = player.queuedAudioSeconds();
        const bool audioLow = player.audio != 0 && audioQueued < AUDIO_LOW;
        const bool needPicture = decoder.pictures.empty();
        if (!needPicture && !audioLow) return true;
        if (decoder.pictures.size() >= PICTURES_AHEAD) return true;
        if (audioQueued >= AUDIO_AHEAD) return false;
        decoder.decodeStep();
        player.queueAudio(decoder);
    }
    return true;
}

// The movie as a mode of the frame loop, with the movie's own clock: each frame shows the newest
// picture that is due (late ones are dropped) and waits for the next one.
void runMovie(MovieDecoder& decoder, MoviePlayer& player, bool& quitSeen) {
    // The clock starts with the first picture, so opening and probing do not eat into the movie.
    // A movie whose pictures do not come starts once its sound is ready.
    bool started = false;
    Uint64 start = 0;
    double lastPictureTime = 0.0;
    double waitingSince = -1.0;  // when reading began to wait for the audio queue
    bool skip = false;
    const MoviePicture* due = nullptr;
    MoviePicture shown;

    FrameMode mode;
    mode.shell = false;
    mode.renderer = player.renderer;
    mode.whileHidden = WhileHidden::Draw;
    mode.event = [&](const SDL_Event& event) { skip = skip || skipRequested(event, quitSeen); };
    mode.update = [&](double) {
        if (skip) return false;
        due = nullptr;
        const bool reading = decodeAhead(decoder, player);
        if (!started) {
            if (!decoder.pictures.empty() || decoder.ended() || !reading) {
                if (player.audio != 0) SDL_PauseAudioDevice(player.audio, 0);
                start = SDL_GetPerformanceCounter();
                started = true;
            }
            return true;
        }
        const double now = secondsSince(start);
        // Queued audio drains as it plays; a device that stops playing must not hold the movie.
        if (reading) {
            waitingSince = -1.0;
        } else if (waitingSince < 0.0) {
            waitingSince = now;
        } else if (now - waitingSince > AUDIO_STALL_LIMIT) {
            return false;
        }
        while (!decoder.pictures.empty() && decoder.pictures.front().time <= now) {
            if (decoder.pictures.size() > 1 && decoder.pictures[1].time <= now) {
                decoder.pictures.pop_front();
                continue;
            }
            due = &decoder.pictures.front();
            lastPictureTime = due->time;
            break;
        }
        // The end: the last picture has had its time and the sound has run out (or overstayed).
        if (!due && decoder.finished() && now >= lastPictureTime + decoder.pictureDuration()) {
            const bool audioDone = player.audio == 0 || SDL_GetQueuedAudioSize(player.audio) == 0;
            if (audioDone || now > player.audioQueuedTotal + AUDIO_TAIL_LIMIT) return false;
        }
        return true;
    };
    mode.changed = [&] { return due != nullptr; };
    mode.draw = [&](SDL_Renderer*) {
        if (due) {
            player.show(*due);
            decoder.pictures.pop_front();
            due = nullptr;
        } else {
            player.show(shown);
        }
    };
    mode.nextFrameIn = [&] {
        if (!started) return 0.0;
        double wait = 0.01;
        if (!decoder.pictures.empty())
            wait = std::min(wait, decoder.pictures.front().time - secondsSince(start));
        return std::max(wait, 0.0);
    };
    (void)runFrameLoop(mode);
}

}  // namespace

void playIntroMovie(const char* path) {
    if (!path || !*path) return;
    // A quit asked for while the settings loaded skips the movie; it stays set for the game.
    if (pollQuitRequest()) return;
    // The player speaks only through its picture: FFmpeg's own complaints stay silent.
    const int logLevel = av_log_get_level();
    av_log_set_level(AV_LOG_QUIET);

    MovieDecoder decoder;
    if (decoder.open(path)) {
        const bool fullscreen = fullscreenSetting();
        MoviePlayer player;
        if (player.openWindow(fullscreen)) {
            player.openAudio(decoder);
            runMovie(decoder, player, player.quitSeen);
        }
        player.release();
        decoder.close();
    }
    av_log_set_level(logLevel);
}
