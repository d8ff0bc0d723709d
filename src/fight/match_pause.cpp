// Pausing a match and its overlay.
#include "fight/match_pause.h"

#include <SDL_mixer.h>

#include "fight/fight_resources.h"
#include "input/game_controllers.h"
#include "input/pad_bindings.h"
#include "media/audio.h"
#include "platform/look.h"
#include "settings/game_settings.h"
#include "text/control_words.h"
#include "text/text_layout.h"
#include "text/words.h"

bool gMatchPaused = false;

namespace {

constexpr Uint8 kDimming = 150;  // alpha of the black laid over the scene
constexpr SDL_Rect kPanel = {110, 128, 420, 136};
constexpr SDL_Rect kTitle = {110, 138, 420, 56};
constexpr SDL_Rect kGoOn = {110, 202, 420, 24};
constexpr SDL_Rect kLeave = {110, 230, 420, 24};
constexpr int kTitleHeight = 44;
constexpr TextColour kWhite = {255, 255, 255, 255};
constexpr TextColour kGold = {255, 214, 90, 255};
constexpr TextColour kShadow = {0, 0, 0, 160};

bool isPauseKey(SDL_Scancode code) { return code == SDL_SCANCODE_P || code == SDL_SCANCODE_PAUSE; }

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

void padPauseLines(const std::string& language, std::wstring& goOn, std::wstring& leave) {
    const ControlWords& words = controlWordsFor(language);
    const SDL_GameControllerType type = lastPadType();
    if (type == SDL_CONTROLLER_TYPE_UNKNOWN) return;  // a joystick without a mapping: the keys' lines
    const SDL_GameControllerButton bound = gPadBindings.buttons[0][PadControlPause];
    const SDL_GameControllerButton pause =
        bound == SDL_CONTROLLER_BUTTON_INVALID ? SDL_CONTROLLER_BUTTON_START : bound;
    goOn = wide(padButtonLabel(pause, type)) + words.padGoOn;
    leave = wide(padButtonLabel(SDL_CONTROLLER_BUTTON_BACK, type)) + words.padLeave;
}

void setMatchPaused(bool paused) {
    if (paused == gMatchPaused) return;
    gMatchPaused = paused;
    if (gSoundDisabled) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void handlePauseEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && isPauseKey(event.key.keysym.scancode)) {
        setMatchPaused(!gMatchPaused);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        setMatchPaused(true);
    }
}

void holdPausedSounds() {
    if (gMatchPaused && !gSoundDisabled) Mix_Pause(-1);
}

void drawPauseOverlay(SDL_Renderer* renderer, int look) {
    if (!renderer) return;
    look = normalLook(look);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, kDimming);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, kDimming);
    SDL_RenderFillRect(renderer, &kPanel);
    SDL_SetRenderDrawColor(renderer, kGold.r, kGold.g, kGold.b, 255);
    SDL_RenderDrawRect(renderer, &kPanel);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

    const Words& words = wordsFor(languageSetting());
    const BitmapFont* font = gFightResources.font18[look];
    const int centred = TEXT_HCENTER | TEXT_VCENTER | TEXT_SINGLE_LINE;
    drawTextWithShadow(font, words.pauseTitle, kTitle, centred, kTitleHeight, kGold, kShadow);
    // After a pad was used last, the lines name that pad's own buttons.
    std::wstring goOn = words.pauseGoOn, leave = words.pauseLeave;
    if (!keyboardUsedLast()) padPauseLines(languageSetting(), goOn, leave);
    drawTextWithShadow(font, goOn, kGoOn, centred, -1, kWhite, kShadow);
    drawTextWithShadow(font, leave, kLeave, centred, -1, kWhite, kShadow);
}
