// Quit requests during start-up.
#include "platform/quit_request.h"

#include "platform/screen.h"

namespace {

// How often a wait looks for a quit request, milliseconds.
constexpr Uint32 POLL_INTERVAL = 10;

}  // namespace

bool pollQuitRequest() {
    if (gQuitRequested) return true;
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    SDL_PumpEvents();
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) gQuitRequested = true;
    return gQuitRequested;
}

bool waitUnlessQuit(Uint32 milliseconds) {
    // The performance counter, not the tick count: the wait is never cut short by rounding.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const double total = milliseconds;
    for (;;) {
        if (pollQuitRequest()) return true;
        const double waited = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / frequency;
        if (waited >= total) return false;
        const double left = total - waited;
        SDL_Delay(left < POLL_INTERVAL ? static_cast<Uint32>(left) + 1 : POLL_INTERVAL);
    }
}
