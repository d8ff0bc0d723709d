// Publisher splash and loading screen: each drawn in the coordinate space of its own picture.
#include "app/loading_screen.h"

#include "app/shell.h"
#include "media/images.h"
#include "media/texture_pair.h"
#include "platform/data_files.h"
#include "platform/quit_request.h"
#include "settings/game_settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

SDL_Texture* gSplashTexture = nullptr;
SDL_Texture* gLoadingBarTexture = nullptr;

namespace {

// Clamps a wait to what SDL_Delay can take; NaN and negative waits are no wait.
Uint32 delayMilliseconds(double seconds) {
    const double ms = seconds * 1000.0;
    if (!(ms > 0.0)) return 0;
    if (ms >= 4294967295.0) return 0xFFFFFFFFu;
    return static_cast<Uint32>(ms);
}

// How often the publisher's pause looks at the window's size, milliseconds.
constexpr Uint32 RESIZE_LOOK_MS = 10;

// The renderer's drawing area now, after the window's pending events (a resize among them) were
// pumped into the queue, where they stay for the main loop.
SDL_Point outputSize() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_PumpEvents();
    SDL_Point size = {0, 0};
    if (SDL_GetRendererOutputSize(gRenderer, &size.x, &size.y) != 0) size = {0, 0};
    return size;
}

// Clears the window and draws the picture over a logical screen of the picture's own size.
void showWholePicture(SDL_Texture* texture, int* width = nullptr, int* height = nullptr) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_RenderSetLogicalSize(gRenderer, w, h);
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gRenderer);
    SDL_RenderCopy(gRenderer, texture, nullptr, nullptr);
    if (width) *width = w;
    if (height) *height = h;
}

}  // namespace

void showPublisherSplash(double seconds) {
    if (!gRenderer) return;
    SDL_Texture* texture = loadTexture(data_files::PICTURE_PUBLISHER);
    if (!texture) return;

    // A window manager may give a new window its size (a maximised one) only after the first
    // picture was drawn at the size asked for: the picture is drawn again whenever the window's
    // drawing area has changed. A quit (SIGTERM, or the window closed) ends the wait; the main
    // loop then returns at once.
    SDL_Point drawnAt = {-1, -1};
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const double total = delayMilliseconds(seconds);
    for (;;) {
        const SDL_Point size = outputSize();
        if (size.x != drawnAt.x || size.y != drawnAt.y) {
            showWholePicture(texture);
            SDL_RenderPresent(gRenderer);
            drawnAt = size;
        }
        const double waited = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / frequency;
        if (waited >= total) break;
        const double left = total - waited;
        if (waitUnlessQuit(left < RESIZE_LOOK_MS ? static_cast<Uint32>(left) + 1 : RESIZE_LOOK_MS)) break;
    }
    SDL_DestroyTexture(texture);
}

double publisherPauseSeconds() {
    const char* text = std::getenv("SENVARO_PUBLISHER_PAUSE");
    if (!text) return PUBLISHER_PAUSE_SECONDS;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(seconds >= 0.0 && seconds <= PUBLISHER_PAUSE_SECONDS)) {
        std::printf("[WARN] : SENVARO_PUBLISHER_PAUSE=%.40s is not 0 to 3 seconds: the full pause\n", text);
        std::fflush(stdout);
        return PUBLISHER_PAUSE_SECONDS;
    }
    return seconds;
}

void loadSplashTextures() {
    freeSplashTextures();
    // Any non-zero value is the 16-bit look.
    const bool look16 = lookSetting() != 0;
    gSplashTexture = loadTexture(data_files::PICTURE_SPLASH.file(look16 ? 1 : 0));
    gLoadingBarTexture = loadTexture(data_files::PICTURE_LOADING_BAR.file(look16 ? 1 : 0));
}

void drawLoadingProgress(double fraction) {
    if (!gRenderer || !gSplashTexture) return;

    (void)outputSize();  // a resize of the window that came meanwhile reaches the renderer first
    int width = 0;
    int height = 0;
    showWholePicture(gSplashTexture, &width, &height);

    if (gLoadingBarTexture) {
        int barWidth = 0;
        int barHeight = 0;
        SDL_QueryTexture(gLoadingBarTexture, nullptr, nullptr, &barWidth, &barHeight);
        const int half = barHeight / 2;
        const int x = width / 2 - barWidth / 2;
        const int y = height - 2 * half;

        const SDL_Rect emptySource{0, 0, barWidth, half};
        const SDL_Rect emptyTarget{x, y, barWidth, half};
        SDL_RenderCopy(gRenderer, gLoadingBarTexture, &emptySource, &emptyTarget);

        // A fraction outside 0..1 (or NaN) never reaches past the bar's own pixels.
        const double clamped = std::isnan(fraction) ? 0.0 : std::fmin(std::fmax(fraction, 0.0), 1.0);
        const int filled = static_cast<int>(barWidth * clamped);
        if (filled > 0) {
            const SDL_Rect fullSource{0, half, filled, half};
            const SDL_Rect fullTarget{x, y, filled, half};
            SDL_RenderCopy(gRenderer, gLoadingBarTexture, &fullSource, &fullTarget);
        }
    }
    SDL_RenderPresent(gRenderer);
}

void freeSplashTextures() {
    destroyTexture(gSplashTexture);
    destroyTexture(gLoadingBarTexture);
}
