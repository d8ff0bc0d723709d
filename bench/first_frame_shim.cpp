// Preloaded into the game by bench_program_start: notes when the first main-loop frame is shown
// and how long the game slept before it, then asks the game to quit; with
// SENVARO_OPENED_REPORT set, it writes there the name of every file the game opened.
//
// The main loop is the first to poll events (the splash and loading screens do not), so the
// first present after the first poll is the first frame of the main menu.
#include <SDL.h>
#include <dlfcn.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

bool gPolled = false;
bool gReported = false;
double gSleptSeconds = 0;

double monotonicSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

struct PHYSFS_File;

PHYSFS_File* PHYSFS_openRead(const char* name) {
    static auto real = next<PHYSFS_File* (*)(const char*)>("PHYSFS_openRead");
    static FILE* report = [] {
        const char* path = std::getenv("SENVARO_OPENED_REPORT");
        return path ? std::fopen(path, "w") : nullptr;
    }();
    if (report && name) {
        std::fprintf(report, "%s\n", name);
        std::fflush(report);
    }
    return real(name);
}

int SDL_PollEvent(SDL_Event* event) {
    static auto real = next<int (*)(SDL_Event*)>("SDL_PollEvent");
    gPolled = true;
    return real(event);
}

void SDL_Delay(Uint32 ms) {
    static auto real = next<void (*)(Uint32)>("SDL_Delay");
    const double start = monotonicSeconds();
    real(ms);
    if (!gPolled) gSleptSeconds += monotonicSeconds() - start;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    if (!gPolled || gReported) return;
    gReported = true;
    const char* path = std::getenv("SENVARO_FIRST_FRAME_REPORT");
    if (FILE* file = path ? std::fopen(path, "w") : nullptr) {
        std::fprintf(file, "%.9f %.9f\n", monotonicSeconds(), gSleptSeconds);
        std::fclose(file);
    }
    // SDL turns this into a quit event: the game ends its loop and shuts down as usual.
    std::raise(SIGTERM);
}

}  // extern "C"
