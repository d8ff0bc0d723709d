// Network/InputDelay: what each stored value gives, and that reading it leaves the file alone.
#include <gtest/gtest.h>

#include <string>

#include "settings/game_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"

namespace {

// Puts text under Network/InputDelay in the global settings store, reads it back as a number of
// steps and checks both the number and what was printed. Further tests check that writing clamps
// to 0 to 4 and that reading the default adds nothing to a saved file. The store is shared by all
// of them, so each test first clears it or loads a file into it.
struct DelayCase {
    const char* name;
    const char* stored;  // null: no key
    int steps;
    bool warns;
};

class InputDelaySettingTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(InputDelaySettingTest, ReadsTheStepsOrWarnsAndGivesTheDefault) {
    const DelayCase& c = GetParam();
    gSettings.clearSettings();
    // A missing key and an empty value are different cases: the first gives 2 silently, the second
    // gives 2 with a warning.
    if (c.stored) gSettings.setString("Network", "InputDelay", c.stored);
    StdoutCapture capture;
    EXPECT_EQ(inputDelaySetting(), c.steps);
    const std::string printed = capture.take();
    if (c.warns) {
        // A row that warns needs a stored text, since a null pointer must not be added to a
        // string.
        EXPECT_EQ(printed, std::string("[WARN] : Setting Network/InputDelay=") + c.stored +
                               " is not a number from 0 to 4. Using 2.\n");
    } else {
        EXPECT_EQ(printed, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, InputDelaySettingTest,
    ::testing::Values(DelayCase{"Absent", nullptr, 2, false}, DelayCase{"Zero", "0", 0, false},
                      DelayCase{"Four", "4", 4, false}, DelayCase{"Five", "5", 2, true},
                      DelayCase{"Negative", "-1", 2, true}, DelayCase{"Huge", "99999999999", 2, true},
                      DelayCase{"Junk", "fast", 2, true}, DelayCase{"Empty", "", 2, true},
                      // Only a whole number counts, not its first digits.
                      DelayCase{"Exponent", "1e99", 2, true}, DelayCase{"Hexadecimal", "0x3", 2, true},
                      DelayCase{"Fraction", "2.5", 2, true}, DelayCase{"TrailingWord", "3steps", 2, true},
                      DelayCase{"Signed", "+3", 3, false}, DelayCase{"LeadingZero", "04", 4, false}),
    [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

TEST(InputDelaySetting, WritesAreClamped) {
    gSettings.clearSettings();
    setInputDelaySetting(9);
    EXPECT_EQ(gSettings.getString("Network", "InputDelay", ""), "4");
    setInputDelaySetting(-3);
    EXPECT_EQ(gSettings.getString("Network", "InputDelay", ""), "0");
    EXPECT_EQ(inputDelaySetting(), 0);
}

using InputDelayFileTest = PhysFsTest;

// The text is already in the writer's layout, so a key added by the read would be the only
// difference after saving.
TEST_F(InputDelayFileTest, ReadingTheDefaultKeepsAFileWithoutTheKeyAsItWas) {
    const std::string file = "[Window]\n\nFullscreen=0\n\n\n";
    save().write("app_config.cfg", file);
    ASSERT_TRUE(loadSettingsFile("app_config.cfg"));
    EXPECT_EQ(inputDelaySetting(), 2);
    ASSERT_TRUE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(save().read("app_config.cfg"), file);
}

}  // namespace
