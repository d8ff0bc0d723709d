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

// True when input d of player p is held on the controller: a direction on the d-pad (a diagonal
// needs both of its sides) or the left stick beyond the dead zone; fire on the player's fire
// buttons (pad_bindings.h).
[[nodiscard]] bool controllerInputPressed(SDL_GameController* controller, InputDirection d, int player);
// The buttons of player p's controller held now, as PadButton bits (the stick beyond
// PAD_MENU_STICK along its longer axis counts as that direction; the player's pause button is
// Start).
[[nodiscard]] unsigned padButtonsHeld(SDL_GameController* controller, int player);
// The same for a joystick without a mapping: its first two axes and its hats steer, the bound
// fire is south, the bound second fire east and the bound pause Start.
[[nodiscard]] unsigned joystickButtonsHeld(SDL_Joystick* joystick, int player);
// The buttons newly pressed on either slot's pad since the last call, with held
// directions repeating; frameTime is the time since the last call. A button held when its pad
// came into the slot does not count until it is pressed again.
[[nodiscard]] unsigned takePadPresses(double frameTime);
// A short, weak rumble on player p's controller, where it can rumble, at the chosen strength.
void rumblePlayerPad(int p);
// The strength of rumblePlayerPad: RUMBLE_OFF, RUMBLE_LOW or RUMBLE_NORMAL (game_settings.h).
void setRumbleStrength(int strength);
// The motors' strengths (low and high frequency) of a hit's rumble at that strength; 0 for off.
[[nodiscard]] Uint16 rumbleLowMotor(int strength);
[[nodiscard]] Uint16 rumbleHighMotor(int strength);
// True after the keyboard was used last, false after a pad was (the prompts follow it).
[[nodiscard]] bool keyboardUsedLast();
// Notes the device used last.
void noteKeyboardUsed();
void notePadUsed();
// The controller type of the pad used last (SDL_CONTROLLER_TYPE_UNKNOWN for a joystick without
// a mapping or none).
[[nodiscard]] SDL_GameControllerType lastPadType();
// Where rumblePlayerPad goes: -1 (the default) to player p's own slot; an online match's local
// player number to this machine's first pad for that fighter only (the other fighter's pad is on
// the other machine).
void setRumbleRoute(int localPlayer);
// No rumble while set: a step simulated again after a rollback has rumbled already.
void setRumbleMuted(bool muted);
