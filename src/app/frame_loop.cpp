// The one frame loop: events, update, drawing when changed, present, pace.
#include "app/frame_loop.h"

#include <cstring>

#include "app/screenshot.h"
#include "app/shell.h"
#include "app/shell_internal.h"
#include "media/audio.h"
#include "platform/screen.h"

namespace {

// A hidden window's match still runs; it sleeps this long a frame instead of waiting for vsync.
constexpr Uint32 HIDDEN_RUN_SLEEP_MS = 2;

}  // namespace

// The driver name is null until SDL's video is initialised; that counts as seen, so drawing stays
// on.
bool videoUnseen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

FrameLoopStats runFrameLoop(const FrameMode& mode, PacerClock& pacerClock) {
    FrameClock clock(pacerClock);
    FrameLoopStats stats;
    // Settled once before the first frame: a change of video driver while the loop runs is not
    // noticed.
    const bool drawing = mode.drawUnseen || !videoUnseen();
    bool drawnOnce = false;
    while (!mode.running || mode.running()) {
        if (mode.shell && gQuitRequested) break;
        // Waiting comes before clock.begin(), so time spent hidden is not charged to the frame as
        // its own work.
        if (mode.whileHidden == WhileHidden::Pause) waitWhileInactive();
        clock.begin();
        ++stats.frames;
        bool eventCame = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            eventCame = true;
            if (mode.shell) {
                // The handler gets a reference into the clock, so the flag it sets is there when
                // frameTime() runs after the queue is drained.
                handleShellEvent(event, clock.windowEventSeen());
                noteScreenshotKey(event);
            }
            if (mode.event) mode.event(event);
        }
        const double frameTime = clock.frameTime();
        const bool shown = !mode.shell || isWindowActive() || mode.whileHidden == WhileHidden::Draw;
        // Skips update and pacing; the wait at the top of the next turn keeps this branch from
        // spinning.
        if (!shown && mode.whileHidden == WhileHidden::Pause) {
            updateAudioFocus();
            continue;
        }
        if (mode.update && !mode.update(frameTime)) break;
        // Only WhileHidden::Run gets here unshown: Pause has already continued, and Draw always
        // counts as shown.
        if (!shown) {
            SDL_Delay(HIDDEN_RUN_SLEEP_MS);
            updateAudioFocus();
            continue;
        }
        // The mode's own signal is asked every frame, so that it can note what it showed.
        const bool changed = !mode.changed || mode.changed();
        // drawnOnce is set only by a real draw, so a first frame spent hidden still leaves the
        // next shown one to be drawn.
        const bool draw = drawing && (changed || !drawnOnce || (mode.shell && eventCame));
        SDL_Renderer* renderer = mode.renderer ? mode.renderer : gRenderer;
        if (draw) {
            if (mode.draw) mode.draw(renderer);
            // Must come before the present, after which SDL no longer guarantees the back buffer's
            // contents.
            if (mode.shell) takePendingScreenshot(renderer);
            SDL_RenderPresent(renderer);
            drawnOnce = true;
            ++stats.drawn;
        }
        // A mode's own clock wins whether or not the frame was drawn, and the limiter is then
        // never fed.
        if (mode.nextFrameIn) {
            clock.wait(mode.nextFrameIn());
        } else if (draw) {
            clock.pace();
        } else {
            clock.idle();
        }
        if (mode.shell) updateAudioFocus();
    }
    return stats;
}

void drawWindow(SDL_Renderer* renderer, const std::function<void(SDL_Renderer*)>& drawScreen) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    drawFrameWith(renderer, drawScreen);
}
