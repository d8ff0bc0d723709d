// The controls screen: rebinding the fighters' keys, stored in the settings as they change.
#include "frontend/controls_screen.h"

#include <cstring>

#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_resources.h"
#include "frontend/target_highlight.h"
#include "input/key_bindings.h"
#include "platform/screen.h"
#include "text/text_layout.h"
#include "text/words.h"

namespace {

// Lets each player's keys be rebound by clicking a box and pressing a key. gWaiting ties the steps
// together: clickControlsScreen sets it, drawControlsScreen shows that box as waiting, and
// handleControlsKeyPress binds the key and clears it. New layouts, the defaults included, pass
// through applyBindings, which updates gKeyBindings and the settings.
int gWaiting = -1;  // player * CONTROL_KEY_COUNT + control, or -1

// Compares raw bytes, so KeyBindings has to stay plain data; pointers or padding could make equal
// layouts look different.
bool sameBindings(const KeyBindings& a, const KeyBindings& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The bindings become these; the settings learn of it only when something changed, so a file
// without a [Controls] section keeps its layout until a key is really rebound.
void applyBindings(const KeyBindings& bindings) {
    if (sameBindings(bindings, gKeyBindings)) return;
    gKeyBindings = bindings;
    storeKeyBindings(gKeyBindings);
}

std::wstring wideName(const std::string& name) { return std::wstring(name.begin(), name.end()); }

}  // namespace

void drawControlsScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    drawFullScreen(renderer, gMenuResources.controlsScreen[look]);
    drawConfirmButton(renderer, look);
    const BitmapFont* font = gMenuResources.font[look];
    const int flags = TEXT_HCENTER | TEXT_VCENTER;
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < CONTROL_KEY_COUNT; ++c) {
            const SDL_Rect box = controlsBox(p, c);
            const bool waiting = gWaiting == p * CONTROL_KEY_COUNT + c;
            const std::wstring text = waiting ? std::wstring(wordsFor(language).pressKey)
                                              : wideName(keyName(gKeyBindings.keys[p][c]));
            const TextColour ink = waiting ? TextColour{170, 30, 20, 255} : TextColour{0, 0, 0, 255};
            drawTextWithShadow(font, text, box, flags, -1, ink, TextColour{0, 0, 0, 130});
            if (waiting || isHighlighted(box)) drawHighlightFrame(renderer, box);
        }
    }
    if (isHighlighted(CONTROLS_DEFAULTS)) drawHighlightFrame(renderer, CONTROLS_DEFAULTS);
}

// Returns true when the click was used. The wait is cleared first, so a click anywhere ends it,
// and a click that hits nothing still counts as used if a wait was on.
bool clickControlsScreen() {
    const int waited = gWaiting;
    gWaiting = -1;
    if (mouseOver(CONFIRM_BUTTON)) {
        gGameState = STATE_OPTIONS;
        return true;
    }
    if (mouseOver(CONTROLS_DEFAULTS)) {
        applyBindings(defaultKeyBindings());
        return true;
    }
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < CONTROL_KEY_COUNT; ++c) {
            if (!mouseOver(controlsBox(p, c))) continue;
            const int which = p * CONTROL_KEY_COUNT + c;
            // A second click on the waiting box ends the wait.
            if (which != waited) gWaiting = which;
            return true;
        }
    }
    return waited >= 0;
}

// Returns false only when no box is waiting; during a wait every key press is swallowed, whether
// it binds or not.
bool handleControlsKeyPress(const SDL_KeyboardEvent& key) {
    if (gWaiting < 0) return false;
    const SDL_Scancode code = key.keysym.scancode;
    // A key held down from before must not be bound by its repeats.
    if (key.repeat != 0) return true;
    // Escape ends the wait and so cannot be bound here.
    if (code == SDL_SCANCODE_ESCAPE) {
        gWaiting = -1;
        return true;
    }
    // Edited as a copy: applyBindings compares it with gKeyBindings, and changing that directly
    // would hide the difference and skip the store.
    KeyBindings bindings = gKeyBindings;
    // Division gives the player and the remainder the control. A refused key leaves the wait on
    // for another try.
    if (!bindKey(bindings, gWaiting / CONTROL_KEY_COUNT, gWaiting % CONTROL_KEY_COUNT, code)) return true;
    gWaiting = -1;
    applyBindings(bindings);
    return true;
}

int waitingControl() { return gWaiting; }

void cancelKeyWait() { gWaiting = -1; }
