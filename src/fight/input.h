// Player input: keyboard and up to two joysticks.
#pragma once

// Opens the joysticks into the two player slots.
void openJoysticks();
// Samples the keyboard state and the joysticks for the next update.
void refreshInputState();
void closeJoysticks();
