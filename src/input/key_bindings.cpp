// The key bindings: defaults, swapping on a conflict, names and the [Controls] section.
#include "input/key_bindings.h"

// Holds the defaults from program start, so the keyboard test in input.cpp has a full table before
// loadKeyBindings replaces it with the stored keys.
KeyBindings gKeyBindings = defaultKeyBindings();

KeyBindings defaultKeyBindings() {
    KeyBindings bindings{};
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < CONTROL_KEY_COUNT; ++c)
            bindings.keys[p][c] = keyFromName(defaultControlKeyName(p, c));
    }
    return bindings;
}

bool bindableKey(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_UNKNOWN:
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_P:
        case SDL_SCANCODE_PAUSE:
        case SDL_SCANCODE_F3:  // the online connection panel
        case SDL_SCANCODE_F12:
            return false;
        default:
            // A key without a name could not be written to the settings.
            return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES &&
                   SDL_GetScancodeName(key)[0] != '\0';
    }
}

bool bindKey(KeyBindings& bindings, int player, int control, SDL_Scancode key) {
    if (!validControl(player, control) || !bindableKey(key)) return false;
    SDL_Scancode& slot = bindings.keys[player][control];
    for (auto& keys : bindings.keys) {
        for (SDL_Scancode& other : keys) {
            // Both players' keys are searched. If this control holds Left Ctrl and the other
            // player's left holds A, binding A here hands Left Ctrl to that left. The old key is
            // read from slot, so slot may only be overwritten after the loop.
            if (&other != &slot && other == key) other = slot;
        }
    }
    slot = key;
    return true;
}

std::string keyName(SDL_Scancode key) {
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return "";
    return SDL_GetScancodeName(key);
}

SDL_Scancode keyFromName(const std::string& name) {
    if (name.empty()) return SDL_SCANCODE_UNKNOWN;
    return SDL_GetScancodeFromName(name.c_str());
}

KeyBindings keyBindingsFromSettings() {
    KeyBindings bindings = defaultKeyBindings();
    for (int p = 0; p < 2; ++p) {
        // Each stored key goes through bindKey, so refused names leave the control alone and
        // duplicates are resolved by swapping: if controls 0 and 1 both store X, control 1 ends
        // with X and control 0 with control 1's default.
        for (int c = 0; c < CONTROL_KEY_COUNT; ++c)
            (void)bindKey(bindings, p, c, keyFromName(controlKeySetting(p, c)));
    }
    return bindings;
}

void loadKeyBindings() { gKeyBindings = keyBindingsFromSettings(); }

// Writes the given table to the settings only; gKeyBindings changes when loadKeyBindings runs.
void storeKeyBindings(const KeyBindings& bindings) {
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < CONTROL_KEY_COUNT; ++c) setControlKeySetting(p, c, keyName(bindings.keys[p][c]));
    }
}
