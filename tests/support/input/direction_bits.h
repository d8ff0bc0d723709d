// The bit a direction sets in a player's input mask, for the expected masks of the input tests.
#pragma once

#include "input/input.h"

constexpr int bit(InputDirection d) { return 1 << d; }
