// Pausing a match and its overlay.
#include "fight/match_pause.h"

#include <SDL_mixer.h>

#include "fight/fight_resources.h"
#include "input/game_controllers.h"
#include "input/pad_bindings.h"
#include "media/audio.h"
#include "media/texture_pair.h"
#include "platform/look.h"
#include "settings/game_settings.h"
#include "text/control_words.h"
#include "text/text_layout.h"
#include "text/words.h"

// Keeps a running match still behind one flag and draws the overlay that explains it. Key presses
// and a lost window focus both go through setMatchPaused, which changes the flag and the mixer's
// channels together. Drawing takes its three texts from pauseTexts and puts a picture, cached in
// gTitle for one language at a time, in place of the first when there is one. The cached textures
// belong to a renderer, so releasePauseTitle has to run before that renderer is destroyed.
bool gMatchPaused = false;

namespace {

constexpr Uint8 DIMMING = 150;  // alpha of the black laid over the scene
constexpr SDL_Rect PANEL = {110, 128, 420, 136};
constexpr SDL_Rect TITLE = {110, 138, 420, 56};
constexpr SDL_Rect GO_ON = {110, 202, 420, 24};
constexpr SDL_Rect LEAVE = {110, 230, 420, 24};
constexpr int TITLE_HEIGHT = 44;
constexpr int MARGIN = 12;  // between the lines and the panel's border
constexpr TextColour WHITE_COLOUR = {255, 255, 255, 255};
constexpr TextColour GOLD = {255, 214, 90, 255};
constexpr TextColour SHADOW_COLOUR = {0, 0, 0, 160};

// The title picture of the language last drawn, in both looks, loaded when first needed.
struct PauseTitle {
    SDL_Texture* picture[2] = {};
    std::string language;
    // Set after an attempt to load, even one that gave no picture, so a missing file is not looked
    // for again on every frame.
    bool loaded = false;
};
PauseTitle gTitle;

// The look indexes the pair directly and must be 0 or 1. Both looks load together, so a change of
// look needs no loading, while a change of language replaces the pair. The result may be null.
SDL_Texture* titlePicture(int look, const std::string& language) {
    if (!gTitle.loaded || gTitle.language != language) {
        destroyTexturePair(gTitle.picture);
        const std::string folder = "menu/" + language + "/";
        loadTexturePair(gTitle.picture, folder + "pause_titel.png", folder + "pause_titel_16bit.png");
        gTitle.language = language;
        gTitle.loaded = true;
    }
    return gTitle.picture[look];
}

// Scancodes name the place of a key, so P is the same physical key on every keyboard layout.
bool isPauseKey(SDL_Scancode code) { return code == SDL_SCANCODE_P || code == SDL_SCANCODE_PAUSE; }

// Widens byte by byte, which fits ASCII labels; a multi-byte UTF-8 letter would become several
// characters.
std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

// The caller fills both lines beforehand, since an unknown pad type returns without writing
// either.
void padPauseLines(const std::string& language, std::wstring& goOn, std::wstring& leave) {
    const ControlWords& words = controlWordsFor(language);
    const SDL_GameControllerType type = lastPadType();
    if (type == SDL_CONTROLLER_TYPE_UNKNOWN) return;  // a joystick without a mapping: the keys' lines
    const SDL_GameControllerButton bound = gPadBindings.buttons[0][PadControlPause];
    // An unbound pause control falls back to START, so the line still has a button to name.
    const SDL_GameControllerButton pause =
        bound == SDL_CONTROLLER_BUTTON_INVALID ? SDL_CONTROLLER_BUTTON_START : bound;
    goOn = wide(padButtonLabel(pause, type)) + words.padGoOn;
    leave = wide(padButtonLabel(SDL_CONTROLLER_BUTTON_BACK, type)) + words.padLeave;
}

void setMatchPaused(bool paused) {
    if (paused == gMatchPaused) return;
    gMatchPaused = paused;
    // The flag has already changed here, so a match without sound pauses too.
    if (gSoundDisabled) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void handlePauseEvent(const SDL_Event& event) {
    // Without the repeat test, a held key would switch the pause on and off at the keyboard's
    // repeat rate.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && isPauseKey(event.key.keysym.scancode)) {
        setMatchPaused(!gMatchPaused);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Sets the pause instead of switching it: losing the focus while paused must not let the
        // match run on.
        setMatchPaused(true);
    }
}

void holdPausedSounds() {
    if (gMatchPaused && !gSoundDisabled) Mix_Pause(-1);
}

void drawPauseOverlay(SDL_Renderer* renderer, int look) {
    if (!renderer) return;
    look = normalLook(look);
    // Without blending the alpha would be ignored and the whole scene would turn solid black.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, DIMMING);
    SDL_RenderFillRect(renderer, nullptr);
    // The panel darkens the dimmed scene a second time: the first pass leaves 105/255 of the
    // brightness, about 41 percent, and the second 41 percent of that, about 17.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, DIMMING);
    SDL_RenderFillRect(renderer, &PANEL);
    SDL_SetRenderDrawColor(renderer, GOLD.r, GOLD.g, GOLD.b, 255);
    SDL_RenderDrawRect(renderer, &PANEL);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

    // The title as a picture in the screen titles' face; the font's title when it is missing.
    const std::string language = languageSetting();
    SDL_Texture* title = titlePicture(look, language);
    if (title) SDL_RenderCopy(renderer, title, nullptr, &TITLE);
    const std::vector<ShownText> texts = pauseTexts(look, language);
    // The title is the first of the texts, so starting at 1 leaves out just the font's version of
    // it.
    for (size_t i = title ? 1 : 0; i < texts.size(); ++i) {
        const ShownText& t = texts[i];
        drawTextWithShadow(t.font, t.text, t.rect, t.flags, t.size, t.colour, SHADOW_COLOUR);
    }
}

void releasePauseTitle() {
    destroyTexturePair(gTitle.picture);
    gTitle.loaded = false;
}

std::vector<ShownText> pauseTexts(int look, const std::string& language) {
    look = normalLook(look);
    const Words& words = wordsFor(language);
    const FightResources& r = gFightResources;
    // After a pad was used last, the lines name that pad's own buttons.
    std::wstring goOn = words.pauseGoOn, leave = words.pauseLeave;
    if (!keyboardUsedLast()) padPauseLines(language, goOn, leave);
    const BitmapFont* font = r.font18[look];
    const int centred = TEXT_HCENTER | TEXT_VCENTER | TEXT_SINGLE_LINE;
    // The two lines share a face: the largest of the fight's in which both stay inside the
    // panel's margin.
    const int room = PANEL.w - 2 * MARGIN;
    // The room is 420 - 2 * 12 = 396 pixels, and each line is measured against it separately.
    const BitmapFont* face = fittingFont({font, r.font16[look], r.font12[look]}, goOn.c_str(), room);
    const BitmapFont* leaveFace = fittingFont({font, r.font16[look], r.font12[look]}, leave.c_str(), room);
    for (const BitmapFont* f : {r.font16[look], r.font12[look]})
        if (f && (f == face || f == leaveFace)) face = f;  // the smaller of the two
    auto line = [&](const std::wstring& text, const SDL_Rect& rect) {
        return ShownText{face, text, rect, centred, -1, WHITE_COLOUR};
    };
    // drawPauseOverlay relies on the title being first.
    return {ShownText{font, words.pauseTitle, TITLE, centred, TITLE_HEIGHT, GOLD}, line(goOn, GO_ON),
            line(leave, LEAVE)};
}
