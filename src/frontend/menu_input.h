// Keys and pad buttons beyond the fighters' own: the menus' focus and clicks, the name entry by
// pad, and the pad's Start and Back in a match.
#pragma once

#include <SDL.h>

// A key pressed: on a menu screen the arrow keys and W A S D move the focus (repeating while
// held); Return, keypad Enter, Space and Escape are noted for their release. The name entry keeps
// every key but Escape.
void handleMenuKeyPress(const SDL_KeyboardEvent& key);
// A key released: Return, keypad Enter and Space click the focused target, Escape goes back as
// the confirm button does, each only when pressed on the same screen (and Return not with Alt).
// True when the key acted.
[[nodiscard]] bool handleMenuKeyRelease(const SDL_KeyboardEvent& key);
// The pad buttons pressed in a frame (PadButton bits): in a match Start pauses and goes on and
// Back leaves as Escape does; in the name entry they edit the name; on the other menu screens
// the d-pad and stick move the focus, south clicks and east goes back.
void handlePadPresses(unsigned presses);
