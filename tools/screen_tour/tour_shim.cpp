// Preloaded into the game by the screen tour: makes a run repeatable and lets the tour stop it
// on the frame it wants to photograph.
//
// - time() gives SENVARO_TOUR_SEED, so the game's random sequence starts the same every run.
// - SDL_GetPerformanceCounter advances by exactly 1/60 s per presented frame (or the step set
//   by the tour) and by what SDL_Delay is asked to wait, which returns at once: every frame is
//   the same step whatever the machine's speed, the game runs flat out between stops, and the
//   intro movie and the publisher's pause keep their timing without taking it. A spin on the
//   clock moves it a microsecond a read once it has read the same time 64 times. The movie's
//   queued sound counts as played at once (the sound device keeps real time).
// - After each present the shim may hold: it prints "tour-hold frame=N matched=WHAT" and waits
//   for the next command on the FIFO named by SENVARO_TOUR_FIFO. While it holds, the window
//   shows that frame and keys or clicks sent meanwhile reach the game on the next frame.
//
// Commands, one per line:
//   frames N              run N frames, then hold
//   until PATTERNS N      run until a frame draws a texture matching one of the patterns
//                         ('|' between them), at most N frames; a pattern is a part of the
//                         file's path, optionally with "@r,g,b" for the colour it is tinted with
//   step K                from now on each frame is K/60 s (1 to 6; the game takes at most
//                         0.1 s a frame): fast-forwards through waits, then hold
//   quit                  stop holding for good
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

struct Pattern {
    std::string path;
    bool tinted = false;
    int r = 0, g = 0, b = 0;
};

std::map<SDL_Texture*, std::string> gTextureNames;
std::string gLastOpened;
Uint64 gFrames = 0;
Uint64 gMicroseconds = 0;  // the game's clock
Uint64 gStep = 1;          // sixtieths of a second per frame
bool gHolding = true;      // the first present holds, so the tour gives the first command
bool gFinished = false;
Uint64 gHoldAt = 1;
std::vector<Pattern> gPatterns;
std::string gMatched;

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

std::vector<Pattern> parsePatterns(const std::string& text) {
    std::vector<Pattern> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string::npos) end = text.size();
        std::string one = text.substr(start, end - start);
        if (!one.empty()) {
            Pattern p;
            const size_t at = one.find('@');
            p.path = one.substr(0, at);
            if (at != std::string::npos) {
                p.tinted = std::sscanf(one.c_str() + at + 1, "%d,%d,%d", &p.r, &p.g, &p.b) == 3;
            }
            out.push_back(p);
        }
        start = end + 1;
    }
    return out;
}

// Reads one command from the FIFO; blocks until the tour writes it.
std::string readCommand() {
    const char* fifo = std::getenv("SENVARO_TOUR_FIFO");
    if (!fifo) return "quit";
    const int fd = open(fifo, O_RDONLY);
    if (fd < 0) return "quit";
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
    close(fd);
    return line;
}

// The next command that says something: an opening of the FIFO that brought no line (a writer
// that went before writing) is not the tour's "quit".
std::string nextCommand() {
    for (int tries = 0; tries < 1000; ++tries) {
        std::string line = readCommand();
        if (!line.empty()) return line;
    }
    return "quit";
}

void obey(const std::string& command) {
    char patterns[4096] = {};
    unsigned long long count = 0;
    gPatterns.clear();
    gMatched.clear();
    if (std::sscanf(command.c_str(), "frames %llu", &count) == 1) {
        gHoldAt = gFrames + count;
    } else if (std::sscanf(command.c_str(), "step %llu", &count) == 1) {
        gStep = count < 1 ? 1 : count > 6 ? 6 : count;
        gHoldAt = gFrames + 1;
    } else if (std::sscanf(command.c_str(), "until %4095s %llu", patterns, &count) == 2) {
        gPatterns = parsePatterns(patterns);
        gHoldAt = gFrames + count;
    } else {
        gFinished = true;  // "quit", or the tour is gone
    }
}

void checkDrawn(SDL_Texture* texture) {
    if (gPatterns.empty() || !gMatched.empty()) return;
    const auto found = gTextureNames.find(texture);
    if (found == gTextureNames.end()) return;
    Uint8 r = 255, g = 255, b = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    for (const Pattern& p : gPatterns) {
        if (found->second.find(p.path) == std::string::npos) continue;
        if (p.tinted && (p.r != r || p.g != g || p.b != b)) continue;
        gMatched =
            found->second + "@" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
        return;
    }
}

}  // namespace

extern "C" {

time_t time(time_t* out) {
    static auto real = next<time_t (*)(time_t*)>("time");
    const char* seed = std::getenv("SENVARO_TOUR_SEED");
    const time_t value = seed ? static_cast<time_t>(std::strtoll(seed, nullptr, 10)) : real(nullptr);
    if (out) *out = value;
    return value;
}

// A wait that spins on the clock for less than the millisecond SDL_Delay gives would never end
// on a clock that only moves by frames: past a frame's usual few reads, each read moves it a
// microsecond, so the spin ends at its mark, the same in every run.
Uint64 SDL_GetPerformanceCounter(void) {
    static Uint64 lastSeen = ~0ull;
    static int readsSinceMoved = 0;
    if (gMicroseconds != lastSeen) {
        lastSeen = gMicroseconds;
        readsSinceMoved = 0;
    } else if (++readsSinceMoved > 64) {
        lastSeen = ++gMicroseconds;
    }
    return gMicroseconds * SDL_GetPerformanceFrequency() / 1000000;
}

void SDL_Delay(Uint32 ms) { gMicroseconds += static_cast<Uint64>(ms) * 1000; }

Uint32 SDL_GetQueuedAudioSize(SDL_AudioDeviceID) { return 0; }

}  // extern "C"

struct PHYSFS_File;  // opaque here: only its name is noted

extern "C" PHYSFS_File* PHYSFS_openRead(const char* name) {
    static auto real = next<PHYSFS_File* (*)(const char*)>("PHYSFS_openRead");
    gLastOpened = name ? name : "";
    return real(name);
}

extern "C" SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    static auto real = next<SDL_Texture* (*)(SDL_Renderer*, SDL_Surface*)>("SDL_CreateTextureFromSurface");
    SDL_Texture* texture = real(renderer, surface);
    if (texture) gTextureNames[texture] = gLastOpened;
    return texture;
}

extern "C" void SDL_DestroyTexture(SDL_Texture* texture) {
    static auto real = next<void (*)(SDL_Texture*)>("SDL_DestroyTexture");
    gTextureNames.erase(texture);
    real(texture);
}

extern "C" int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                              const SDL_Rect* dst) {
    static auto real =
        next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>("SDL_RenderCopy");
    checkDrawn(texture);
    return real(renderer, texture, src, dst);
}

extern "C" int SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                                const SDL_Rect* dst, double angle, const SDL_Point* centre,
                                SDL_RendererFlip flip) {
    static auto real = next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double,
                                    const SDL_Point*, SDL_RendererFlip)>("SDL_RenderCopyEx");
    checkDrawn(texture);
    return real(renderer, texture, src, dst, angle, centre, flip);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    ++gFrames;
    gMicroseconds += gStep * 1000000 / 60;
    if (gFinished) return;
    const bool matched = !gMatched.empty();
    if (!gHolding && !matched && gFrames < gHoldAt) return;
    gHolding = false;
    std::printf("tour-hold frame=%llu matched=%s\n", static_cast<unsigned long long>(gFrames),
                matched ? gMatched.c_str() : "-");
    std::fflush(stdout);
    obey(nextCommand());
}
