// The main menu, the help pages and the credits: drawing and click targets.
#pragma once

#include <SDL.h>

// Main-menu button rectangles, 138 x 30 at x 250.
constexpr SDL_Rect MAIN_START_COMPUTER = {250, 150, 138, 30};
constexpr SDL_Rect MAIN_START_TWO_PLAYERS = {250, 185, 138, 30};
constexpr SDL_Rect MAIN_HIGHSCORE = {250, 220, 138, 30};
constexpr SDL_Rect MAIN_OPTIONS = {250, 255, 138, 30};
constexpr SDL_Rect MAIN_HELP = {250, 290, 138, 30};
constexpr SDL_Rect MAIN_CREDITS = {250, 325, 138, 30};
constexpr SDL_Rect MAIN_QUIT = {250, 360, 138, 30};
// Beside the column, right of 1 PLAYER: every older button keeps its place.
constexpr SDL_Rect MAIN_ONLINE = {412, 150, 138, 30};
// Under ONLINE: the recordings browser.
constexpr SDL_Rect MAIN_RECORDINGS = {412, 185, 138, 30};
// The help screen's page arrows.
constexpr SDL_Rect HELP_ARROW_LEFT = {155, 112, 16, 18};
constexpr SDL_Rect HELP_ARROW_RIGHT = {590, 112, 16, 18};

// Background and the seven buttons, each highlighted under the mouse or the focus.
void drawMainMenu(SDL_Renderer* renderer, int look);
// Acts on the first button under the mouse; true when one was hit (the caller plays the click).
[[nodiscard]] bool clickMainMenu();
// Help screen, confirm button, arrows (lit under the mouse or the focus), then the current page
// over all of them.
void drawHelpScreen(SDL_Renderer* renderer, int look);
// Confirm button, then left and right arrow; true when one was hit.
[[nodiscard]] bool clickHelpScreen();
// Credits picture and confirm button.
void drawCreditsScreen(SDL_Renderer* renderer, int look);
// The confirm button; true when it was hit.
[[nodiscard]] bool clickCreditsScreen();
