// The nine inputs of each player as the fighters read them: one place that a match recording
// watches and a playback answers from, above the keys, pads and their bindings.
#pragma once

#include <cstdint>

#include "input/input.h"

// The nine inputs of one player as bits: bit d is InputDirection d.
using InputMask = std::uint16_t;
// Every bit an InputMask may hold.
constexpr InputMask INPUT_MASK_ALL = (1u << INPUT_COUNT) - 1;

// Input d of player p (0 or 1) for the fighters: the devices' answer (isInputPressed), or the
// playback's while one is set. An input read as pressed is noted for takeReadInputs.
[[nodiscard]] bool playerInput(InputDirection d, int p);
// The inputs of player p that were read as pressed since the last call; clears them.
[[nodiscard]] InputMask takeReadInputs(int p);
// From now on every read answers from these masks instead of the devices.
void setPlaybackInputs(InputMask first, InputMask second);
// Back to the devices.
void clearPlaybackInputs();
