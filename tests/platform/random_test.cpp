// The game's generator: its range, its repeatability from a seed, and a saved state resuming it.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<int> draws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(randomInt());
    return out;
}

}  // namespace

TEST(Random, DrawsStayIn15BitsAndReachBothEnds) {
    seedRandom(1);
    int low = RANDOM_INT_MAX, high = 0;
    for (int i = 0; i < 200000; ++i) {
        const int v = randomInt();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, RANDOM_INT_MAX);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, RANDOM_INT_MAX);
    // The derived draws keep to their ranges as well.
    for (int i = 0; i < 1000; ++i) {
        const double u = rand01(), r = randRange(2.0, 3.5);
        ASSERT_TRUE(u >= 0.0 && u <= 1.0) << u;
        ASSERT_TRUE(r >= 2.0 && r <= 3.5) << r;
    }
}

TEST(Random, TheSameSeedGivesTheSameSequenceOnEveryLibrary) {
    seedRandom(1);
    // The portable generator's first values from seed 1: fixed, whatever C library runs it.
    EXPECT_EQ(draws(5), (std::vector<int>{16838, 5758, 10113, 17515, 31051}));
    seedRandom(12345);
    const std::vector<int> first = draws(100);
    seedRandom(12346);
    EXPECT_NE(draws(100), first);
    seedRandom(12345);
    EXPECT_EQ(draws(100), first);
}

TEST(Random, ARestoredStateContinuesWhereItWasTaken) {
    seedRandom(77);
    (void)draws(37);
    const RandomState saved = randomState();
    const std::vector<int> after = draws(50);
    const double u = rand01();

    seedRandom(5);  // something else draws in between
    (void)draws(9);
    EXPECT_NE(randomState(), saved);

    setRandomState(saved);
    EXPECT_EQ(randomState(), saved);
    EXPECT_EQ(draws(50), after);
    EXPECT_EQ(rand01(), u);
}
