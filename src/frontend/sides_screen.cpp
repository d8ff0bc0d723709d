// The side choice: which device steers which fighter, set as the input's side swaps.
#include "frontend/sides_screen.h"

#include "fight/match.h"
#include "fighters/colours.h"
#include "frontend/controls_screen.h"
#include "frontend/front_end.h"
#include "frontend/menu_resources.h"
#include "input/game_controllers.h"
#include "input/input.h"
#include "input/key_bindings.h"
#include "input/pad_bindings.h"
#include "input/pad_slots.h"
#include "settings/game_settings.h"
#include "text/control_words.h"
#include "text/text_layout.h"

namespace {

// Lets each keyboard set or pad claim the left or right fighter, then turns the claims into the
// input's side swaps and starts a match. Opening the screen clears all claims; after that, fire
// presses from handleSidesKeyPress and updateSidesScreen go through take(), which fills gSides.
// The match starts on confirm or Enter, or by itself once both sides have been taken for
// SIDES_START_DELAY. Pads are polled once per update, so their last state is kept here to tell a
// new press from a held button.
SideDevice gSides[2] = {SideDevice::None, SideDevice::None};
double gBothTakenFor = -1;  // seconds since both sides were taken, -1 while one is free
// The buttons and fire of each pad slot at the last update, valid only for the pad whose instance
// id is in gPadSeen; -1 there means no pad has been seen.
unsigned gPadHeld[2] = {0, 0};
bool gPadFireHeld[2] = {false, false};
SDL_JoystickID gPadSeen[2] = {-1, -1};

// Takes a side for the device: the preferred one (0 left, 1 right, -1 none) when free, else the
// first free one; a device that has a side may move to a free preferred one.
void take(SideDevice device, int preferred) {
    int own = -1;
    for (int s = 0; s < 2; ++s)
        if (gSides[s] == device) own = s;
    if (own >= 0) {
        // Moves only onto a free side, so a device can neither push another one out nor hold both
        // sides.
        if (preferred >= 0 && preferred != own && gSides[preferred] == SideDevice::None) {
            gSides[own] = SideDevice::None;
            gSides[preferred] = device;
        }
        return;
    }
    if (preferred >= 0 && gSides[preferred] == SideDevice::None) {
        gSides[preferred] = device;
        return;
    }
    // Reached without a usable preference. When both sides are taken the loop finds nothing and
    // the press has no effect.
    for (SideDevice& side : gSides) {
        if (side == SideDevice::None) {
            side = device;
            return;
        }
    }
}

bool keyDown(SDL_Scancode key) {
    // The keyboard state may still be null, and an unbound key must not be looked up as if it were
    // a real one.
    return gKeyboardState && key != SDL_SCANCODE_UNKNOWN && gKeyboardState[key];
}

std::wstring deviceName(SideDevice device, const std::string& language) {
    const ControlWords& words = controlWordsFor(language);
    switch (device) {
        case SideDevice::Keys1:
            return std::wstring(words.sidesKeyboard) + L" 1";
        case SideDevice::Keys2:
            return std::wstring(words.sidesKeyboard) + L" 2";
        case SideDevice::Pad1:
            return std::wstring(words.sidesPad) + L"1";
        case SideDevice::Pad2:
            return std::wstring(words.sidesPad) + L"2";
        default:
            return words.sidesOpen;
    }
}

}  // namespace

bool sidesScreenWanted() {
    // A slot counts whether it holds a game controller or a plain joystick; with keyboards alone
    // the answer is false.
    for (int slot = 0; slot < 2; ++slot)
        if (gControllers[slot] || gJoysticks[slot]) return true;
    return false;
}

void openSidesScreen() {
    gSides[0] = gSides[1] = SideDevice::None;
    gBothTakenFor = -1;
    for (int slot = 0; slot < 2; ++slot) {
        // Forgetting the pads makes the next update take their buttons as already held, so the
        // press that opened the screen does not also take a side.
        gPadSeen[slot] = -1;
        gPadHeld[slot] = 0;
        gPadFireHeld[slot] = false;
    }
    gGameState = STATE_SIDES;
}

SideDevice sideTakenBy(int side) { return side == 0 || side == 1 ? gSides[side] : SideDevice::None; }

void drawSidesScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    drawFullScreen(renderer, gMenuResources.sidesScreen[look]);
    drawConfirmButton(renderer, look);
    const BitmapFont* font = gMenuResources.font[look];
    for (int s = 0; s < 2; ++s) {
        const bool open = gSides[s] == SideDevice::None;
        const TextColour ink = open ? TextColour{120, 90, 60, 255} : TextColour{0, 0, 0, 255};
        drawTextWithShadow(font, deviceName(gSides[s], language), SIDES_BOX[s], TEXT_HCENTER | TEXT_VCENTER,
                           -1, ink, TextColour{0, 0, 0, 90});
    }
}

bool clickSidesScreen() {
    if (!mouseOver(CONFIRM_BUTTON)) return false;
    startSidesMatch();
    return true;
}

void handleSidesKeyPress(const SDL_KeyboardEvent& key) {
    // A key still held from the menu before sends repeats, which must not start the match or take
    // a side.
    if (key.repeat != 0) return;
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_ESCAPE) {
        gGameState = STATE_MAIN_MENU;
        return;
    }
    if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) {
        startSidesMatch();
        return;
    }
    for (int set = 0; set < 2; ++set) {
        const SDL_Scancode* keys = gKeyBindings.keys[set];
        if (code != keys[ControlFire] && code != keys[ControlFire2]) continue;
        // Direction and fire together pick the side: with left held, fire asks for side 0, with
        // right held for side 1, and with neither for the first free one. Left wins if both are
        // held.
        const int preferred = keyDown(keys[ControlLeft]) ? 0 : keyDown(keys[ControlRight]) ? 1 : -1;
        take(set == 0 ? SideDevice::Keys1 : SideDevice::Keys2, preferred);
        return;
    }
}

void updateSidesScreen(double frameTime) {
    for (int slot = 0; slot < 2; ++slot) {
        SDL_GameController* controller = gControllers[slot];
        // Both kinds of pad are brought down to a joystick, because the instance id is read from
        // that.
        SDL_Joystick* joystick = controller ? SDL_GameControllerGetJoystick(controller) : gJoysticks[slot];
        if (!joystick) {
            // A pad that returns to this slot is then treated as new, and what it holds at that
            // moment is not a press.
            gPadSeen[slot] = -1;
            continue;
        }
        const unsigned held =
            controller ? padButtonsHeld(controller, slot) : joystickButtonsHeld(joystick, slot);
        const bool fire =
            controller ? controllerFireHeld(controller, slot) : joystickFireHeld(joystick, slot);
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        // What a pad holds when it is first seen here does not count until it is let go.
        if (gPadSeen[slot] != id) {
            gPadSeen[slot] = id;
            gPadHeld[slot] = held;
            gPadFireHeld[slot] = fire;
            continue;
        }
        // Keeps only the bits that are set now and were clear before: held 0110 after 0010 gives
        // 0100. The stored state is updated right after, so a press counts once.
        const unsigned pressed = held & ~gPadHeld[slot];
        const bool firePressed = fire && !gPadFireHeld[slot];
        gPadHeld[slot] = held;
        gPadFireHeld[slot] = fire;
        // Back leaves, as in a match (B fires, so it takes a side here).
        if (pressed & PadBack) {
            gGameState = STATE_MAIN_MENU;
            return;
        }
        if (firePressed) {
            const int preferred = (held & PadLeft) ? 0 : (held & PadRight) ? 1 : -1;
            take(slot == 0 ? SideDevice::Pad1 : SideDevice::Pad2, preferred);
        }
    }
    const bool bothTaken = gSides[0] != SideDevice::None && gSides[1] != SideDevice::None;
    if (!bothTaken) {
        gBothTakenFor = -1;
        return;
    }
    // The first update with both sides taken sets the time to 0, and later ones add their frame
    // time, so the wait does not include the frame of the last claim.
    gBothTakenFor = gBothTakenFor < 0 ? 0 : gBothTakenFor + frameTime;
    if (gBothTakenFor >= SIDES_START_DELAY) startSidesMatch();
}

void startSidesMatch() {
    // A side nobody took keeps the default: player 1's keys and the first pad on the left.
    const bool keysSwapped = gSides[1] == SideDevice::Keys1 || gSides[0] == SideDevice::Keys2;
    const bool padsSwapped = gSides[1] == SideDevice::Pad1 || gSides[0] == SideDevice::Pad2;
    setSideSwaps(keysSwapped, padsSwapped);
    gGameState = STATE_FIGHT;
    // Set before startMatch, which deals the colours, and taken from the setting each time because
    // recordingStartColours changes the same switch.
    setColourSafeDeal(colourSafeSetting());
    startMatch(false);
}
