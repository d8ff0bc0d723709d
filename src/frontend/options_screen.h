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

// The screen picture, the controls and the current settings.
void drawOptionsScreen(SDL_Renderer* renderer, int look, const std::string& language);
// Acts on the first target under the mouse; true when one was hit (the caller plays the click).
[[nodiscard]] bool clickOptionsScreen();
// The volume a click at x on a bar chooses: 0..1 in tenths.
[[nodiscard]] double volumeForBarClick(int x);
