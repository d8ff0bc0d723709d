// Keys and pad buttons on the menu screens, in the name entry and in a match.
#include "frontend/menu_input.h"

#include "fight/match_pause.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/name_entry_pad.h"
#include "input/game_controllers.h"

namespace {

// A key that acts on its release, and the screen it was pressed on (-1 none): fire held in the
// fight or the name entry's Return must do nothing when let go on the screen that follows.
struct ReleaseKey {
    SDL_Scancode code;
    MenuCommand command;
    int pressedIn;
};
ReleaseKey gReleaseKeys[] = {
    {SDL_SCANCODE_RETURN, MenuCommand::Activate, -1},
    {SDL_SCANCODE_KP_ENTER, MenuCommand::Activate, -1},
    {SDL_SCANCODE_SPACE, MenuCommand::Activate, -1},
    {SDL_SCANCODE_ESCAPE, MenuCommand::Back, -1},
};

bool moveFor(SDL_Scancode code, MenuCommand& command) {
    switch (code) {
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            command = MenuCommand::Up;
            return true;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            command = MenuCommand::Down;
            return true;
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            command = MenuCommand::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            command = MenuCommand::Right;
            return true;
        default:
            return false;
    }
}

bool onMenuScreen() { return gGameState != STATE_FIGHT && focusTable(gGameState).count > 0; }

bool naming() { return gGameState == STATE_HIGHSCORE && gNameEntryActive; }

void run(MenuCommand command) {
    const FocusAction action = applyMenuCommand(gGameState, command);
    if (action.click) clickScreenAt(action.at.x, action.at.y);
}

}  // namespace

void handleMenuKeyPress(const SDL_KeyboardEvent& key) {
    if (!onMenuScreen()) return;
    const SDL_Scancode code = key.keysym.scancode;
    MenuCommand command = MenuCommand::Up;
    if (moveFor(code, command)) {
        if (!naming()) run(command);
        return;
    }
    if (key.repeat != 0) return;
    for (ReleaseKey& k : gReleaseKeys) {
        if (k.code != code) continue;
        // Left Alt + Return switches full screen; the name entry types and commits with the rest.
        if ((key.keysym.mod & KMOD_ALT) || (naming() && k.command != MenuCommand::Back)) return;
        k.pressedIn = gGameState;
    }
}

bool handleMenuKeyRelease(const SDL_KeyboardEvent& key) {
    for (ReleaseKey& k : gReleaseKeys) {
        if (k.code != key.keysym.scancode) continue;
        const bool pressedHere = k.pressedIn == gGameState;
        k.pressedIn = -1;
        if (!pressedHere || !onMenuScreen()) return false;
        run(k.command);
        return true;
    }
    return false;
}

void handlePadPresses(unsigned presses) {
    if (presses == 0) return;
    if (gGameState == STATE_FIGHT) {
        if (presses & PadBack) {
            finishMatch();
        } else if (presses & PadStart) {
            setMatchPaused(!gMatchPaused);
        }
        return;
    }
    if (naming()) {
        giveHighlightToFocus();
        handleNameEntryPad(presses);
        return;
    }
    if (!onMenuScreen()) return;
    const struct {
        unsigned bit;
        MenuCommand command;
    } MENU_COMMANDS[] = {
        {PadUp, MenuCommand::Up},       {PadDown, MenuCommand::Down},      {PadLeft, MenuCommand::Left},
        {PadRight, MenuCommand::Right}, {PadSouth, MenuCommand::Activate}, {PadEast, MenuCommand::Back},
    };
    const GameState screen = gGameState;
    for (const auto& c : MENU_COMMANDS) {
        if (!(presses & c.bit)) continue;
        run(c.command);
        if (gGameState != screen) return;  // the rest of the frame's buttons were meant for that screen
    }
}
