// Game controllers: a fighter's nine inputs from a pad's d-pad, left stick and fire buttons, the
// buttons the menus, the name entry and the pause listen to, and the rumble of a hit.
#pragma once

#include <SDL.h>

#include "input/input.h"

// The pad buttons takePadPresses reports, as bits.
enum PadButton : unsigned {
    PadUp = 1u << 0,
    PadDown = 1u << 1,
    PadLeft = 1u << 2,
    PadRight = 1u << 3,
    PadSouth = 1u << 4,  // A on most pads: confirm
    PadEast = 1u << 5,   // B: back
    PadStart = 1u << 6,
    PadBack = 1u << 7,
};
// The four direction bits.
constexpr unsigned PAD_DIRECTIONS = PadUp | PadDown | PadLeft | PadRight;
// A held direction repeats after this many seconds, then every PAD_REPEAT_EVERY seconds.
constexpr double PAD_REPEAT_AFTER = 0.4;
constexpr double PAD_REPEAT_EVERY = 0.12;
// The left stick counts as a direction for the menus beyond this much of its travel.
constexpr double PAD_MENU_STICK = 0.5;

// True when input d is held on the controller: a direction on the d-pad (a diagonal needs both
// of its sides) or the left stick beyond AXIS_DEAD_ZONE; fire on a face or shoulder button.
[[nodiscard]] bool controllerInputPressed(SDL_GameController* controller, InputDirection d);
// The buttons of the controller held now, as PadButton bits (the stick beyond PAD_MENU_STICK
// along its longer axis counts as that direction).
[[nodiscard]] unsigned padButtonsHeld(SDL_GameController* controller);
// The buttons newly pressed on either slot's controller since the last call, with held
// directions repeating; frameTime is the time since the last call. A button held when its pad
// came into the slot does not count until it is pressed again.
[[nodiscard]] unsigned takePadPresses(double frameTime);
// A short, weak rumble on player p's controller, where it can rumble.
void rumblePlayerPad(int p);
// Where rumblePlayerPad goes: -1 (the default) to player p's own slot; an online match's local
// player number to this machine's first pad for that fighter only (the other fighter's pad is on
// the other machine).
void setRumbleRoute(int localPlayer);
// No rumble while set: a step simulated again after a rollback has rumbled already.
void setRumbleMuted(bool muted);
