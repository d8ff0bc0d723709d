// Pad button bindings: the swap within a player's controls, the held tests and the settings.
#include "input/pad_bindings.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "input/game_controllers.h"
#include "input/input.h"
#include "input/pad_slots.h"

// Keeps two tables for each player, one of named controller buttons and one of raw joystick button
// numbers; the held tests below read the one that fits the device. Starts with everything unbound,
// which selects the built-in fire and pause rules until loadPadBindings replaces it.
PadBindings gPadBindings = defaultPadBindings();

namespace {

// Used only while a player has bound neither fire control. Start is left out, so the default pause
// button does not fire as well.
const SDL_GameControllerButton FIRE_BUTTONS[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
};

bool validPadControl(int player, int control) {
    return player >= 0 && player < 2 && control >= 0 && control < PAD_CONTROL_COUNT;
}

// The check for INVALID lets callers pass an unbound control straight in and get false.
bool held(SDL_GameController* controller, SDL_GameControllerButton button) {
    return button != SDL_CONTROLLER_BUTTON_INVALID && SDL_GameControllerGetButton(controller, button) != 0;
}

// A stored number may come from a pad with more buttons: button 9 on a six-button joystick reads
// as not held.
bool joyHeld(SDL_Joystick* joystick, int button) {
    return button >= 0 && button < SDL_JoystickNumButtons(joystick) &&
           SDL_JoystickGetButton(joystick, button);
}

// Swaps value into slot `control` of one player's row, the old holder taking the old value.
template <typename T>
void bindInRow(T (&row)[PAD_CONTROL_COUNT], int control, T value) {
    // With fire on A and the second fire on B, binding B to fire moves A to the second fire. If
    // this control was unbound, the old holder becomes unbound. The new value must be written
    // after the loop, which still needs the old one. Only one player's row is searched, so both
    // players may use the same button on their own pads.
    for (int c = 0; c < PAD_CONTROL_COUNT; ++c)
        if (c != control && row[c] == value) row[c] = row[control];
    row[control] = value;
}

// What takeNewPadButton saw of each slot at its last call.
struct ButtonWatch {
    SDL_JoystickID pad = -1;
    // Big enough for the button numbers 0 to 255 that bindJoyButton accepts.
    bool down[256] = {};
};
ButtonWatch gButtonWatch[2];

}  // namespace

// The unbound marks have to be written out: zero is a real button in both tables,
// SDL_CONTROLLER_BUTTON_A in one and joystick button 0 in the other.
PadBindings defaultPadBindings() {
    PadBindings bindings{};
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < PAD_CONTROL_COUNT; ++c) {
            bindings.buttons[p][c] = SDL_CONTROLLER_BUTTON_INVALID;
            bindings.joyButtons[p][c] = -1;
        }
    }
    return bindings;
}

// Refuses the d-pad, which steers, and Back, which the menus read as PadBack. Start may be bound
// to any control.
bool bindablePadButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_INVALID:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_GUIDE:
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return false;
        default:
            return button > SDL_CONTROLLER_BUTTON_INVALID && button < SDL_CONTROLLER_BUTTON_MAX;
    }
}

bool bindPadButton(PadBindings& bindings, int player, int control, SDL_GameControllerButton button) {
    if (!validPadControl(player, control) || !bindablePadButton(button)) return false;
    bindInRow(bindings.buttons[player], control, button);
    return true;
}

bool bindJoyButton(PadBindings& bindings, int player, int control, int button) {
    if (!validPadControl(player, control) || button < 0 || button > 255) return false;
    bindInRow(bindings.joyButtons[player], control, button);
    return true;
}

bool controllerFireHeld(SDL_GameController* controller, int player) {
    if (controller == nullptr || player < 0 || player > 1) return false;
    const SDL_GameControllerButton* own = gPadBindings.buttons[player];
    // One bound fire control is enough to switch off the whole default set: with only the second
    // fire bound to X, A no longer fires.
    if (own[PadControlFire] != SDL_CONTROLLER_BUTTON_INVALID ||
        own[PadControlFire2] != SDL_CONTROLLER_BUTTON_INVALID)
        return held(controller, own[PadControlFire]) || held(controller, own[PadControlFire2]);
    for (SDL_GameControllerButton button : FIRE_BUTTONS)
        if (held(controller, button)) return true;
    return false;
}

bool controllerPauseHeld(SDL_GameController* controller, int player) {
    if (controller == nullptr || player < 0 || player > 1) return false;
    const SDL_GameControllerButton pause = gPadBindings.buttons[player][PadControlPause];
    // Start pauses only while no pause button is bound; a bound one takes its place.
    return held(controller, pause == SDL_CONTROLLER_BUTTON_INVALID ? SDL_CONTROLLER_BUTTON_START : pause);
}

bool joystickFireHeld(SDL_Joystick* joystick, int player) {
    if (joystick == nullptr || player < 0 || player > 1) return false;
    const int* own = gPadBindings.joyButtons[player];
    if (own[PadControlFire] >= 0 || own[PadControlFire2] >= 0)
        return joyHeld(joystick, own[PadControlFire]) || joyHeld(joystick, own[PadControlFire2]);
    const int buttons = SDL_JoystickNumButtons(joystick);
    for (int b = 0; b < buttons; ++b)
        if (b != own[PadControlPause] && SDL_JoystickGetButton(joystick, b)) return true;
    return false;
}

// Has no fallback: while the second fire is unbound this stays false, and the same holds for
// joystickPauseHeld.
bool joystickFire2Held(SDL_Joystick* joystick, int player) {
    if (joystick == nullptr || player < 0 || player > 1) return false;
    return joyHeld(joystick, gPadBindings.joyButtons[player][PadControlFire2]);
}

bool joystickPauseHeld(SDL_Joystick* joystick, int player) {
    if (joystick == nullptr || player < 0 || player > 1) return false;
    return joyHeld(joystick, gPadBindings.joyButtons[player][PadControlPause]);
}

PadBindings padBindingsFromSettings() {
    PadBindings bindings = defaultPadBindings();
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < PAD_CONTROL_COUNT; ++c) {
            const std::string name = padControlSetting(p, c);
            if (!name.empty())
                (void)bindPadButton(bindings, p, c, SDL_GameControllerGetButtonFromString(name.c_str()));
            const int button = joyControlSetting(p, c);
            // Negative numbers mean unbound and are passed over.
            if (button >= 0) (void)bindJoyButton(bindings, p, c, button);
        }
    }
    return bindings;
}

void loadPadBindings() { gPadBindings = padBindingsFromSettings(); }

void storePadBindings(const PadBindings& bindings) {
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < PAD_CONTROL_COUNT; ++c) {
            const SDL_GameControllerButton button = bindings.buttons[p][c];
            const char* name = button == SDL_CONTROLLER_BUTTON_INVALID
                                   ? nullptr
                                   : SDL_GameControllerGetStringForButton(button);
            setPadControlSetting(p, c, name ? name : "");
            setJoyControlSetting(p, c, bindings.joyButtons[p][c]);
        }
    }
}

// Returns the lowest button that went down since the last call for this slot, or -1. The number is
// an SDL_GameControllerButton for a controller and a raw button number for a joystick. It keeps
// its own watch, apart from that of takePadPresses, so neither takes presses from the other.
int takeNewPadButton(int slot) {
    if (slot < 0 || slot > 1) return -1;
    ButtonWatch& watch = gButtonWatch[slot];
    SDL_GameController* controller = gControllers[slot];
    SDL_Joystick* joystick = controller ? SDL_GameControllerGetJoystick(controller) : gJoysticks[slot];
    if (joystick == nullptr) {
        watch = ButtonWatch{};
        return -1;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    // On the first call for a pad nothing is reported; its held buttons are only recorded, so they
    // must be released and pressed again to count.
    const bool fresh = watch.pad != id;
    watch.pad = id;
    const int count =
        controller ? SDL_CONTROLLER_BUTTON_MAX : std::min(SDL_JoystickNumButtons(joystick), 256);
    int pressed = -1;
    for (int b = 0; b < count; ++b) {
        const bool down = controller ? SDL_GameControllerGetButton(
                                           controller, static_cast<SDL_GameControllerButton>(b)) != 0
                                     : SDL_JoystickGetButton(joystick, b) != 0;
        // The loop goes on after a hit so that every button's state is brought up to date. When
        // two go down in the same call, the higher one is recorded as down and not reported later.
        if (down && !watch.down[b] && !fresh && pressed < 0) pressed = b;
        watch.down[b] = down;
    }
    return pressed;
}

void loadPadSettings() {
    loadPadBindings();
    setRumbleStrength(rumbleSetting());
    // The setting is in percent: 20 gives a dead zone of 0.2.
    gAxisDeadZone = deadZoneSetting() / 100.0;
}

void resetPadButtonWatch() {
    // Forgetting the pad makes the next takeNewPadButton call treat it as new, so a button still
    // held at that moment is not taken as a press. The old down states can stay, since that call
    // overwrites them.
    for (ButtonWatch& watch : gButtonWatch) watch.pad = -1;
}

PadMake padMake(SDL_GameControllerType type) {
    if (type == SDL_CONTROLLER_TYPE_PS3 || type == SDL_CONTROLLER_TYPE_PS4 || type == SDL_CONTROLLER_TYPE_PS5)
        return PAD_MAKE_PLAYSTATION;
    if (type == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO || type == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT ||
        type == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT ||
        type == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR)
        return PAD_MAKE_NINTENDO;
    // Every other type, SDL_CONTROLLER_TYPE_UNKNOWN included, is labelled the Xbox way.
    return PAD_MAKE_XBOX;
}

std::string padButtonLabel(SDL_GameControllerButton button, SDL_GameControllerType type) {
    const bool playStation = padMake(type) == PAD_MAKE_PLAYSTATION;
    const bool nintendo = padMake(type) == PAD_MAKE_NINTENDO;
    // SDL names the buttons by their place (a is the bottom one); each make letters them its way.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return playStation ? "CROSS" : nintendo ? "B" : "A";
        case SDL_CONTROLLER_BUTTON_B:
            return playStation ? "CIRCLE" : nintendo ? "A" : "B";
        case SDL_CONTROLLER_BUTTON_X:
            return playStation ? "SQUARE" : nintendo ? "Y" : "X";
        case SDL_CONTROLLER_BUTTON_Y:
            return playStation ? "TRIANGLE" : nintendo ? "X" : "Y";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return playStation ? "L1" : nintendo ? "L" : "LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return playStation ? "R1" : nintendo ? "R" : "RB";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return playStation ? "L3" : "LS";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return playStation ? "R3" : "RS";
        case SDL_CONTROLLER_BUTTON_START:
            return playStation ? "OPTIONS" : nintendo ? "+" : "START";
        case SDL_CONTROLLER_BUTTON_BACK:
            return playStation ? "SHARE" : nintendo ? "-" : "BACK";
        default: {
            const char* name = SDL_GameControllerGetStringForButton(button);
            std::string label = name ? name : "";
            // The cast to unsigned char is needed because toupper is undefined for negative values
            // other than EOF. SDL's "guide" becomes "GUIDE"; a button without a name gives an
            // empty label.
            for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return label;
        }
    }
}
