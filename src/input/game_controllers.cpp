// Game controllers: fight inputs, menu buttons with repeat, and the rumble of a hit.
#include "input/game_controllers.h"

#include <cmath>

#include "input/pad_slots.h"

namespace {

// Reads the controllers in gControllers in two ways and sends rumble back to them. Fight inputs
// are tested one at a time from the current state, with no memory. Menu input goes from
// padButtonsHeld to takePadPresses, which compares it with gWatch to find new presses and time the
// repeats. Since each call of takePadPresses updates gWatch, a second call in the same frame would
// miss the presses the first one took.
const SDL_GameControllerButton kFireButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
};

// A weak rumble: both motors at about a sixth of their strength, for a moment.
constexpr Uint16 kRumbleLow = 0x2800;
constexpr Uint16 kRumbleHigh = 0x1800;
constexpr Uint32 kRumbleMs = 120;

bool held(SDL_GameController* controller, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
}

// The d-pad as a hat position, so it follows the hat rules of raw joysticks.
Uint8 dpadAsHat(SDL_GameController* controller) {
    // Two held sides combine into a diagonal, so up and right together equal SDL_HAT_RIGHTUP.
    Uint8 hat = SDL_HAT_CENTERED;
    if (held(controller, SDL_CONTROLLER_BUTTON_DPAD_UP)) hat |= SDL_HAT_UP;
    if (held(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) hat |= SDL_HAT_DOWN;
    if (held(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) hat |= SDL_HAT_LEFT;
    if (held(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) hat |= SDL_HAT_RIGHT;
    return hat;
}

double axis(SDL_GameController* controller, SDL_GameControllerAxis which) {
    // SDL's range of -32768..32767 becomes -1 to just under 1, the scale axesMatch and
    // PAD_MENU_STICK expect.
    return SDL_GameControllerGetAxis(controller, which) / 32768.0;
}

// What takePadPresses remembers of one slot between calls.
struct PadWatch {
    SDL_JoystickID pad = -1;  // the controller watched, -1 none
    unsigned seen = 0;        // buttons held at the last call
    double repeatIn = 0;      // seconds until a held direction repeats
};
// Indexed by slot, like gControllers.
PadWatch gWatch[2];

}  // namespace

bool controllerInputPressed(SDL_GameController* controller, InputDirection d) {
    if (controller == nullptr) return false;
    if (d == InputFire) {
        for (SDL_GameControllerButton button : kFireButtons)
            if (held(controller, button)) return true;
        return false;
    }
    // Keeps values outside the eight directions away from the tests below.
    if (d < InputLeft || d > InputDownLeft) return false;
    if (hatMatches(d, dpadAsHat(controller))) return true;
    return axesMatch(d, axis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                     axis(controller, SDL_CONTROLLER_AXIS_LEFTY));
}

unsigned padButtonsHeld(SDL_GameController* controller) {
    if (controller == nullptr) return 0;
    unsigned bits = 0;
    const Uint8 hat = dpadAsHat(controller);
    if (hat & SDL_HAT_UP) bits |= PadUp;
    if (hat & SDL_HAT_DOWN) bits |= PadDown;
    if (hat & SDL_HAT_LEFT) bits |= PadLeft;
    if (hat & SDL_HAT_RIGHT) bits |= PadRight;
    const double x = axis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    const double y = axis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    // Only the longer axis, so a stick pushed a little off straight moves the focus once.
    if (std::fabs(x) > PAD_MENU_STICK && std::fabs(x) >= std::fabs(y)) bits |= x < 0 ? PadLeft : PadRight;
    // The strict comparison gives a tie to the horizontal axis: x and y both at 0.6 report
    // PadRight alone.
    if (std::fabs(y) > PAD_MENU_STICK && std::fabs(y) > std::fabs(x)) bits |= y < 0 ? PadUp : PadDown;
    if (held(controller, SDL_CONTROLLER_BUTTON_A)) bits |= PadSouth;
    if (held(controller, SDL_CONTROLLER_BUTTON_B)) bits |= PadEast;
    if (held(controller, SDL_CONTROLLER_BUTTON_START)) bits |= PadStart;
    if (held(controller, SDL_CONTROLLER_BUTTON_BACK)) bits |= PadBack;
    return bits;
}

// Handles each slot separately, then merges the presses, so the caller cannot tell which pad they
// came from.
unsigned takePadPresses(double frameTime) {
    unsigned presses = 0;
    for (int slot = 0; slot < 2; ++slot) {
        SDL_GameController* controller = gControllers[slot];
        PadWatch& watch = gWatch[slot];
        if (controller == nullptr) {
            // Forgets the old pad, so whatever fills the slot next counts as new.
            watch = PadWatch{};
            continue;
        }
        const unsigned now = padButtonsHeld(controller);
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        // A pad new to the slot has its held buttons recorded as already seen, so the press that
        // was down on arrival triggers nothing.
        if (watch.pad != id) {
            watch = PadWatch{id, now, PAD_REPEAT_AFTER};
            continue;
        }
        // Keeps only the bits that were up last time: A seen before, A and up held now, leaves up.
        unsigned pressed = now & ~watch.seen;
        if (pressed & PAD_DIRECTIONS) {
            // A new direction restarts the wait for all held ones, so changing direction never
            // repeats at once.
            watch.repeatIn = PAD_REPEAT_AFTER;
        } else if (now & PAD_DIRECTIONS) {
            watch.repeatIn -= frameTime;
            if (watch.repeatIn <= 0.0) {
                pressed |= now & PAD_DIRECTIONS;
                // Any overshoot is dropped, so a long frame gives one repeat, not a burst.
                watch.repeatIn = PAD_REPEAT_EVERY;
            }
        }
        // Updated after the comparison, which needs the previous state.
        watch.seen = now;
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

// With the route at -1, player 1 uses slot 1. With the route at 1, player 1 uses slot 0 and player
// 0 gets no rumble.
void rumblePlayerPad(int p) {
    if (p < 0 || p > 1 || gRumbleMuted) return;
    int slot = p;
    if (gRumbleLocalPlayer >= 0) {
        if (p != gRumbleLocalPlayer) return;
        slot = 0;
    }
    SDL_GameController* controller = gControllers[slot];
    if (controller == nullptr || !SDL_GameControllerHasRumble(controller)) return;
    SDL_GameControllerRumble(controller, kRumbleLow, kRumbleHigh, kRumbleMs);
}
