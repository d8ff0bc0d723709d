// The game's one random-number generator: the same 15-bit sequence on every C library, with
// a state small enough for a recording or a network peer to carry and restore.
#pragma once

#include "platform/field_list.h"

#include <cstdint>

// Largest value randomInt() gives; the game's formulas are written for 0..32767.
constexpr int RANDOM_INT_MAX = 32767;

// The whole generator state: restoring it continues the sequence exactly where it was taken.
struct RandomState {
    std::uint32_t value = 1;

    bool operator==(const RandomState& other) const { return value == other.value; }
    bool operator!=(const RandomState& other) const { return value != other.value; }
};
#define RANDOM_STATE_FIELDS(X) X(RandomState, value, Live)
FIELD_LIST(RandomState, RANDOM_STATE_FIELDS)

// Restarts the sequence from a seed (a fresh program runs as if seeded with 1).
void seedRandom(std::uint32_t seed);
// The next value, 0..RANDOM_INT_MAX: one draw.
[[nodiscard]] int randomInt();
// randomInt() / 32767.0, 0..1 inclusive: one draw.
[[nodiscard]] double rand01();
// a + rand01() * (b - a): one draw.
[[nodiscard]] double randRange(double a, double b);

// The generator's state now, and setting it back.
[[nodiscard]] RandomState randomState();
void setRandomState(RandomState state);
// Makes the generator draw from (and keep its state in) the given storage from now on, carrying
// the state over: the match world holds it, so a copy of the world holds the sequence too. True.
bool keepRandomStateIn(RandomState& storage);
