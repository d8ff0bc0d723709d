// The pad buttons of each player's fire, second fire and pause: on a game controller by SDL's
// button, on a joystick without a mapping by button number. Unbound, the rules the game always
// had hold: any face or shoulder button (any button of a joystick) fires, Start pauses.
#pragma once

#include <SDL.h>

#include <string>

#include "settings/game_settings.h"

// The bound buttons (PadControl order); SDL_CONTROLLER_BUTTON_INVALID and -1 for unbound.
struct PadBindings {
    SDL_GameControllerButton buttons[2][PAD_CONTROL_COUNT];
    int joyButtons[2][PAD_CONTROL_COUNT];
};

// The bindings the pads follow.
extern PadBindings gPadBindings;

// Nothing bound: the game's own rules.
[[nodiscard]] PadBindings defaultPadBindings();
// False for the buttons the game keeps: the d-pad (it steers), Back (leaves a match) and Guide.
[[nodiscard]] bool bindablePadButton(SDL_GameControllerButton button);
// Binds the controller button to player p's control; the player's control that held it before
// takes this one's old button. False (nothing changes) for a kept button or a control outside
// the table.
bool bindPadButton(PadBindings& bindings, int player, int control, SDL_GameControllerButton button);
// The same for a joystick's button number (0..255).
bool bindJoyButton(PadBindings& bindings, int player, int control, int button);

// True when player p's fire (either fire control) is held on the controller.
[[nodiscard]] bool controllerFireHeld(SDL_GameController* controller, int player);
// True when player p's pause button is held on the controller.
[[nodiscard]] bool controllerPauseHeld(SDL_GameController* controller, int player);
// The same on a joystick without a mapping; unbound fire is any button but the bound pause.
[[nodiscard]] bool joystickFireHeld(SDL_Joystick* joystick, int player);
[[nodiscard]] bool joystickFire2Held(SDL_Joystick* joystick, int player);
[[nodiscard]] bool joystickPauseHeld(SDL_Joystick* joystick, int player);

// The bindings of the [Controls] section over the defaults (unknown or kept names are skipped).
[[nodiscard]] PadBindings padBindingsFromSettings();
// gPadBindings from the settings.
void loadPadBindings();
// Writes every pad control of the bindings into the [Controls] section (unbound ones as empty).
void storePadBindings(const PadBindings& bindings);

// The button newly pressed on slot p's pad since the last call (a controller button, or for a
// joystick without a mapping its number), -1 when none. The first call after the slot changed
// only notes what is held.
[[nodiscard]] int takeNewPadButton(int slot);
// The next takeNewPadButton of each slot only notes what is held (a wait for a button begins
// while the button that began it may still be down).
void resetPadButtonWatch();
// A controller button's name as the player's pad shows it (by SDL's controller type: Xbox
// letters, PlayStation shapes by name, Nintendo letters where they stand), upper case.
[[nodiscard]] std::string padButtonLabel(SDL_GameControllerButton button, SDL_GameControllerType type);

// The pads' settings into effect: the bindings, the rumble strength and the stick's dead zone.
void loadPadSettings();
