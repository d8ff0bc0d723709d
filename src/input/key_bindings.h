// The keys that steer the fighters: four directions and two fire keys for each player, bound
// to any key but those the game keeps for itself, never one key to two controls.
#pragma once

#include <SDL.h>

#include <string>

#include "settings/game_settings.h"

// The key of each player's control (ControlKey order); SDL_SCANCODE_UNKNOWN for none.
struct KeyBindings {
    SDL_Scancode keys[2][CONTROL_KEY_COUNT];
};

// The bindings the fighters' keys follow.
extern KeyBindings gKeyBindings;

// The table the game has always had (the defaults of the settings).
[[nodiscard]] KeyBindings defaultKeyBindings();
// False for the keys the game keeps: Escape (leaves, and cancels a wait for a key), P and Pause
// (pause a match), F3 (the online connection panel), F12 (screenshot) and the unknown key.
[[nodiscard]] bool bindableKey(SDL_Scancode key);
// Binds the key to player p's control; the control that held the key before takes this one's
// old key, so no key steers two controls. False (nothing changes) for an unbindable key or
// control outside the table.
bool bindKey(KeyBindings& bindings, int player, int control, SDL_Scancode key);

// The key's name as the settings file and the controls screen show it ("Left Ctrl").
[[nodiscard]] std::string keyName(SDL_Scancode key);
// The key of a name (SDL's names, any case); SDL_SCANCODE_UNKNOWN for an unknown name.
[[nodiscard]] SDL_Scancode keyFromName(const std::string& name);

// The bindings of the [Controls] section: the defaults, then each stored key bound over them in
// the section's order (a missing, unknown or kept key leaves that control its default, unless a
// stored key was swapped in).
[[nodiscard]] KeyBindings keyBindingsFromSettings();
// gKeyBindings from the settings.
void loadKeyBindings();
// Writes every control of the bindings into the [Controls] section.
void storeKeyBindings(const KeyBindings& bindings);
