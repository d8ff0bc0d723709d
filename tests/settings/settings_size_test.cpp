// Large settings files: many distinct keys keep their order and each its value, and a file over
// the size limit is read up to it and then counts as not fully loaded (kept as .bak at the save).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"

namespace {

constexpr std::size_t LIMIT = std::size_t{4} << 20;  // the documented limit: 4 MiB

TEST(SettingsStoreIndexTest, ManyKeysKeepTheirOrderAndTheirValues) {
    SettingsStore store;
    constexpr int KEYS = 20000;
    for (int i = 0; i < KEYS; ++i) store.setInt("S", "key" + std::to_string(i), i);
    for (int i = 0; i < KEYS; i += 7) store.setInt("S", "key" + std::to_string(i), -i);  // replaced in place
    store.setInt("T", "key1", 5);  // the same key in another section is another entry
    const auto& entries = store.sections().at("S").entries;
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(KEYS));
    for (int i = 0; i < KEYS; ++i) {
        ASSERT_EQ(entries[i].first, "key" + std::to_string(i));
        ASSERT_EQ(store.getInt("S", "key" + std::to_string(i), 1), i % 7 == 0 ? -i : i);
    }
    EXPECT_EQ(store.getInt("T", "key1", 0), 5);
    EXPECT_FALSE(store.hasKey("S", "key" + std::to_string(KEYS)));
    SettingsStore copy = store;  // a copied store finds its own entries
    copy.setInt("S", "key3", 33);
    EXPECT_EQ(copy.getInt("S", "key3", 0), 33);
    EXPECT_EQ(store.getInt("S", "key3", 0), 3);
    EXPECT_EQ(copy.sections().at("S").entries.size(), static_cast<std::size_t>(KEYS));
}

// "[S]\n" and then lines "kNNNNNNN=x...\n" up to exactly `size` bytes.
std::string fileOfSize(std::size_t size) {
    std::string text = "[S]\n";
    for (int i = 0; text.size() < size; ++i) {
        std::string line = "k" + std::to_string(10000000 + i) + "=";
        const std::size_t room = size - text.size();
        if (room < line.size() + 1 + 40)
            line += std::string(room - line.size() - 1, 'x');  // the last line fills up
        else
            line += std::string(30, 'v');
        text += line + "\n";
    }
    return text;
}

using SettingsSizeTest = PhysFsTest;

TEST_F(SettingsSizeTest, AFileAtTheLimitLoadsAndALargerOneIsReadUpToIt) {
    const struct {
        std::size_t size;
        bool whole;
    } cases[] = {{LIMIT - 1, true}, {LIMIT, true}, {LIMIT + 1, false}, {LIMIT + 5000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string text = fileOfSize(c.size);
        ASSERT_EQ(text.size(), c.size);
        save().write("app_config.cfg", text);
        StdoutCapture capture;
        EXPECT_EQ(loadSettingsFile("app_config.cfg"), c.whole);
        const std::string output = capture.take();
        const std::size_t lines = gSettings.sections().at("S").entries.size();
        if (c.whole) {
            EXPECT_EQ(output, "");
            EXPECT_EQ(lines + 1, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
        } else {
            EXPECT_EQ(
                output,
                "[ERROR] : Config file app_config.cfg not parsed until end. Larger than 4194304 bytes.\n");
            // Every whole line within the limit is loaded, the line across it is not.
            const std::size_t within = text.rfind('\n', LIMIT - 1) + 1;
            EXPECT_EQ(lines + 1,
                      static_cast<std::size_t>(std::count(text.begin(), text.begin() + within, '\n')));
        }
    }
    // The last one was cut: the file is kept whole before it is first replaced.
    StdoutCapture capture;
    EXPECT_TRUE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(
        capture.take(),
        "[WARN] : Config file app_config.cfg was not fully loaded. Kept a copy as app_config.cfg.bak\n");
    EXPECT_EQ(save().read("app_config.cfg.bak"), fileOfSize(LIMIT + 5000));
}

}  // namespace
