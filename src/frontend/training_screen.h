// Training's screens: the fight with its overlays (outlines, input history, frame data, the
// recording line and the keys), and its own menu of settings over it.
#pragma once

#include "text/text_layout.h"

#include <SDL.h>

#include <string>
#include <vector>

constexpr int TRAINING_MENU_ROW_COUNT = 16;
constexpr SDL_Rect TRAINING_PANEL = {20, 6, 600, 388};  // the menu's board
constexpr int TRAINING_ROW_TOP = 48;
constexpr int TRAINING_ROW_HEIGHT = 18;
constexpr int TRAINING_ROW_GAP = 1;
constexpr int TRAINING_LABEL_X = 40;
constexpr int TRAINING_VALUE_X = 300;  // the row's arrows and value, the click and focus target
constexpr int TRAINING_VALUE_W = 240;

// The value area of menu row i: its left arrow, the value and its right arrow.
[[nodiscard]] SDL_Rect trainingRowRect(int row);

// Starts training with the settings kept since the last time (this run) and shows it.
void openTraining();
// The next training starts with the default settings.
void forgetTrainingSettings();
// Ends training and goes back to the main menu.
void leaveTraining();
// Keys and clicks of training and its menu that the menus do not take; true when taken.
[[nodiscard]] bool handleTrainingEvent(const SDL_Event& event);
// The pad's presses in training (Start opens the menu, Back resets); true when taken.
[[nodiscard]] bool handleTrainingPad(unsigned presses);
// The menu's click targets under the mouse; true when one was hit.
[[nodiscard]] bool clickTrainingMenu();
// Changes row's value by delta (-1 or 1), or acts for a row that acts.
void changeTrainingRow(int row, int delta);
// The running training or its menu.
void drawTrainingScreen(SDL_Renderer* renderer, int look, const std::string& language);
// Every text training shows, as drawn: the menu's labels and each of their values, and the lines
// over the fight with their longest contents (for the text fit test).
[[nodiscard]] std::vector<ShownText> trainingTexts(int look, const std::string& language);
