// The options screen: pixel-perfect scaling, full screen, sound and music volume, language, and
// the way to the controls screen.
#pragma once

#include <SDL.h>

#include <string>

// Click targets and drawn items of the options screen.
constexpr SDL_Rect OPTIONS_PIXEL_PERFECT_LEFT = {420, 118, 16, 18};
constexpr SDL_Rect PIXEL_PERFECT_BOX = {442, 118, 98, 22};
constexpr SDL_Rect OPTIONS_PIXEL_PERFECT_RIGHT = {540, 118, 16, 18};
constexpr SDL_Rect OPTIONS_FULLSCREEN_LEFT = {420, 160, 16, 18};
constexpr SDL_Rect ON_OFF_BOX = {442, 160, 98, 22};
constexpr SDL_Rect OPTIONS_FULLSCREEN_RIGHT = {540, 160, 16, 18};
constexpr SDL_Rect OPTIONS_SOUND_LEFT = {360, 235, 16, 18};
constexpr SDL_Rect OPTIONS_SOUND_BAR = {400, 235, 180, 18};
constexpr SDL_Rect OPTIONS_SOUND_RIGHT = {600, 235, 16, 18};
constexpr SDL_Rect OPTIONS_MUSIC_LEFT = {360, 268, 16, 18};
constexpr SDL_Rect OPTIONS_MUSIC_BAR = {400, 268, 180, 18};
constexpr SDL_Rect OPTIONS_MUSIC_RIGHT = {600, 268, 16, 18};
constexpr SDL_Rect OPTIONS_FLAG_GERMAN = {195, 326, 78, 44};
constexpr SDL_Rect OPTIONS_FLAG_ENGLISH = {293, 326, 78, 44};
// The button to the controls screen, painted into the screen picture beside the flags.
constexpr SDL_Rect OPTIONS_CONTROLS = {396, 333, 146, 30};
// Every row's arrows stand in one column: the switch rows' arrows are drawn at x 360 and 600
// like the volume rows' (the old arrow cells above still take clicks, inside the row) and their
// word is centred in this wider box.
constexpr int OPTIONS_ARROW_LEFT_X = 360;
constexpr int OPTIONS_ARROW_RIGHT_X = 600;
constexpr int OPTIONS_WORD_X = 380;
constexpr int OPTIONS_WORD_W = 216;
// The button to the second page, painted into the screen picture left of the switch rows.
constexpr SDL_Rect OPTIONS_MORE = {200, 136, 146, 30};

// The second page's rows, 38 pixels apart from y 112: rumble, the stick's dead zone, colour-safe
// fighters, reading aloud, the online input delay and sending matches to the world highscores.
constexpr int MORE_OPTIONS_ROWS = 6;
enum MoreOptionsRow : int {
    MoreRumble = 0,
    MoreDeadZone = 1,
    MoreColourSafe = 2,
    MoreReadAloud = 3,
    MoreInputDelay = 4,
    MoreWorldHighscores = 5
};
// The whole row: the left arrow at its left end, the right arrow at its right end.
[[nodiscard]] constexpr SDL_Rect moreOptionsRow(int row) { return SDL_Rect{360, 112 + 38 * row, 256, 22}; }

// The screen picture, the controls and the current settings.
void drawOptionsScreen(SDL_Renderer* renderer, int look, const std::string& language);
// Acts on the first target under the mouse; true when one was hit (the caller plays the click).
[[nodiscard]] bool clickOptionsScreen();
// The second page: its picture, each row's value, the confirm button (back to the first page).
void drawMoreOptionsScreen(SDL_Renderer* renderer, int look, const std::string& language);
// A click on a row's left arrow steps its value down, on the right arrow or the value up (a
// switch flips); true when something was hit.
[[nodiscard]] bool clickMoreOptionsScreen();
// The text a row of the second page shows now.
[[nodiscard]] std::wstring moreOptionsValue(int row, const std::string& language);
// The volume a click at x on a bar chooses: 0..1 in tenths.
[[nodiscard]] double volumeForBarClick(int x);
