// The options screen: every change takes effect at once, there is no cancel.
#include "frontend/options_screen.h"

#include <cmath>

#include "fight/fight_resources.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_resources.h"
#include "frontend/target_highlight.h"
#include "media/audio.h"
#include "platform/screen.h"
#include "settings/game_settings.h"
#include "settings/window_mode.h"
#include "text/text_layout.h"
#include "text/words.h"

namespace {

// Draws the options screen and carries out clicks on it. Drawing and clicking work from the same
// rectangles in the header, so moving one there moves the picture and its target together. No
// setting is kept here: drawOptionsScreen reads the live values at each call, and
// clickOptionsScreen changes them through their setters, so the next drawing shows the result.
// Both volume rows share one way of drawing and one conversion from a click to a volume.
constexpr int kDotCount = 10;
// Ten dots of 18 pixels fill exactly the 180 pixels of OPTIONS_SOUND_BAR and OPTIONS_MUSIC_BAR.
// Change these together, or clicks no longer match the dots.
constexpr int kDotSize = 18;

// An arrow, lit and framed under the mouse or the focus (framed: volume arrows, a target each).
void drawTargetArrow(SDL_Renderer* renderer, int look, bool right, const SDL_Rect& cell, bool framed) {
    drawArrow(renderer, look, right, cell.x, cell.y);
    if (!isHighlighted(cell)) return;
    // Goes over the plain arrow drawn above, because the highlight only adds light to what is
    // already there.
    drawArrowHighlight(renderer, look, right, cell.x, cell.y);
    if (framed) drawHighlightFrame(renderer, cell);
}

// Ten dots, the first round(volume x 10) lit, of the volume that plays.
void drawVolumeRow(SDL_Renderer* renderer, int look, double volume, const SDL_Rect& left, const SDL_Rect& bar,
                   const SDL_Rect& right) {
    const MenuResources& r = gMenuResources;
    drawTargetArrow(renderer, look, false, left, true);
    // Rounding rather than cutting off keeps a value like 0.7999999 at eight lit dots instead of
    // seven.
    const long lit = std::lround(playedVolume(volume) * 10.0);
    for (int i = 0; i < kDotCount; ++i) {
        SDL_Texture* dot = i < lit ? r.dotLit[look] : r.dotUnlit[look];
        // A dot without a picture leaves a gap; the others keep their places, since x comes from
        // the index.
        if (!dot) continue;
        const SDL_Rect target = {bar.x + kDotSize * i, bar.y, kDotSize, kDotSize};
        SDL_RenderCopy(renderer, dot, nullptr, &target);
    }
    drawTargetArrow(renderer, look, true, right, true);
}

void drawOnOffWord(int look, const std::string& language, bool on, const SDL_Rect& box) {
    const Words& words = wordsEnglishOnlyFor(language);
    const wchar_t* word = on ? words.on : words.off;
    const BitmapFont* font = gMenuResources.font[look];
    // Centred both ways, so the on and off words, whatever their widths, share the same middle
    // between the arrows.
    const int flags = TEXT_HCENTER | TEXT_VCENTER;
    drawTextWithShadow(font, word, box, flags, -1, TextColour{0, 0, 0, 255}, TextColour{0, 0, 0, 130});
}

// A switch row: its arrows and word do the same, so any of them under the mouse frames the row.
void drawSwitchRow(SDL_Renderer* renderer, int look, const std::string& language, bool on,
                   const SDL_Rect& left, const SDL_Rect& box, const SDL_Rect& right, const SDL_Rect& row) {
    // The arrows get no frame of their own here; the whole row gets a single one at the end.
    drawTargetArrow(renderer, look, false, left, false);
    drawOnOffWord(look, language, on, box);
    drawTargetArrow(renderer, look, true, right, false);
    if (isHighlighted(left) || isHighlighted(box) || isHighlighted(right)) drawHighlightFrame(renderer, row);
}

// A flag from its row of the flags picture: the chosen frame at x 78, the plain one at x 0.
void drawFlag(SDL_Renderer* renderer, int look, const SDL_Rect& target, int row, bool chosen) {
    SDL_Texture* texture = gMenuResources.flags[look];
    if (!texture) return;
    // The row is a pixel offset into the picture, not an index: 0 for the English flag, 44, one
    // flag height, for the German one.
    const SDL_Rect source = {chosen ? 78 : 0, row, 78, 44};
    SDL_RenderCopy(renderer, texture, &source, &target);
    if (isHighlighted(target)) drawHighlightFrame(renderer, target);
}

void chooseLanguage(const char* language) {
    // The loaders below are passed no language, so the setting is stored before they run.
    setLanguageSetting(language);
    loadMenuLanguagePictures();
    loadMenuButton();
}

}  // namespace

// Divides the distance from the bar's left edge by its width, then rounds to the nearest tenth: x
// 410 gives 10 / 180 = 0.056, so 0.1, and x 495 gives 0.528, so 0.5. A click on the left half of a
// dot therefore leaves that dot unlit. It serves the music bar too, which works because both bars
// have the same x and width.
double volumeForBarClick(int x) {
    double v = (x - OPTIONS_SOUND_BAR.x) / static_cast<double>(OPTIONS_SOUND_BAR.w);
    // An x outside the bar ends at silence or full volume.
    if (v < 0.0) v = 0.0;
    if (v > 1.0) v = 1.0;
    return std::round(v * 10.0) / 10.0;
}

void drawOptionsScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    // The background covers the whole screen, so it has to come before everything else.
    drawFullScreen(renderer, gMenuResources.optionsScreen[look]);
    drawConfirmButton(renderer, look);
    drawSwitchRow(renderer, look, language, gPixelPerfect, OPTIONS_PIXEL_PERFECT_LEFT, PIXEL_PERFECT_BOX,
                  OPTIONS_PIXEL_PERFECT_RIGHT, FOCUS_PIXEL_PERFECT_ROW);
    drawSwitchRow(renderer, look, language, isFullscreen(), OPTIONS_FULLSCREEN_LEFT, ON_OFF_BOX,
                  OPTIONS_FULLSCREEN_RIGHT, FOCUS_FULLSCREEN_ROW);
    drawVolumeRow(renderer, look, gSoundVolume, OPTIONS_SOUND_LEFT, OPTIONS_SOUND_BAR, OPTIONS_SOUND_RIGHT);
    drawVolumeRow(renderer, look, gMusicVolume, OPTIONS_MUSIC_LEFT, OPTIONS_MUSIC_BAR, OPTIONS_MUSIC_RIGHT);
    // At most one flag shows its chosen frame; with a language code other than these two, both
    // stay plain.
    drawFlag(renderer, look, OPTIONS_FLAG_ENGLISH, 0, language == "eng");
    drawFlag(renderer, look, OPTIONS_FLAG_GERMAN, 44, language == "ger");
    if (isHighlighted(OPTIONS_CONTROLS)) drawHighlightFrame(renderer, OPTIONS_CONTROLS);
}

// The chain stops at the first target hit, so one click changes one thing. Targets are tested at
// the current mouse position, and a miss changes nothing.
bool clickOptionsScreen() {
    if (mouseOver(CONFIRM_BUTTON)) {
        gGameState = STATE_MAIN_MENU;
    } else if (mouseOver(OPTIONS_PIXEL_PERFECT_LEFT) || mouseOver(OPTIONS_PIXEL_PERFECT_RIGHT) ||
               mouseOver(PIXEL_PERFECT_BOX)) {
        // Both arrows and the word flip the switch; left does not mean off, nor right on.
        setPixelPerfect(!gPixelPerfect);
    } else if (mouseOver(OPTIONS_FULLSCREEN_LEFT) || mouseOver(OPTIONS_FULLSCREEN_RIGHT) ||
               mouseOver(ON_OFF_BOX)) {
        // Asks for the mode at the moment of the click, so the switch also works after a change
        // made elsewhere.
        if (isFullscreen()) {
            leaveFullscreen();
        } else {
            enterFullscreen();
        }
    } else if (mouseOver(OPTIONS_MUSIC_LEFT)) {
        // The step is not clamped here: at volume 0 the setter receives -0.1, whereas a bar click
        // stays within 0..1.
        setMusicVolume(gMusicVolume - 0.1);
    } else if (mouseOver(OPTIONS_MUSIC_BAR)) {
        setMusicVolume(volumeForBarClick(gMouseX));
    } else if (mouseOver(OPTIONS_MUSIC_RIGHT)) {
        setMusicVolume(gMusicVolume + 0.1);
    } else if (mouseOver(OPTIONS_SOUND_LEFT)) {
        setSoundVolume(gSoundVolume - 0.1);
    } else if (mouseOver(OPTIONS_SOUND_BAR)) {
        setSoundVolume(volumeForBarClick(gMouseX));
    } else if (mouseOver(OPTIONS_SOUND_RIGHT)) {
        setSoundVolume(gSoundVolume + 0.1);
    } else if (mouseOver(OPTIONS_FLAG_GERMAN)) {
        chooseLanguage("ger");
    } else if (mouseOver(OPTIONS_FLAG_ENGLISH)) {
        chooseLanguage("eng");
    } else if (mouseOver(OPTIONS_CONTROLS)) {
        gGameState = STATE_CONTROLS;
    } else {
        return false;
    }
    return true;
}
