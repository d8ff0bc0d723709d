// The controls screen: rebinding the fighters' keys and pad buttons, stored in the settings as
// they change.
#include "frontend/controls_screen.h"

#include <cstring>

#include "fight/fight_resources.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_resources.h"
#include "frontend/target_highlight.h"
#include "input/game_controllers.h"
#include "input/key_bindings.h"
#include "input/pad_bindings.h"
#include "input/pad_slots.h"
#include "platform/screen.h"
#include "text/control_words.h"
#include "text/text_layout.h"
#include "text/words.h"

namespace {

// One number holds both player and row, so at most one key box waits at a time. Zero is a real
// value, the first player's first row, so idle has to be -1.
int gWaiting = -1;     // player * CONTROL_KEY_COUNT + control, or -1
// Kept apart from gWaiting because the pages have different row counts: with six key rows, 4 is
// the first player's row 4, while with three pad rows it is the second player's row 1.
int gPadWaiting = -1;  // player * PAD_CONTROL_COUNT + control, or -1

// Where the whole name of a cut key name is shown, under the rows.
constexpr SDL_Rect FULL_NAME_LINE = {230, 306, 320, 12};

// Compares raw bytes, so it relies on the struct being plain data. A member that owns memory, or
// padding between members, could make equal tables compare as different.
bool sameBindings(const KeyBindings& a, const KeyBindings& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBindings(const PadBindings& a, const PadBindings& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The bindings become these; the settings learn of it only when something changed, so a file
// without a [Controls] section keeps its layout until a key is really rebound.
void applyBindings(const KeyBindings& bindings) {
    if (sameBindings(bindings, gKeyBindings)) return;
    gKeyBindings = bindings;
    storeKeyBindings(gKeyBindings);
}

// The same rule for the pad table: giving a control the button it already has, or choosing
// Defaults on the default table, leaves the settings untouched.
void applyBindings(const PadBindings& bindings) {
    if (sameBindings(bindings, gPadBindings)) return;
    gPadBindings = bindings;
    storePadBindings(gPadBindings);
}

const TextColour INK = {0, 0, 0, 255};
const TextColour WAIT_INK = {170, 30, 20, 255};
const TextColour SHADOW_COLOUR = {0, 0, 0, 130};

// The faces tried in turn, largest first.
const BitmapFont* faceOf(int look, int which) {
    // The loops in textFitsBox and drawFittedText run over 0..2, so a further face needs their
    // bounds raised too. A face may be null, and both loops test for that.
    switch (which) {
        case 0:
            return gMenuResources.font[look];
        case 1:
            return gFightResources.font12[look];
        default:
            return gFightResources.font8[look];
    }
}

double widthIn(const BitmapFont* font, const std::wstring& text, const SDL_Rect& box) {
    // Uses TEXT_SINGLE_LINE as drawFittedText does, so the width tested is that of the line as it
    // is drawn.
    return measureText(font, text, box, TEXT_SINGLE_LINE, -1, nullptr, true).w;
}

// A few pixels of the well stay clear on each side.
constexpr int PADDING = 6;

// The face button's picture for the pad's make, left in the box, when the control is on one;
// true when drawn (the name then goes in the rest of the box).
bool drawFaceButton(SDL_Renderer* renderer, int look, int p, int c, const SDL_Rect& box) {
    SDL_Texture* sheet = gMenuResources.padButtons[look];
    // Without a game controller in the slot there is no known make or button layout to picture, so
    // a plain joystick gets only its text.
    if (!sheet || gControllers[p] == nullptr) return false;
    const SDL_GameControllerButton button = gPadBindings.buttons[p][c];
    // The columns stand for A, B, X and Y, which SDL numbers 0 to 3. The range test also turns
    // away SDL_CONTROLLER_BUTTON_INVALID, which is -1 and would give a negative source x.
    if (button < SDL_CONTROLLER_BUTTON_A || button > SDL_CONTROLLER_BUTTON_Y) return false;
    const int row = padMake(SDL_GameControllerGetType(gControllers[p]));
    // Cells are 24 by 24, the button choosing the column and the make the row: X (2) on row 1 is
    // cut from 48, 24.
    const SDL_Rect source = {24 * static_cast<int>(button), 24 * row, 24, 24};
    // The picture ends 26 pixels into the box (4 + 22), which is what drawPadControlsScreen takes
    // off the text box. Change the two together.
    const SDL_Rect target = {box.x + 4, box.y + 1, 22, 22};
    SDL_RenderCopy(renderer, sheet, &source, &target);
    return true;
}

// The name of player p's pad control as that player's pad shows it.
std::wstring padControlText(int p, int c, const std::string& language) {
    const ControlWords& words = controlWordsFor(language);
    // The raw joystick numbers count only when the slot has no game controller. With neither
    // device the code goes on to the controller names below.
    const bool joystick = gControllers[p] == nullptr && gJoysticks[p] != nullptr;
    if (joystick) {
        const int button = gPadBindings.joyButtons[p][c];
        if (button < 0) return c == PadControlFire ? words.anyButton : words.noButton;
        return words.buttonNumber + std::to_wstring(button);
    }
    SDL_GameControllerButton button = gPadBindings.buttons[p][c];
    // An unbound control means something different for each row: any button for fire, no button
    // for the second fire, and Start for the one that is left.
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        if (c == PadControlFire) return words.anyButton;
        if (c == PadControlFire2) return words.noButton;
        button = SDL_CONTROLLER_BUTTON_START;
    }
    // With no controller in the slot the labels are those of an Xbox 360 pad.
    const SDL_GameControllerType type =
        gControllers[p] ? SDL_GameControllerGetType(gControllers[p]) : SDL_CONTROLLER_TYPE_XBOX360;
    const std::string label = padButtonLabel(button, type);
    // Widens the label byte by byte without decoding it, so labels must be plain ASCII to come out
    // right.
    return std::wstring(label.begin(), label.end());
}

}  // namespace

// Makes the same test as drawFittedText over the same faces, so true means that function would
// draw the text whole. Missing faces are passed over, and with none loaded the answer is false.
bool textFitsBox(int look, const std::wstring& text, const SDL_Rect& box) {
    for (int which = 0; which < 3; ++which) {
        const BitmapFont* font = faceOf(look, which);
        if (font && widthIn(font, text, box) <= box.w - 2 * PADDING) return true;
    }
    return false;
}

bool drawFittedText(int look, const std::wstring& text, const SDL_Rect& box, bool red) {
    const int flags = TEXT_HCENTER | TEXT_VCENTER | TEXT_SINGLE_LINE;
    const TextColour& ink = red ? WAIT_INK : INK;
    const BitmapFont* smallest = nullptr;
    for (int which = 0; which < 3; ++which) {
        const BitmapFont* font = faceOf(look, which);
        if (!font) continue;
        // Remembers the last face that exists, so the cut below uses the smallest one loaded even
        // when the 8 point slot is null.
        smallest = font;
        // The padding counts on both sides: a box 150 wide leaves 138 for the text, and a name of
        // 140 goes on to the next face.
        if (widthIn(font, text, box) <= box.w - 2 * PADDING) {
            drawTextWithShadow(font, text, box, flags, -1, ink, SHADOW_COLOUR);
            return false;
        }
    }
    // No face is loaded, so nothing is drawn. False keeps the caller from treating the text as
    // cut.
    if (!smallest) return false;
    // Drops one character at a time from the end, measuring with the dots included so that they
    // fit too. An empty string ends the loop, so a very narrow box gets the dots alone.
    std::wstring cut = text;
    while (!cut.empty() && widthIn(smallest, cut + L"..", box) > box.w - 2 * PADDING) cut.pop_back();
    drawTextWithShadow(smallest, cut + L"..", box, flags, -1, ink, SHADOW_COLOUR);
    return true;
}

void drawControlsScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    drawFullScreen(renderer, gMenuResources.controlsScreen[look]);
    drawConfirmButton(renderer, look);
    std::wstring fullName;
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < CONTROL_KEY_COUNT; ++c) {
            const SDL_Rect box = controlsBox(p, c);
            const bool waiting = gWaiting == p * CONTROL_KEY_COUNT + c;
            const std::wstring text = waiting ? std::wstring(wordsFor(language).pressKey)
                                              : keyNameIn(keyName(gKeyBindings.keys[p][c]), language);
            const bool lit = waiting || isHighlighted(box);
            // The drawing call has to stand first in the condition: with lit in front, the text of
            // unlit boxes would not be drawn. If a waiting and a highlighted box are both cut, the
            // later one's name is shown.
            if (drawFittedText(look, text, box, waiting) && lit) fullName = text;
            if (lit) drawHighlightFrame(renderer, box);
        }
    }
    if (!fullName.empty() && gFightResources.font12[look])
        drawTextWithShadow(gFightResources.font12[look], fullName, FULL_NAME_LINE, TEXT_HCENTER | TEXT_VCENTER,
                           -1, INK, SHADOW_COLOUR);
    if (isHighlighted(CONTROLS_DEFAULTS)) drawHighlightFrame(renderer, CONTROLS_DEFAULTS);
    if (isHighlighted(CONTROLS_PAGE_BUTTON)) drawHighlightFrame(renderer, CONTROLS_PAGE_BUTTON);
}

bool clickControlsScreen() {
    // Kept before the wait is cleared, because the end of the function needs it to tell a second
    // click on the same box and to report a wait that was ended.
    const int waited = gWaiting;
    gWaiting = -1;
    if (mouseOver(CONFIRM_BUTTON)) {
        // Nothing is saved on leaving, as applyBindings stores each change when it is made.
        gGameState = STATE_OPTIONS;
        return true;
    }
    if (mouseOver(CONTROLS_DEFAULTS)) {
        applyBindings(defaultKeyBindings());
        return true;
    }
    if (mouseOver(CONTROLS_PAGE_BUTTON)) {
        gGameState = STATE_PAD_CONTROLS;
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
    // A click on no target still counts as a hit when it ended a wait.
    return waited >= 0;
}

bool handleControlsKeyPress(const SDL_KeyboardEvent& key) {
    if (gWaiting < 0) return false;
    const SDL_Scancode code = key.keysym.scancode;
    // The repeats of a held key are taken but not bound; only a fresh press counts.
    if (key.repeat != 0) return true;
    if (code == SDL_SCANCODE_ESCAPE) {
        gWaiting = -1;
        return true;
    }
    // Works on a copy, so that applyBindings can still compare the result with the table in use.
    KeyBindings bindings = gKeyBindings;
    // Unpacks player and row: with six rows, 8 gives player 8 / 6 = 1 and row 8 % 6 = 2. A refused
    // key leaves the wait running.
    if (!bindKey(bindings, gWaiting / CONTROL_KEY_COUNT, gWaiting % CONTROL_KEY_COUNT, code)) return true;
    gWaiting = -1;
    applyBindings(bindings);
    return true;
}

int waitingControl() { return gWaiting; }

void cancelKeyWait() {
    gWaiting = -1;
    gPadWaiting = -1;
}

void drawPadControlsScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    drawFullScreen(renderer, gMenuResources.padControlsScreen[look]);
    drawConfirmButton(renderer, look);
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < PAD_CONTROL_COUNT; ++c) {
            const SDL_Rect box = controlsBox(p, c);
            const bool waiting = gPadWaiting == p * PAD_CONTROL_COUNT + c;
            const std::wstring text = waiting ? std::wstring(controlWordsFor(language).pressButton)
                                              : padControlText(p, c, language);
            SDL_Rect textBox = box;
            // A waiting box shows its prompt over the full width. Otherwise the picture goes first
            // and the text is fitted into the remaining 124 of 150 pixels.
            if (!waiting && drawFaceButton(renderer, look, p, c, box)) {
                textBox.x += 26;
                textBox.w -= 26;
            }
            drawFittedText(look, text, textBox, waiting);
            if (waiting || isHighlighted(box)) drawHighlightFrame(renderer, box);
        }
    }
    if (isHighlighted(CONTROLS_DEFAULTS)) drawHighlightFrame(renderer, CONTROLS_DEFAULTS);
    if (isHighlighted(CONTROLS_PAGE_BUTTON)) drawHighlightFrame(renderer, CONTROLS_PAGE_BUTTON);
}

bool clickPadControlsScreen() {
    const int waited = gPadWaiting;
    gPadWaiting = -1;
    if (mouseOver(CONFIRM_BUTTON)) {
        gGameState = STATE_OPTIONS;
        return true;
    }
    if (mouseOver(CONTROLS_DEFAULTS)) {
        applyBindings(defaultPadBindings());
        return true;
    }
    if (mouseOver(CONTROLS_PAGE_BUTTON)) {
        gGameState = STATE_CONTROLS;
        return true;
    }
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < PAD_CONTROL_COUNT; ++c) {
            if (!mouseOver(controlsBox(p, c))) continue;
            const int which = p * PAD_CONTROL_COUNT + c;
            if (which != waited) {
                gPadWaiting = which;
                // Restarts the button watch as the wait begins, before updatePadControlsWait first
                // asks for this player's new button.
                resetPadButtonWatch();
            }
            return true;
        }
    }
    return waited >= 0;
}

bool handlePadControlsKeyPress(const SDL_KeyboardEvent& key) {
    if (gPadWaiting < 0) return false;
    if (key.repeat == 0 && key.keysym.scancode == SDL_SCANCODE_ESCAPE) gPadWaiting = -1;
    return true;
}

bool updatePadControlsWait() {
    if (gPadWaiting < 0) return false;
    const int player = gPadWaiting / PAD_CONTROL_COUNT;
    const int control = gPadWaiting % PAD_CONTROL_COUNT;
    const int button = takeNewPadButton(player);
    if (button < 0) return true;
    PadBindings bindings = gPadBindings;
    // The device in the slot decides which table is written: mapped buttons for a game controller,
    // raw button numbers for a joystick. padControlText reads them back by the same split.
    const bool bound = gControllers[player] ? bindPadButton(bindings, player, control,
                                                            static_cast<SDL_GameControllerButton>(button))
                                            : bindJoyButton(bindings, player, control, button);
    if (!bound) return true;  // a kept button: go on waiting
    gPadWaiting = -1;
    applyBindings(bindings);
    // The press that bound the button is not a menu command on its release either.
    (void)takePadPresses(0.0);
    // Still true on the frame that ended the wait, so updateFrontEnd keeps that frame's presses
    // from the menus.
    return true;
}

int waitingPadControl() { return gPadWaiting; }
