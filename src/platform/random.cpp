// The portable linear congruential generator: 32-bit state, 15 bits out per draw.
#include "platform/random.h"

namespace {
RandomState gFirstState;              // the state until someone keeps it
RandomState* gRandom = &gFirstState;  // where the state is kept
}  // namespace

void seedRandom(std::uint32_t seed) { gRandom->value = seed; }

int randomInt() {
    // Unsigned arithmetic wraps modulo 2^32 by definition; the high bits are the better ones.
    gRandom->value = gRandom->value * 1103515245u + 12345u;
    return static_cast<int>((gRandom->value / 65536u) % 32768u);
}

double rand01() { return randomInt() / 32767.0; }

double randRange(double a, double b) { return a + rand01() * (b - a); }

RandomState randomState() { return *gRandom; }

void setRandomState(RandomState state) { *gRandom = state; }

bool keepRandomStateIn(RandomState& storage) {
    storage = *gRandom;
    gRandom = &storage;
    return true;
}
