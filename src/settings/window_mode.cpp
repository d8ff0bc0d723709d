// Full screen and whole-factor scaling on and off; the choices are stored in the settings.
#include "settings/window_mode.h"

#include "platform/screen.h"
#include "settings/game_settings.h"

void enterFullscreen() {
    SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    setFullscreenSetting(true);
    SDL_SetWindowResizable(gWindow, SDL_FALSE);
}

void leaveFullscreen() {
    SDL_SetWindowFullscreen(gWindow, 0);
    // An edited file may hold a size no window can have; the stored values stay as they are.
    const int width = clampWindowWidth(windowWidthSetting());
    const int height = clampWindowHeight(windowHeightSetting());
    const bool maximized = maximizedSetting();
    if (maximized) {
        SDL_MaximizeWindow(gWindow);
    } else {
        SDL_RestoreWindow(gWindow);
    }
    SDL_SetWindowSize(gWindow, width, height);
    SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_SetWindowResizable(gWindow, SDL_TRUE);
    setFullscreenSetting(false);
}

void setPixelPerfect(bool on) {
    gPixelPerfect = on;
    setPixelPerfectSetting(on);
}

void applyPixelPerfectSetting() { gPixelPerfect = pixelPerfectSetting(); }
