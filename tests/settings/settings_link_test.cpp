// A settings file in the save folder that is a symbolic link: read through the link, written back
// through it (the link stays a link, its file is replaced in its own folder), and a link to
// nothing named in the warning.
#include <gtest/gtest.h>
#include <physfs.h>

#include <filesystem>
#include <string>

#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string GOOD = "[Highscore]\nHS_Name0=ANNA\nHS_Score0=9000\n";
const std::string WRITTEN = "[Highscore]\n\nHS_Name0=ANNA\nHS_Score0=9000\n\n\n";

class SettingsLinkTest : public PhysFsTest {
protected:
    // The store is global, so it is emptied here to keep the values out of tests that run later.
    void TearDown() override {
        gSettings.clearSettings();
        PhysFsTest::TearDown();
    }
    fs::path link() { return save().path() / "app_config.cfg"; }
    // No temporary file is left in either folder.
    void expectNoStrayFiles() {
        // Both folders are searched because a temporary file could be left beside the link or
        // beside its target. The dotfiles folder must exist, or the iterator throws.
        for (const fs::path& folder : {save().path(), elsewhere_.path() / "dotfiles"}) {
            for (const auto& entry : fs::directory_iterator(folder))
                EXPECT_NE(entry.path().extension(), ".tmp");
        }
    }
    TempDir elsewhere_;
};

TEST_F(SettingsLinkTest, ALinkedFileIsReadAndWrittenThroughItsLink) {
    elsewhere_.write("dotfiles/senvaro.cfg", GOOD);
    const fs::path file = elsewhere_.path() / "dotfiles" / "senvaro.cfg";
    const struct {
        const char* name;
        fs::path linkText;       // what the link in the save folder holds
        bool throughSecondLink;  // the link points to another link, which points to the file
    } cases[] = {
        {"absolute", file, false},
        {"relative", fs::relative(file, save().path()), false},
        {"chain", elsewhere_.path() / "dotfiles" / "second", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        elsewhere_.write("dotfiles/senvaro.cfg", GOOD);
        fs::remove(link());
        fs::remove(elsewhere_.path() / "dotfiles" / "second");
        if (c.throughSecondLink) fs::create_symlink(file, elsewhere_.path() / "dotfiles" / "second");
        fs::create_symlink(c.linkText, link());

        StdoutCapture capture;
        EXPECT_TRUE(loadSettingsFile("app_config.cfg"));
        EXPECT_EQ(capture.take(), "");
        EXPECT_EQ(gSettings.getString("Highscore", "HS_Name0", ""), "ANNA");

        gSettings.setInt("Window", "Width", 800);
        EXPECT_TRUE(saveSettingsFile("app_config.cfg"));
        ASSERT_TRUE(fs::is_symlink(link()));
        EXPECT_EQ(fs::read_symlink(link()), c.linkText);
        EXPECT_EQ(elsewhere_.read("dotfiles/senvaro.cfg"), WRITTEN + "[Window]\n\nWidth=800\n\n\n");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        expectNoStrayFiles();
        EXPECT_FALSE(save().exists("app_config.cfg.bak"));
    }
}

TEST_F(SettingsLinkTest, ALinkedFileThatIsRejectedIsKeptBesideTheLink) {
    const std::string bad = GOOD + "bad line\n";
    elsewhere_.write("dotfiles/senvaro.cfg", bad);
    fs::create_symlink(elsewhere_.path() / "dotfiles" / "senvaro.cfg", link());
    StdoutCapture rejected;
    EXPECT_FALSE(loadSettingsFile("app_config.cfg"));
    EXPECT_NE(rejected.take().find(">>> bad line <<<"), std::string::npos);
    StdoutCapture capture;
    EXPECT_TRUE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(
        capture.take(),
        "[WARN] : Config file app_config.cfg was not fully loaded. Kept a copy as app_config.cfg.bak\n");
    EXPECT_EQ(save().read("app_config.cfg.bak"), bad);
    EXPECT_TRUE(fs::is_symlink(link()));
    EXPECT_EQ(elsewhere_.read("dotfiles/senvaro.cfg"), "");
}

TEST_F(SettingsLinkTest, ALinkToNothingIsNamedAndTheWriterCreatesItsFile) {
    fs::create_directories(elsewhere_.path() / "dotfiles");
    const fs::path file = elsewhere_.path() / "dotfiles" / "senvaro.cfg";
    fs::create_symlink(file, link());
    archive().write("app_config.cfg", "[S]\nfrom=archive\n");  // the link hides the shipped default
    StdoutCapture capture;
    EXPECT_FALSE(loadSettingsFile("app_config.cfg"));
    EXPECT_EQ(capture.take(),
              "[WARN] : Could not open config file app_config.cfg. File not found: it is a link to " +
                  file.string() + ", which points nowhere.\n");
    EXPECT_TRUE(gSettings.sections().empty());

    gSettings.setInt("Window", "Width", 800);
    EXPECT_TRUE(saveSettingsFile("app_config.cfg"));
    EXPECT_TRUE(fs::is_symlink(link()));
    EXPECT_EQ(elsewhere_.read("dotfiles/senvaro.cfg"), "[Window]\n\nWidth=800\n\n\n");
    EXPECT_TRUE(loadSettingsFile("app_config.cfg"));
    EXPECT_EQ(gSettings.getInt("Window", "Width", 0), 800);
}

TEST_F(SettingsLinkTest, ALoopOfLinksIsNeitherReadNorReplaced) {
    fs::create_symlink(save().path() / "other", link());
    fs::create_symlink(link(), save().path() / "other");
    StdoutCapture capture;
    EXPECT_FALSE(loadSettingsFile("app_config.cfg"));
    EXPECT_NE(capture.take().find("File not found: it is a link to "), std::string::npos);
    gSettings.setInt("Window", "Width", 800);
    StdoutCapture writing;
    EXPECT_FALSE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(writing.take(), "[ERROR] : Could not write config file app_config.cfg.\n");
    EXPECT_TRUE(fs::is_symlink(link()));
    EXPECT_TRUE(fs::is_symlink(save().path() / "other"));
}

}  // namespace
