// Game controllers: fight inputs, menu buttons with repeat, and the rumble of a hit.
#include "input/game_controllers.h"

#include <cmath>

#include "input/pad_bindings.h"
#include "input/pad_slots.h"
#include "settings/game_settings.h"

namespace {

// A weak rumble: both motors at about a sixth of their strength, for a moment; low is half that.
constexpr Uint16 RUMBLE_MOTOR_STRENGTH = 0x2800;
// The high-frequency motor gets 6144 of 65535, less than the low one's 10240, so the two strengths
// are kept apart. At RUMBLE_LOW it is halved to 3072.
constexpr Uint16 RUMBLE_HIGH = 0x1800;
constexpr Uint32 RUMBLE_MS = 120;
int gRumbleStrength = RUMBLE_NORMAL;

bool held(SDL_GameController* controller, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
}

// The d-pad as a hat position, so it follows the hat rules of raw joysticks.
Uint8 dpadAsHat(SDL_GameController* controller) {
    // Parts are ORed together, so up and right held at once give SDL_HAT_RIGHTUP, which hatMatches
    // accepts for up, for right and for the diagonal.
    Uint8 hat = SDL_HAT_CENTERED;
    if (held(controller, SDL_CONTROLLER_BUTTON_DPAD_UP)) hat |= SDL_HAT_UP;
    if (held(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) hat |= SDL_HAT_DOWN;
    if (held(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) hat |= SDL_HAT_LEFT;
    if (held(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) hat |= SDL_HAT_RIGHT;
    return hat;
}

// SDL's axis range is -32768 to 32767, so the result runs from exactly -1 to just under 1.
double axis(SDL_GameController* controller, SDL_GameControllerAxis which) {
    return SDL_GameControllerGetAxis(controller, which) / 32768.0;
}

// What takePadPresses remembers of one slot between calls.
struct PadWatch {
    SDL_JoystickID pad = -1;  // the controller watched, -1 none
    unsigned seen = 0;        // buttons held at the last call
    double repeatIn = 0;      // seconds until a held direction repeats
};
// Indexed by pad slot, not by fighter: swapped sides do not touch it.
PadWatch gWatch[2];

// Starts true, so the keyboard counts as the last device until a pad reports a press.
bool gKeyboardLast = true;
SDL_GameControllerType gLastPadType = SDL_CONTROLLER_TYPE_UNKNOWN;

}  // namespace

bool keyboardUsedLast() { return gKeyboardLast; }

void noteKeyboardUsed() { gKeyboardLast = true; }

// Leaves gLastPadType as it was; only takePadPresses learns the type.
void notePadUsed() { gKeyboardLast = false; }

SDL_GameControllerType lastPadType() { return gLastPadType; }

bool controllerInputPressed(SDL_GameController* controller, InputDirection d, int player) {
    if (controller == nullptr) return false;
    if (d == InputFire) return controllerFireHeld(controller, player);
    if (d < InputLeft || d > InputDownLeft) return false;
    // D-pad and stick are tested one after the other and never combined: d-pad up with the stick
    // pushed right does not make InputUpRight. The stick is held against gAxisDeadZone here, not
    // against the menus' PAD_MENU_STICK.
    if (hatMatches(d, dpadAsHat(controller))) return true;
    return axesMatch(d, axis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                     axis(controller, SDL_CONTROLLER_AXIS_LEFTY));
}

namespace {

// The direction bits of a hat position and a stick.
unsigned directionBits(Uint8 hat, double x, double y) {
    unsigned bits = 0;
    if (hat & SDL_HAT_UP) bits |= PadUp;
    if (hat & SDL_HAT_DOWN) bits |= PadDown;
    if (hat & SDL_HAT_LEFT) bits |= PadLeft;
    if (hat & SDL_HAT_RIGHT) bits |= PadRight;
    // Only the longer axis, so a stick pushed a little off straight moves the focus once.
    if (std::fabs(x) > PAD_MENU_STICK && std::fabs(x) >= std::fabs(y)) bits |= x < 0 ? PadLeft : PadRight;
    // Strictly greater here, but greater or equal for x, so an exact tie goes to x: (0.7, 0.7)
    // gives PadRight alone, while (0.6, -0.8) gives PadUp. A hat diagonal still sets two bits.
    if (std::fabs(y) > PAD_MENU_STICK && std::fabs(y) > std::fabs(x)) bits |= y < 0 ? PadUp : PadDown;
    return bits;
}

}  // namespace

unsigned padButtonsHeld(SDL_GameController* controller, int player) {
    if (controller == nullptr) return 0;
    unsigned bits = directionBits(dpadAsHat(controller), axis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                                  axis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    // Confirm and back stay on A and B whatever the fire bindings say; only the pause button
    // follows the player's own binding.
    if (held(controller, SDL_CONTROLLER_BUTTON_A)) bits |= PadSouth;
    if (held(controller, SDL_CONTROLLER_BUTTON_B)) bits |= PadEast;
    if (controllerPauseHeld(controller, player)) bits |= PadStart;
    if (held(controller, SDL_CONTROLLER_BUTTON_BACK)) bits |= PadBack;
    return bits;
}

unsigned joystickButtonsHeld(SDL_Joystick* joystick, int player) {
    if (joystick == nullptr) return 0;
    Uint8 hat = SDL_HAT_CENTERED;
    const int hats = SDL_JoystickNumHats(joystick);
    // All hats are merged into one position, so any of them can steer.
    for (int h = 0; h < hats; ++h) hat |= SDL_JoystickGetHat(joystick, h);
    unsigned bits = directionBits(hat, SDL_JoystickGetAxis(joystick, 0) / 32768.0,
                                  SDL_JoystickGetAxis(joystick, 1) / 32768.0);
    // With nothing bound, any button counts as fire and so as PadSouth, while PadEast and PadStart
    // stay clear. PadBack is never reported for a raw joystick.
    if (joystickFireHeld(joystick, player)) bits |= PadSouth;
    if (joystickFire2Held(joystick, player)) bits |= PadEast;
    if (joystickPauseHeld(joystick, player)) bits |= PadStart;
    return bits;
}

// Compares each slot's held buttons with those of the previous call and merges both slots' new
// presses. The comparison uses up the press: a second call in the same frame would miss it.
unsigned takePadPresses(double frameTime) {
    unsigned presses = 0;
    for (int slot = 0; slot < 2; ++slot) {
        SDL_GameController* controller = gControllers[slot];
        // A controller is reduced to its underlying joystick, so both kinds of device can be told
        // apart by instance ID.
        SDL_Joystick* joystick = controller ? SDL_GameControllerGetJoystick(controller) : gJoysticks[slot];
        PadWatch& watch = gWatch[slot];
        if (joystick == nullptr) {
            watch = PadWatch{};
            continue;
        }
        const unsigned now =
            controller ? padButtonsHeld(controller, slot) : joystickButtonsHeld(joystick, slot);
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        if (watch.pad != id) {
            // A pad seen for the first time only has its state recorded, so a button already down
            // when it came into the slot is not reported.
            watch = PadWatch{id, now, PAD_REPEAT_AFTER};
            continue;
        }
        unsigned pressed = now & ~watch.seen;
        // Any newly pressed direction restarts the full wait, even when another direction was
        // already held.
        if (pressed & PAD_DIRECTIONS) {
            watch.repeatIn = PAD_REPEAT_AFTER;
        } else if (now & PAD_DIRECTIONS) {
            watch.repeatIn -= frameTime;
            if (watch.repeatIn <= 0.0) {
                // At 60 frames a second the first repeat comes after about 24 frames, the next
                // ones about 7 apart. The timer is set afresh rather than added to, so one long
                // frame gives a single repeat, not a burst.
                pressed |= now & PAD_DIRECTIONS;
                watch.repeatIn = PAD_REPEAT_EVERY;
            }
        }
        watch.seen = now;
        if (pressed != 0) {
            // Repeats count as pad use too. If both slots press in one call, slot 1's type is the
            // one kept.
            gKeyboardLast = false;
            gLastPadType = controller ? SDL_GameControllerGetType(controller) : SDL_CONTROLLER_TYPE_UNKNOWN;
        }
        presses |= pressed;
    }
    return presses;
}

namespace {
int gRumbleLocalPlayer = -1;
bool gRumbleMuted = false;
}  // namespace

void setRumbleRoute(int localPlayer) { gRumbleLocalPlayer = localPlayer; }

void setRumbleMuted(bool muted) { gRumbleMuted = muted; }

void rumblePlayerPad(int p) {
    if (p < 0 || p > 1 || gRumbleMuted) return;
    int slot = padSlotOfFighter(p);
    if (gRumbleLocalPlayer >= 0) {
        if (p != gRumbleLocalPlayer) return;
        // In an online match the local fighter's pad is slot 0 whichever side he plays, so this
        // overrides the swap padSlotOfFighter applied.
        slot = 0;
    }
    SDL_GameController* controller = gControllers[slot];
    if (controller == nullptr || gRumbleStrength == RUMBLE_OFF || !SDL_GameControllerHasRumble(controller))
        return;
    SDL_GameControllerRumble(controller, rumbleLowMotor(gRumbleStrength), rumbleHighMotor(gRumbleStrength),
                             RUMBLE_MS);
}

void setRumbleStrength(int strength) { gRumbleStrength = strength; }

// Any value other than RUMBLE_NORMAL or RUMBLE_LOW gives 0, the same as off.
Uint16 rumbleLowMotor(int strength) {
    return strength == RUMBLE_NORMAL ? RUMBLE_MOTOR_STRENGTH : strength == RUMBLE_LOW ? RUMBLE_MOTOR_STRENGTH / 2 : 0;
}

Uint16 rumbleHighMotor(int strength) {
    return strength == RUMBLE_NORMAL ? RUMBLE_HIGH : strength == RUMBLE_LOW ? RUMBLE_HIGH / 2 : 0;
}
