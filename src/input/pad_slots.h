// The two pad slots: which connected pad steers which player, in order of connection, and the
// slot a pad unplugged during a match gets back when it returns.
#pragma once

#include <SDL.h>

// Game controller of player p in slot p (a device SDL has a mapping for), null when the slot is
// empty or holds a raw joystick (gJoysticks in input.h).
extern SDL_GameController* gControllers[2];

// Fills the two slots afresh with the first two usable pads in order of connection: a device SDL
// has a mapping for as a game controller (when that subsystem runs), any other as a raw joystick
// when it has a button and two axes. Other devices are closed again.
void openJoysticks();
// Closes both slots and forgets their pads (at shutdown and before a fresh fill).
void closeJoysticks();
// After a device was plugged in or out: slots of unplugged pads are emptied; empty slots take new
// pads. While the slots are held, a returning pad (same GUID and serial) gets its own slot back,
// the other slot never changes, and a new pad takes a slot only when that slot's pad is gone;
// otherwise the slots follow the order of connection.
void rescanJoysticks();
// Holds the slots for their pads while a match runs; letting go puts the connected pads into
// the order of connection again and forgets a lost pad.
void holdPadSlots(bool held);
// Empties the slots whose pad is no longer attached (each input sampling does this).
void dropUnpluggedPads();
// True once after a pad was unplugged from a slot while the slots were held.
[[nodiscard]] bool takeLostPad();
