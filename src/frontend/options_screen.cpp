// The options screen: every change takes effect at once, there is no cancel.
#include "frontend/options_screen.h"

#include <cmath>

#include "fight/fight_resources.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_resources.h"
#include "frontend/target_highlight.h"
#include "input/game_controllers.h"
#include "input/input.h"
#include "media/audio.h"
#include "platform/screen.h"
#include "settings/game_settings.h"
#include "settings/window_mode.h"
#include "text/control_words.h"
#include "text/text_layout.h"
#include "text/words.h"

namespace {

// Draws the two option pages and turns a mouse click on them into a changed setting or a new game
// state. The draw functions read the current settings on every call and keep no copy, so a click
// handler only has to change a setting for the next drawing to show it. The click handlers test
// their rectangles in a fixed order, act on the first one hit and report whether there was one.
// Changing page means setting gGameState. Highlights follow the mouse or the focus, while clicks
// go by the mouse alone.
constexpr int DOT_COUNT = 10;
constexpr int DOT_SIZE = 18;

// An arrow, lit under the mouse or the focus.
void drawTargetArrow(SDL_Renderer* renderer, int look, bool right, const SDL_Rect& cell) {
    drawArrow(renderer, look, right, cell.x, cell.y);
    if (!isHighlighted(cell)) return;
    drawArrowHighlight(renderer, look, right, cell.x, cell.y);
}

// Every row frames alike: the whole row while any part of it is under the mouse or the focus.
void frameRow(SDL_Renderer* renderer, const SDL_Rect& left, const SDL_Rect& middle, const SDL_Rect& right,
              const SDL_Rect& row) {
    if (isHighlighted(left) || isHighlighted(middle) || isHighlighted(right))
        drawHighlightFrame(renderer, row);
}

// Ten dots, the first round(volume x 10) lit, of the volume that plays.
void drawVolumeRow(SDL_Renderer* renderer, int look, double volume, const SDL_Rect& left, const SDL_Rect& bar,
                   const SDL_Rect& right, const SDL_Rect& row) {
    const MenuResources& r = gMenuResources;
    drawTargetArrow(renderer, look, false, left);
    // Rounds to the nearest dot: a played volume of 0.34 lights three dots, 0.36 lights four.
    const long lit = std::lround(playedVolume(volume) * 10.0);
    for (int i = 0; i < DOT_COUNT; ++i) {
        SDL_Texture* dot = i < lit ? r.dotLit[look] : r.dotUnlit[look];
        // A picture that is not loaded leaves a gap; the other dots keep their places because x
        // comes from i.
        if (!dot) continue;
        // Ten dots of 18 pixels fill the 180 pixels of the bar exactly, so a change of dot size or
        // count needs a change of the bar's width too.
        const SDL_Rect target = {bar.x + DOT_SIZE * i, bar.y, DOT_SIZE, DOT_SIZE};
        SDL_RenderCopy(renderer, dot, nullptr, &target);
    }
    drawTargetArrow(renderer, look, true, right);
    frameRow(renderer, left, bar, right, row);
}

// A row of a word between arrows at x 360 and 600: its arrows and word do the same (or step
// the value down and up), and any of them under the mouse frames the row.
void drawWordRow(SDL_Renderer* renderer, int look, const std::wstring& word, const SDL_Rect& row) {
    // Only the row's y and height place the arrows and the word. Its x and width matter for the
    // frame alone, so rows of different width still line up.
    const SDL_Rect left = {OPTIONS_ARROW_LEFT_X, row.y, 16, 18};
    const SDL_Rect box = {OPTIONS_WORD_X, row.y, OPTIONS_WORD_W, row.h};
    const SDL_Rect right = {OPTIONS_ARROW_RIGHT_X, row.y, 16, 18};
    drawTargetArrow(renderer, look, false, left);
    const BitmapFont* font = gMenuResources.font[look];
    drawTextWithShadow(font, word, box, TEXT_HCENTER | TEXT_VCENTER, -1, TextColour{0, 0, 0, 255},
                       TextColour{0, 0, 0, 130});
    drawTargetArrow(renderer, look, true, right);
    frameRow(renderer, left, box, right, row);
}

// Takes its words from the same table as the spoken on and off in read_aloud.cpp, so screen and
// speech agree.
void drawSwitchRow(SDL_Renderer* renderer, int look, const std::string& language, bool on,
                   const SDL_Rect& row) {
    const Words& words = wordsEnglishOnlyFor(language);
    drawWordRow(renderer, look, on ? words.on : words.off, row);
}

bool overRow(const SDL_Rect& row) { return mouseOver(row); }

// The left arrow's half of a row steps down, the rest up.
int stepOfClick() { return gMouseX < OPTIONS_WORD_X ? -1 : 1; }

// A flag from its row of the flags picture: the chosen frame at x 78, the plain one at x 0.
void drawFlag(SDL_Renderer* renderer, int look, const SDL_Rect& target, int row, bool chosen) {
    SDL_Texture* texture = gMenuResources.flags[look];
    if (!texture) return;
    // The row is a y in the picture, not an index: flags are 44 high, so the English one starts at
    // 0 and the German one at 44.
    const SDL_Rect source = {chosen ? 78 : 0, row, 78, 44};
    SDL_RenderCopy(renderer, texture, &source, &target);
    if (isHighlighted(target)) drawHighlightFrame(renderer, target);
}

// The setting is changed before the two loads because neither is passed the language.
void chooseLanguage(const char* language) {
    setLanguageSetting(language);
    loadMenuLanguagePictures();
    loadMenuButton();
}

}  // namespace

// The result is rounded to tenths, so a click lands on a value the ten dots can show. At x 460 the
// bar gives 60 / 180 = 0.33 and so 0.3; at x 470 it gives 70 / 180 = 0.39 and so 0.4. Both points
// lie on the fourth dot: its left part leaves it dark, its right part lights it.
double volumeForBarClick(int x) {
    // The cast matters: whole-number division would give 0 for every x short of the bar's right
    // end.
    double v = (x - OPTIONS_SOUND_BAR.x) / static_cast<double>(OPTIONS_SOUND_BAR.w);
    // An x outside the bar is limited to its ends, so x 390 gives 0 and x 590 gives 1.
    if (v < 0.0) v = 0.0;
    if (v > 1.0) v = 1.0;
    return std::round(v * 10.0) / 10.0;
}

void drawOptionsScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    // The full-screen picture goes first, since everything after it is drawn on top.
    drawFullScreen(renderer, gMenuResources.optionsScreen[look]);
    drawConfirmButton(renderer, look);
    drawSwitchRow(renderer, look, language, gPixelPerfect, FOCUS_PIXEL_PERFECT_ROW);
    drawSwitchRow(renderer, look, language, isFullscreen(), FOCUS_FULLSCREEN_ROW);
    drawVolumeRow(renderer, look, gSoundVolume, OPTIONS_SOUND_LEFT, OPTIONS_SOUND_BAR, OPTIONS_SOUND_RIGHT,
                  FOCUS_SOUND_ROW);
    drawVolumeRow(renderer, look, gMusicVolume, OPTIONS_MUSIC_LEFT, OPTIONS_MUSIC_BAR, OPTIONS_MUSIC_RIGHT,
                  FOCUS_MUSIC_ROW);
    if (isHighlighted(OPTIONS_MORE)) drawHighlightFrame(renderer, OPTIONS_MORE);
    drawFlag(renderer, look, OPTIONS_FLAG_ENGLISH, 0, language == "eng");
    drawFlag(renderer, look, OPTIONS_FLAG_GERMAN, 44, language == "ger");
    if (isHighlighted(OPTIONS_CONTROLS)) drawHighlightFrame(renderer, OPTIONS_CONTROLS);
}

// The two switch rows are tested as whole rows, because arrows and word all flip the value. The
// volume rows are tested in parts, because the left arrow, bar and right arrow each do something
// different.
bool clickOptionsScreen() {
    if (mouseOver(CONFIRM_BUTTON)) {
        gGameState = STATE_MAIN_MENU;
    } else if (overRow(FOCUS_PIXEL_PERFECT_ROW)) {
        setPixelPerfect(!gPixelPerfect);
    } else if (overRow(FOCUS_FULLSCREEN_ROW)) {
        if (isFullscreen()) {
            leaveFullscreen();
        } else {
            enterFullscreen();
        }
    } else if (mouseOver(OPTIONS_MUSIC_LEFT)) {
        setMusicVolume(gMusicVolume - 0.1);
    } else if (mouseOver(OPTIONS_MUSIC_BAR)) {
        // The bar sets the volume outright from the mouse position, where the arrows beside it
        // change the present volume by a tenth.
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
    } else if (mouseOver(OPTIONS_MORE)) {
        gGameState = STATE_MORE_OPTIONS;
    } else {
        return false;
    }
    return true;
}

// Serves both the drawn page and the spoken one, so a change of wording here is also heard. An
// unknown row gives an empty text.
std::wstring moreOptionsValue(int row, const std::string& language) {
    const ControlWords& words = controlWordsFor(language);
    const Words& onOff = wordsEnglishOnlyFor(language);
    switch (row) {
        case MoreRumble: {
            const int strength = rumbleSetting();
            // Any strength other than off and low reads as normal.
            return strength == RUMBLE_OFF   ? words.rumbleOff
                   : strength == RUMBLE_LOW ? words.rumbleLow
                                            : words.rumbleNormal;
        }
        case MoreDeadZone:
            return std::to_wstring(deadZoneSetting()) + L" %";
        case MoreColourSafe:
            return colourSafeSetting() ? onOff.on : onOff.off;
        case MoreReadAloud:
            return readAloudSetting() ? onOff.on : onOff.off;
        case MoreInputDelay:
            return std::to_wstring(inputDelaySetting());
        case MoreWorldHighscores:
            return worldHighscoresSetting() ? onOff.on : onOff.off;
        default:
            return L"";
    }
}

void drawMoreOptionsScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    drawFullScreen(renderer, gMenuResources.moreOptionsScreen[look]);
    drawConfirmButton(renderer, look);
    for (int row = 0; row < MORE_OPTIONS_ROWS; ++row)
        drawWordRow(renderer, look, moreOptionsValue(row, language), moreOptionsRow(row));
}

// Rows are 22 high and 38 apart, so they never overlap, and a click in the 16 pixels between two
// of them hits nothing and returns false.
bool clickMoreOptionsScreen() {
    if (mouseOver(CONFIRM_BUTTON)) {
        gGameState = STATE_OPTIONS;
        return true;
    }
    for (int row = 0; row < MORE_OPTIONS_ROWS; ++row) {
        const SDL_Rect rect = moreOptionsRow(row);
        if (!overRow(rect)) continue;
        // A click at x 360 to 379 steps down, and from x 380 on it steps up.
        const int step = stepOfClick();
        switch (row) {
            // Adding 3 keeps the remainder from going negative: a step down from 0 gives (0 - 1 +
            // 3) % 3 = 2.
            case MoreRumble:
                // Off, low, normal and round again.
                setRumbleSetting((rumbleSetting() + step + 3) % 3);
                // The setting is read back after it was stored, so the strength in use is the one
                // the settings report.
                setRumbleStrength(rumbleSetting());
                break;
            case MoreDeadZone:
                setDeadZoneSetting(deadZoneSetting() + step * DEAD_ZONE_STEP);
                // The setting is a whole percentage and the stick input takes a fraction: 20
                // becomes 0.2.
                gAxisDeadZone = deadZoneSetting() / 100.0;
                break;
            case MoreColourSafe:
                // A switch has two values, so the step is ignored and both halves of the row flip
                // it.
                setColourSafeSetting(!colourSafeSetting());
                break;
            case MoreReadAloud:
                setReadAloudSetting(!readAloudSetting());
                break;
            case MoreInputDelay:
                setInputDelaySetting(inputDelaySetting() + step);
                break;
            case MoreWorldHighscores:
                setWorldHighscoresSetting(!worldHighscoresSetting());
                break;
        }
        return true;
    }
    return false;
}
