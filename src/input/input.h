// Player input: the nine inputs of each player from the keyboard and up to two pads.
#pragma once

#include <SDL.h>

#include "input/pad_slots.h"

// The nine inputs, numbered as the fighter update indexes them; directions are screen directions.
enum InputDirection {
    InputLeft = 0,
    InputUpLeft = 1,
    InputUp = 2,
    InputUpRight = 3,
    InputRight = 4,
    InputDownRight = 5,
    InputDown = 6,
    InputDownLeft = 7,
    InputFire = 8,
};
// Inputs of each player: eight directions and fire.
constexpr int INPUT_COUNT = 9;

// Axis values are scaled to about -1..1; a direction needs more than this (the dead zone
// setting, 0.2 by default).
extern double gAxisDeadZone;

// Raw joystick (a device without a game-controller mapping) of player p in slot p, null when
// the slot is empty or holds a game controller (gControllers in pad_slots.h).
extern SDL_Joystick* gJoysticks[2];
// SDL's keyboard state (indexed by scancode, non-zero = held), null before the first sampling.
extern const Uint8* gKeyboardState;

// Which key set and which pad slot steer each fighter: swapped keys put player 1's keys on the
// right fighter and player 2's on the left, swapped pads likewise the two slots (the side choice
// before a two-player match). Neither is swapped by default.
void setSideSwaps(bool keys, bool pads);
// The key set (0 or 1) and the pad slot that fighter p reads.
[[nodiscard]] int keySetOfFighter(int p);
[[nodiscard]] int padSlotOfFighter(int p);

// Drops unplugged pads, samples the keyboard state, updates the pads and reads the balls.
void refreshInputState();
// True when input d of player p (0 or 1) is held on the keyboard or on the player's pad: a game
// controller by its rules (game_controllers.h), a raw joystick by its stick, hats, balls and any
// button.
[[nodiscard]] bool isInputPressed(InputDirection d, int p);

// The stick test of a direction with x, y scaled to -1..1 (negative y is up).
[[nodiscard]] bool axesMatch(InputDirection d, double x, double y);
// The hat test: the hat position holds every part of the direction (a diagonal counts for its two sides).
[[nodiscard]] bool hatMatches(InputDirection d, Uint8 position);
// The trackball test of a direction with the ball's motion since the last read.
[[nodiscard]] bool ballMatches(InputDirection d, int dx, int dy);
