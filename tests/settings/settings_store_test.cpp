// Typed access to the settings store: conversions, fallbacks, order of entries.
#include <gtest/gtest.h>

#include <climits>

#include "settings/settings_store.h"

namespace {

// Writes text or typed values into a fresh SettingsStore and reads them back through the getters,
// to pin down which text converts and which gives the caller's fallback. The two tables run their
// rows through one parameterised test each, under section S and key k. The tests after them cover
// words, absent keys, round trips and the order of entries. No store is shared, so the tests do
// not depend on each other.
struct IntCase {
    const char* value;
    int expected;
};

class GetIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(GetIntTest, ReadsLeadingNumberOrFallsBack) {
    SettingsStore store;
    store.setString("S", "k", GetParam().value);
    // No row holds the text -7, so that result can only be the fallback: "1024px" gives 1024 from
    // its leading digits, while "+-1" gives -7.
    EXPECT_EQ(store.getInt("S", "k", -7), GetParam().expected) << "value \"" << GetParam().value << "\"";
}

// The rows sit on both sides of the int range: 2147483647 is read, and one more gives the fallback
// instead of wrapping or being clamped. Blanks before the sign are skipped, but in "- 1" the blank
// after it leaves no number.
INSTANTIATE_TEST_SUITE_P(Values, GetIntTest,
                         ::testing::Values(IntCase{"768", 768}, IntCase{" 768", 768}, IntCase{"\t\n 12", 12},
                                           IntCase{"-5", -5}, IntCase{"+5", 5}, IntCase{"1024px", 1024},
                                           IntCase{"2147483647", INT_MAX}, IntCase{"-2147483648", INT_MIN},
                                           IntCase{"2147483648", -7}, IntCase{"-2147483649", -7},
                                           IntCase{"12345678901", -7}, IntCase{"99999999999999999999999", -7},
                                           IntCase{"abc", -7}, IntCase{"", -7}, IntCase{"   ", -7},
                                           IntCase{"-", -7}, IntCase{"+-1", -7}, IntCase{"- 1", -7}));

// The fallback belongs to the row because a bool has only two values: "2" is listed with both
// fallbacks and follows each, which shows that it is refused and not read as true.
struct BoolCase {
    const char* value;
    bool fallback;
    bool expected;
};

class GetBoolTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(GetBoolTest, OnlyZeroAndOneAreReadable) {
    SettingsStore store;
    store.setString("S", "k", GetParam().value);
    EXPECT_EQ(store.getBool("S", "k", GetParam().fallback), GetParam().expected)
        << "value \"" << GetParam().value << "\"";
}

// "01", " 1" and "00" show that the text is read as a number and not compared with "0" and "1".
INSTANTIATE_TEST_SUITE_P(Values, GetBoolTest,
                         ::testing::Values(BoolCase{"1", false, true}, BoolCase{"0", true, false},
                                           BoolCase{"01", false, true}, BoolCase{" 1", false, true},
                                           BoolCase{"00", true, false}, BoolCase{"2", false, false},
                                           BoolCase{"2", true, true}, BoolCase{"true", false, false},
                                           BoolCase{"-1", false, false}, BoolCase{"", true, true},
                                           BoolCase{"100000000000000000000001", false, false}));

TEST(SettingsStoreTest, GetStringGivesFirstWordAndFallbackOnlyWhenAbsent) {
    SettingsStore store;
    store.setString("Text", "two", "  first second");
    store.setString("Text", "empty", "");
    store.setString("Text", "blank", " \t ");
    EXPECT_EQ(store.getString("Text", "two", "x"), "first");
    // An entry that is present but empty or blank gives "" here, unlike getInt, where the same
    // text gives the fallback.
    EXPECT_EQ(store.getString("Text", "empty", "x"), "");
    EXPECT_EQ(store.getString("Text", "blank", "x"), "");
    EXPECT_EQ(store.getString("Text", "missing", "eng"), "eng");
    EXPECT_EQ(store.getString("Other", "two", "eng"), "eng");
}

TEST(SettingsStoreTest, AbsentKeysGiveFallbacks) {
    SettingsStore store;
    EXPECT_FALSE(store.hasKey("Window", "Width"));
    EXPECT_EQ(store.getInt("Window", "Width", 1024), 1024);
    EXPECT_TRUE(store.getBool("Window", "Fullscreen", true));
    store.setInt("Window", "Width ", 800);  // a key with a trailing space is another key
    EXPECT_EQ(store.getInt("Window", "Width", 1024), 1024);
    EXPECT_FALSE(store.hasKey("window", "Width "));  // section names are case-sensitive
}

TEST(SettingsStoreTest, SetIntRoundTripsEveryKindOfValue) {
    SettingsStore store;
    // INT_MIN is the hard one, as its magnitude does not fit in an int. The fallback 3 is not in
    // the list, so it cannot pass for a value read back.
    for (int value : {0, 1, -1, 42, -768, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1}) {
        store.setInt("S", "k", value);
        EXPECT_EQ(store.getInt("S", "k", 3), value);
    }
    store.setInt("S", "k", -42);
    EXPECT_EQ(store.getString("S", "k", ""), "-42");
    store.setBool("S", "b", true);
    EXPECT_EQ(store.getString("S", "b", ""), "1");
    store.setBool("S", "b", false);
    EXPECT_EQ(store.getString("S", "b", ""), "0");
}

TEST(SettingsStoreTest, SetCreatesSectionAndKeepsOrderOnReplace) {
    SettingsStore store;
    store.setInt("Window", "Width", 1);
    ASSERT_EQ(store.sections().size(), 1u);
    ASSERT_EQ(store.sections().at("Window").entries.size(), 1u);
    store.setInt("Window", "Height", 2);
    store.setInt("Window", "Maximized", 3);
    store.setInt("Window", "Width", 9);  // replaced in place
    const auto& entries = store.sections().at("Window").entries;
    // The assertion ends the test on a wrong count, before entries[0] to entries[2] are read from
    // a shorter list.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>("Width", "9")));
    EXPECT_EQ(entries[1].first, "Height");
    EXPECT_EQ(entries[2].first, "Maximized");
    store.setString("", "k", "v");  // the unnamed section is an ordinary one
    EXPECT_TRUE(store.hasKey("", "k"));
    // Clearing removes the sections themselves, the unnamed one included, and not just their
    // entries.
    store.clearSettings();
    EXPECT_TRUE(store.sections().empty());
}

}  // namespace
