// The tuning table of the computer opponent and the random helpers.
#include "fighters/ai_tuning.h"

#include <cstdlib>

namespace {
// clang-format off
const AiTuning kTuning[8] = {
    {0.75, 2.5,  1.05, 2.5,  1.1, 2.0, 7, 12, 2.25, 5.0, 0.8, 0.95, 0.95, 0.5,  0.4,  0.4},
    {0.7,  2.25, 1.0,  2.25, 1.0, 1.6, 6, 11, 2.0,  4.5, 0.7, 0.85, 0.85, 0.45, 0.35, 0.35},
    {0.65, 2.0,  0.95, 2.0,  0.9, 1.4, 6, 10, 1.75, 4.0, 0.6, 0.75, 0.75, 0.35, 0.3,  0.3},
    {0.6,  1.75, 0.9,  1.75, 0.8, 1.2, 5, 9,  1.5,  3.5, 0.5, 0.65, 0.65, 0.3,  0.25, 0.25},
    {0.55, 1.5,  0.85, 1.5,  0.7, 1.0, 5, 8,  1.25, 3.0, 0.4, 0.55, 0.55, 0.25, 0.2,  0.2},
    {0.5,  1.25, 0.8,  1.25, 0.6, 0.8, 4, 7,  1.0,  2.5, 0.3, 0.45, 0.45, 0.2,  0.15, 0.15},
    {0.45, 1.0,  0.75, 1.0,  0.5, 0.7, 3, 6,  0.75, 2.0, 0.2, 0.35, 0.35, 0.15, 0.1,  0.1},
    {0.4,  0.75, 0.7,  0.75, 0.4, 0.6, 2, 5,  0.5,  1.5, 0.1, 0.25, 0.25, 0.1,  0.05, 0.05},
};
// clang-format on
}  // namespace

const AiTuning& aiTuningForBelt(int belt) {
    if (belt < 0) belt = 0;
    if (belt > 7) belt = 7;
    return kTuning[belt];
}

// The C library here draws up to RAND_MAX (far above 32767); the low 15 bits keep the result in 0..1.
double rand01() { return (std::rand() % 32768) / 32767.0; }

double randRange(double a, double b) { return a + rand01() * (b - a); }
