// The addresses the host shows: numeric order, no repeats, loopback last and only when alone.
#include "platform/local_addresses.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// The first number lands in the top byte, so comparing the packed integers orders addresses
// numerically: ip(10, 0, 0, 2) is 0x0A000002. The casts come before the shifts because 192 << 24
// would overflow a signed int.
constexpr std::uint32_t ip(int a, int b, int c, int d) {
    return (std::uint32_t(a) << 24) | (std::uint32_t(b) << 16) | (std::uint32_t(c) << 8) | std::uint32_t(d);
}

TEST(LocalAddresses, SortedWithoutRepeatsAndLoopbackLast) {
    EXPECT_EQ(sortAddresses({ip(127, 0, 0, 1), ip(192, 168, 1, 20), ip(10, 0, 0, 2), ip(192, 168, 1, 3),
                             ip(192, 168, 1, 20), ip(127, 0, 1, 1)}),
              (std::vector<std::uint32_t>{ip(10, 0, 0, 2), ip(192, 168, 1, 3), ip(192, 168, 1, 20),
                                          ip(127, 0, 0, 1), ip(127, 0, 1, 1)}));
}

TEST(LocalAddresses, LoopbackIsShownOnlyWhenNothingElseIs) {
    const std::vector<std::string> withLan =
        shownAddresses({ip(127, 0, 0, 1), ip(192, 168, 1, 20), ip(10, 0, 0, 2)});
    EXPECT_EQ(withLan, (std::vector<std::string>{"10.0.0.2", "192.168.1.20"}));
    EXPECT_EQ(shownAddresses({ip(127, 0, 0, 1), ip(127, 0, 0, 1)}), std::vector<std::string>{"127.0.0.1"});
    EXPECT_TRUE(shownAddresses({}).empty());
    EXPECT_EQ(shownAddresses({ip(255, 255, 255, 255), ip(0, 0, 0, 0)}),
              (std::vector<std::string>{"0.0.0.0", "255.255.255.255"}));
}

TEST(LocalAddresses, ThisMachineListsAtLeastItsLoopback) {
    const std::vector<std::string> shown = localAddresses();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(shown.empty());
    for (const std::string& address : shown) EXPECT_EQ(std::count(address.begin(), address.end(), '.'), 3);
}

}  // namespace
