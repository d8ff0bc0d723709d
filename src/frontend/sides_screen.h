// The side choice before a two-player match while a pad is connected: each player presses fire
// on a pad or on the keyboard (player 1's or player 2's fire keys) to take a side, the left one
// first unless left or right is held with it. Once both sides are taken the match starts; Return
// or the confirm button start it with the default for a side nobody took (player 1's keys and the
// first pad left), Escape or the pad's Back go back to the main menu (B fires, so it takes a side).
#pragma once

#include <SDL.h>

#include <string>

// Who can take a side.
enum class SideDevice { None, Keys1, Keys2, Pad1, Pad2 };

// The two boxes the sides are shown in.
constexpr SDL_Rect SIDES_BOX[2] = {{110, 175, 190, 50}, {340, 175, 190, 50}};
// Seconds between both sides being taken and the match starting.
constexpr double SIDES_START_DELAY = 0.6;

// True when 2 PLAYERS asks for the side choice: a pad is connected.
[[nodiscard]] bool sidesScreenWanted();
// Opens the screen with both sides free.
void openSidesScreen();
// Who took side s (0 left, 1 right).
[[nodiscard]] SideDevice sideTakenBy(int side);
void drawSidesScreen(SDL_Renderer* renderer, int look, const std::string& language);
// The confirm button starts the match; true when hit.
[[nodiscard]] bool clickSidesScreen();
// A key pressed on the screen: the fire keys take sides, Return starts, Escape goes back.
void handleSidesKeyPress(const SDL_KeyboardEvent& key);
// Once a frame: the pads' fire takes sides, their Back button goes back; starts the match once
// both sides have stood taken for SIDES_START_DELAY.
void updateSidesScreen(double frameTime);
// Starts the two-player match with the fighters' keys and pads as the sides were taken.
void startSidesMatch();
