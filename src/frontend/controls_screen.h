// The controls screen: each player's four directions and two fire keys with their keys' names;
// choosing one waits for the next key and binds it, Defaults restores the game's own table. Its
// pad page does the same for each player's fire, second fire and pause on the player's pad.
#pragma once

#include <SDL.h>

#include <string>

// The key boxes: player 1's column, then player 2's, one row per control (ControlKey order).
constexpr int CONTROLS_COLUMN_X[2] = {230, 400};
constexpr int CONTROLS_BOX_W = 150;
constexpr int CONTROLS_BOX_H = 24;
constexpr int CONTROLS_FIRST_ROW_Y = 130;
constexpr int CONTROLS_ROW_PITCH = 30;
// The Defaults button, painted into the screen picture.
constexpr SDL_Rect CONTROLS_DEFAULTS = {400, 336, 140, 30};
// The button between the key page and the pad page, painted into both pictures.
constexpr SDL_Rect CONTROLS_PAGE_BUTTON = {44, 98, 120, 24};

// The box of player p's control (on the pad page, rows 0..2 are the pad controls).
[[nodiscard]] constexpr SDL_Rect controlsBox(int player, int control) {
    return SDL_Rect{CONTROLS_COLUMN_X[player], CONTROLS_FIRST_ROW_Y + CONTROLS_ROW_PITCH * control,
                    CONTROLS_BOX_W, CONTROLS_BOX_H};
}

// The picture, each control's key name (the waiting one asks for a key), the confirm button.
void drawControlsScreen(SDL_Renderer* renderer, int look, const std::string& language);
// A click while a control waits only ends the wait (on another target it then acts); a box
// starts waiting, Defaults restores the table, the confirm button goes back to the options, the
// page button to the pad page. True when something was hit (the caller plays the click).
[[nodiscard]] bool clickControlsScreen();
// A key pressed on the screen: while a control waits, Escape ends the wait, a key the game keeps
// is passed over and any other key is bound (swapped with the control that had it). True when
// the press was taken, so the menus do not see it.
[[nodiscard]] bool handleControlsKeyPress(const SDL_KeyboardEvent& key);
// The control waiting for a key as player * CONTROL_KEY_COUNT + control, or -1.
[[nodiscard]] int waitingControl();
// No control waits any more (on either page).
void cancelKeyWait();

// The pad page: the player's pad buttons by the pad in the player's slot (a joystick without a
// mapping by number; none connected: the controller names).
void drawPadControlsScreen(SDL_Renderer* renderer, int look, const std::string& language);
[[nodiscard]] bool clickPadControlsScreen();
// While a pad control waits, Escape ends the wait; other keys are taken and do nothing.
[[nodiscard]] bool handlePadControlsKeyPress(const SDL_KeyboardEvent& key);
// Once a frame on the pad page: a control waiting takes the next button pressed on its player's
// pad. True while a control waits, so the frame's pad presses are not menu commands.
bool updatePadControlsWait();
// The pad control waiting as player * PAD_CONTROL_COUNT + control, or -1.
[[nodiscard]] int waitingPadControl();

// Draws text centred in the box with the menu font, or a smaller face when it is too wide, or
// cut with ".." when even the smallest is; true when it was cut.
bool drawFittedText(int look, const std::wstring& text, const SDL_Rect& box, bool red);
// The width the fitted text takes and whether it fits the box at all without being cut.
[[nodiscard]] bool textFitsBox(int look, const std::wstring& text, const SDL_Rect& box);
