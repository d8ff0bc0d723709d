// Belt names in both languages.
#include <gtest/gtest.h>

#include "text/words.h"

namespace {

TEST(BeltNames, BothLanguagesAndOutOfRange) {
    const char* german[8] = {"WEISS", "GELB", "ORANGE", "GR\xDCN", "BLAU", "VIOLETT", "BRAUN", "SCHWARZ"};
    const char* english[8] = {"WHITE", "YELLOW", "ORANGE", "GREEN", "BLUE", "PURPLE", "BROWN", "BLACK"};
    for (int belt = 0; belt < 8; ++belt) {
        EXPECT_EQ(beltName(belt, "ger"), german[belt]);
        EXPECT_EQ(beltName(belt, "eng"), english[belt]);
        // Only exactly "ger" is German.
        EXPECT_EQ(beltName(belt, "GER"), english[belt]);
        EXPECT_EQ(beltName(belt, ""), english[belt]);
    }
    EXPECT_EQ(beltName(3, "ger").size(), 4u);  // one Latin-1 byte for the umlaut
    for (int belt : {-1, 8, 1000, -2147483647 - 1}) {
        EXPECT_EQ(beltName(belt, "ger"), "ERROR");
        EXPECT_EQ(beltName(belt, "eng"), "ERROR");
    }
}

}  // namespace
