// The keyboard's and the pads' focus over the targets of the current menu screen, in reading
// order, and who shows the highlight: the focus after a key or pad button, the mouse after it moved.
#pragma once

#include <SDL.h>

#include "frontend/front_end.h"

// What a key or a pad button asks of a menu screen.
enum class MenuCommand { Up, Down, Left, Right, Activate, Back };

// Left or right on a target without a value of its own moves the focus, as up and down do.
constexpr int FOCUS_MOVES = 1000;
// Left and right on a row with an arrow at each end click that arrow (8 pixels in from the
// row's end, mid-height).
constexpr int FOCUS_ARROWS = 2000;

// One target of a screen: the rectangle that shows the highlight and takes the click (at its
// centre), and which target left and right click on it to change its value, counted from it
// (0 itself, -1 the one before, 1 the one after), or FOCUS_MOVES. Counting from the target keeps
// the tables right when a row is added.
struct FocusTarget {
    SDL_Rect rect;
    int onLeft;
    int onRight;
};

// The options screen's rows (both arrows and the word or the dots between) as one target each;
// every row's arrows stand in one column, at x 360 and 600.
constexpr SDL_Rect FOCUS_PIXEL_PERFECT_ROW = {360, 118, 256, 22};
constexpr SDL_Rect FOCUS_FULLSCREEN_ROW = {360, 160, 256, 22};
constexpr SDL_Rect FOCUS_SOUND_ROW = {360, 235, 256, 18};
constexpr SDL_Rect FOCUS_MUSIC_ROW = {360, 268, 256, 18};

// A screen's targets in reading order and the one focused when the screen opens.
struct FocusTable {
    const FocusTarget* targets;
    int count;
    int first;
};

// The table of a state; the fight and unknown states have no targets.
[[nodiscard]] FocusTable focusTable(GameState state);

// What the front end is to do for a command.
struct FocusAction {
    bool click = false;  // click at `at` as the mouse would
    SDL_Point at = {0, 0};
};

// Applies a command on the current screen. The first command after the mouse had the highlight
// only shows the focus where it was (Back acts at once); after that up and down, and left and
// right on targets without a value, move through the targets and wrap around; left and right on
// a value, and Activate, click; Back clicks the confirm button where there is one.
[[nodiscard]] FocusAction applyMenuCommand(GameState state, MenuCommand command);
// True when the rectangle shows the highlight: while the focus has it, when the focused target
// of the current screen holds the rectangle's centre; otherwise when the mouse is over it.
[[nodiscard]] bool isHighlighted(const SDL_Rect& rect);
// True when the focus shows the highlight (the keys or pads were used last).
[[nodiscard]] bool focusShown();
// The focused target of the state, or -1 where it has none.
[[nodiscard]] int focusedTarget(GameState state);
// The mouse clicked: it shows the highlight again; the focus stays where it was.
void giveHighlightToMouse();
// Once a frame: hands the highlight to the mouse when it moved in the window while the window
// kept its size (a window changing size moves the pointer over the screen without a hand on it).
void watchMouse();
// The keys or pads were used outside a menu command (the name entry): the focus shows.
void giveHighlightToFocus();
// Every screen back to its first target, the mouse showing the highlight.
void resetMenuFocus();
