// The settings file: the reader's accepted and rejected lines, the writer's bytes, safe replacement.
#include <gtest/gtest.h>
#include <physfs.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"

namespace {

// The store as one line of text: "[section]key=value;..." in the store's order.
std::string dump(const SettingsStore& store) {
    std::string text;
    // A section without entries still shows as its bracketed name, so it can be told from a
    // section that is not there. Nothing is escaped.
    for (const auto& section : store.sections()) {
        text += "[" + section.first + "]";
        for (const auto& entry : section.second.entries) text += entry.first + "=" + entry.second + ";";
    }
    return text;
}

const std::string SECTION_ERROR =
    "[ERROR] : Could not parse config file app_config.cfg. Invalid syntax parsing section. >>> ";
const std::string ENTRY_ERROR =
    "[ERROR] : Could not parse config file app_config.cfg. Invalid syntax parsing entry key value pair. >>> ";
const std::string IO_ERROR = "[ERROR] : Config file app_config.cfg not parsed until end. IO Error.\n";

// One file to read and everything expected of it. The texts are std::string because some contents
// hold NUL bytes.
struct ReadCase {
    const char* name;
    std::string content;
    bool result;
    std::string output;  // everything printed
    std::string store;   // dump() of the store afterwards
};

// Adds WithParamInterface to the file system fixture; TestWithParam would bring in a second
// ::testing::Test base.
class ReadSettingsTest : public PhysFsTest, public ::testing::WithParamInterface<ReadCase> {};

// Writes the row's content as the settings file, loads it over a store that already holds a value,
// and compares the printed text, the result and the whole store.
TEST_P(ReadSettingsTest, LoadsOrRejects) {
    const ReadCase& c = GetParam();
    save().write("app_config.cfg", c.content);
    gSettings.setInt("Stale", "value", 1);  // whatever was there before is gone
    StdoutCapture capture;
    const bool result = loadSettingsFile("app_config.cfg");
    EXPECT_EQ(capture.take(), c.output);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dump(gSettings), c.store);
}

const std::string LONG_LINE = "k=" + std::string(1998, 'x');

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadSettingsTest,
    ::testing::Values(
        ReadCase{"Empty", "", true, "", ""},
        ReadCase{"Window", "[Window]\nFullscreen=0\nWidth=1280\n", true, "",
                 "[Window]Fullscreen=0;Width=1280;"},
        ReadCase{"SpacesAreKept", "[Window]\nWidth = 1024\n", true, "", "[Window]Width = 1024;"},
        ReadCase{"FurtherEqualsBelongToValue", "[S]\nk=a=b\n", true, "", "[S]k=a=b;"},
        ReadCase{"TextAfterHeaderIgnored", "[Window] more text ]\nA=1\n", true, "", "[Window]A=1;"},
        ReadCase{"NameKeptVerbatim", "[ Odd [name ]\nA=1\n", true, "", "[ Odd [name ]A=1;"},
        ReadCase{"EmptyKeyAndValue", "[S]\n=v\nk=\n", true, "", "[S]=v;k=;"},
        ReadCase{"BlankLines", "\n  \t\n[S]\n \n\tA=1\n\n", true, "", "[S]\tA=1;"},
        ReadCase{"CrLf", "[Window]\r\nA=1\r\n\r\nB=2\r\n", true, "", "[Window]A=1;B=2;"},
        ReadCase{"LastLineWithoutBreak", "[S]\nA=1", true, "", "[S]A=1;"},
        ReadCase{"BeforeFirstHeader", "top=1\n[S]\nA=2\n", true, "", "[]top=1;[S]A=2;"},
        ReadCase{"EmptyBrackets", "[]\nA=1\n", true, "", "[]A=1;"},
        ReadCase{"HeaderOnly", "[Empty]\n", true, "", "[Empty]"},
        ReadCase{"RepeatedHeaderAndKey", "[S]\nA=1\nB=2\n[T]\nC=3\n[S]\nA=9\n", true, "",
                 "[S]A=9;B=2;[T]C=3;"},
        ReadCase{"HashWithEquals", "[S]\n#A=1\n", true, "", "[S]#A=1;"},
        ReadCase{"NulEndsTheLine", std::string("[S]\nA=1\0junk\nB=2\n", 17), true, "", "[S]A=1;B=2;"},
        ReadCase{"CrEndsTheLine", "[S]\nA=1\rjunk\n", true, "", "[S]A=1;"},
        ReadCase{"MissingBracket", "[S]\nA=1\n[Window\nB=2\n", false, SECTION_ERROR + "[Window <<<\n", ""},
        ReadCase{"BracketAfterCr", "[Win\r]\n", false, SECTION_ERROR + "[Win\r] <<<\n", ""},
        ReadCase{"IndentedHeader", " [Window]\n", false, ENTRY_ERROR + " [Window] <<<\n", ""},
        ReadCase{"Comment", "[S]\nA=1\n# a comment\n", false, ENTRY_ERROR + "# a comment <<<\n", ""},
        ReadCase{"Semicolon", "; note\n", false, ENTRY_ERROR + "; note <<<\n", ""},
        ReadCase{"BinaryBytes", "[S]\n\x01\x02\xff\xfe\n", false, ENTRY_ERROR + "\x01\x02\xff\xfe <<<\n", ""},
        ReadCase{"NulBeforeEquals", std::string("[S]\nab\0=c\n", 10), false, ENTRY_ERROR + "ab <<<\n", ""},
        // The first 1023 characters of a longer line are read as a line; then reading stops.
        ReadCase{"LongLine", "[S]\nA=1\n" + LONG_LINE + "\nB=2\n", false, IO_ERROR + IO_ERROR,
                 "[S]A=1;k=" + std::string(1021, 'x') + ";"},
        ReadCase{"LongLineWithoutEquals", "[S]\n" + std::string(2000, 'y') + "\n", false,
                 ENTRY_ERROR + std::string(1023, 'y') + " <<<\n", ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

using SettingsFileTest = PhysFsTest;

TEST_F(SettingsFileTest, MissingFileLeavesEmptyStoreAndNamesThePathAsWritten) {
    gSettings.setInt("Stale", "value", 1);
    StdoutCapture capture;
    EXPECT_FALSE(loadSettingsFile("App_Config.CFG"));
    EXPECT_EQ(capture.take(), "[WARN] : Could not open config file App_Config.CFG. File not found.\n");
    EXPECT_TRUE(gSettings.sections().empty());
}

// The same name exists in several folders with different values, so the value read tells which one
// won: the archive comes before the base folder, and the save folder before both. The save file is
// written only after the first load, so that the order of the other two can be seen first.
TEST_F(SettingsFileTest, LookupIsLoweredAndSaveDirectoryHidesTheOthers) {
    archive().write("app_config.cfg", "[S]\nfrom=archive\n");
    base().write("app_config.cfg", "[S]\nfrom=base\n");
    EXPECT_TRUE(loadSettingsFile("APP_config.cfg"));
    EXPECT_EQ(gSettings.getString("S", "from", ""), "archive");
    save().write("app_config.cfg", "[S]\nfrom=save\n");
    EXPECT_TRUE(loadSettingsFile("app_config.cfg"));
    EXPECT_EQ(gSettings.getString("S", "from", ""), "save");
}

// Entries without a section come first, with no header and a blank line after each. Named sections
// follow in alphabetical order, whatever order they were created in: Window was made first and is
// written last. Within a section, entries keep the order in which they were set, so Soundvolume
// stays ahead of Musicvolume. Two blank lines close each section.
TEST_F(SettingsFileTest, WriterProducesTheFixedLayout) {
    gSettings.clearSettings();
    gSettings.setBool("Window", "Fullscreen", false);
    gSettings.setInt("Window", "Width", 1280);
    gSettings.setInt("Window", "Height", 800);
    gSettings.setBool("Window", "Maximized", true);
    gSettings.setInt("Sound", "Soundvolume", 50);
    gSettings.setInt("Sound", "Musicvolume", 30);
    gSettings.setString("", "loose", "1");
    gSettings.setString("", "other", "a b");
    gSettings.createSection("Empty");
    StdoutCapture capture;
    EXPECT_TRUE(saveSettingsFile("App_Config.cfg"));
    EXPECT_EQ(capture.take(), "");
    EXPECT_EQ(save().read("app_config.cfg"),
              "loose=1\n\nother=a b\n\n\n\n"
              "[Empty]\n\n\n\n"
              "[Sound]\n\nSoundvolume=50\nMusicvolume=30\n\n\n"
              "[Window]\n\nFullscreen=0\nWidth=1280\nHeight=800\nMaximized=1\n\n\n");
    // The temporary file is gone after a good save, and no copy is made when there was no rejected
    // file to keep.
    EXPECT_FALSE(save().exists("app_config.cfg.tmp"));
    EXPECT_FALSE(save().exists("app_config.cfg.bak"));
}

// Covers what a round trip could easily lose: spaces around key and value, an empty value, a
// section without entries, entries without a section, and a byte above 127 that is not valid UTF-8
// by itself. Loading replaces the store, so equal dumps mean that everything came from the file,
// in the same order.
TEST_F(SettingsFileTest, WrittenFileReadsBackToTheSameStore) {
    gSettings.clearSettings();
    gSettings.setString("", "top", "x");
    gSettings.setString("Text", "Language", "ger");
    gSettings.setString("Odd section", " key ", " two words ");
    gSettings.setString("Odd section", "empty", "");
    gSettings.setString("Latin", "HS_Name0", "J\xDCRGEN");
    for (int i = 0; i < 8; ++i) {
        gSettings.setInt("Highscore", "HS_Score" + std::to_string(i), 1000 * (8 - i));
        gSettings.setString("Highscore", "HS_Name" + std::to_string(i), "---");
        gSettings.setInt("Highscore", "HS_Diff" + std::to_string(i), i);
    }
    gSettings.createSection("Empty");
    const std::string before = dump(gSettings);
    ASSERT_TRUE(saveSettingsFile("app_config.cfg"));
    ASSERT_TRUE(loadSettingsFile("app_config.cfg"));
    EXPECT_EQ(dump(gSettings), before);
}

TEST_F(SettingsFileTest, FailedOpenLeavesTheOldFile) {
    save().write("app_config.cfg", "[S]\nold=1\n");
    std::filesystem::create_directory(save().path() / "app_config.cfg.tmp");  // cannot be opened as a file
    gSettings.clearSettings();
    gSettings.setInt("S", "new", 2);
    StdoutCapture capture;
    EXPECT_FALSE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(capture.take(), "[ERROR] : Could not write config file app_config.cfg.\n");
    EXPECT_EQ(save().read("app_config.cfg"), "[S]\nold=1\n");
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFile) {
    // Every write to /dev/full fails for want of space (here at the flush of the buffered text).
    // PhysicsFS cannot close such a handle either and keeps it, so the run happens in a child process.
    save().write("app_config.cfg", "[S]\nold=1\n");
    std::filesystem::create_symlink("/dev/full", save().path() / "app_config.cfg.tmp");
    EXPECT_EXIT(
        {
            PHYSFS_permitSymbolicLinks(1);
            gSettings.clearSettings();
            gSettings.setInt("S", "new", 2);
            StdoutCapture capture;
            const bool result = saveSettingsFile("app_config.cfg");
            const std::string output = capture.take();
            int faults = 0;
            if (result) faults |= 1;
            if (output != "[ERROR] : Could not write config file app_config.cfg.\n") faults |= 2;
            if (save().read("app_config.cfg") != "[S]\nold=1\n") faults |= 4;
            std::_Exit(faults);
        },
        ::testing::ExitedWithCode(0), "");
}

// The bad last line empties the store, so the next save would wipe out the scores above it. The
// copy has to hold the old bytes exactly, and the warning tells the player where they are.
TEST_F(SettingsFileTest, RejectedFileIsKeptAsBackupBeforeFirstOverwrite) {
    const std::string old = "[Highscore]\nHS_Score0=9000\nHS_Name0=ANNA\nbad line\n";
    save().write("app_config.cfg", old);
    EXPECT_FALSE(loadSettingsFile("app_config.cfg"));
    // The store is empty after the rejection, so this is the only entry the save can write.
    gSettings.setInt("Window", "Width", 800);
    StdoutCapture capture;
    EXPECT_TRUE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(
        capture.take(),
        "[WARN] : Config file app_config.cfg was not fully loaded. Kept a copy as app_config.cfg.bak\n");
    EXPECT_EQ(save().read("app_config.cfg.bak"), old);
    EXPECT_EQ(save().read("app_config.cfg"), "[Window]\n\nWidth=800\n\n\n");

    // Later saves overwrite the file they wrote themselves and leave the copy alone.
    gSettings.setInt("Window", "Width", 900);
    StdoutCapture second;
    EXPECT_TRUE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(second.take(), "");
    EXPECT_EQ(save().read("app_config.cfg.bak"), old);
}

// The line of 3002 characters is cut at 1023, so a save writes a shortened value even though the
// load kept part of the file. That counts as not fully loaded, and the original is copied first.
TEST_F(SettingsFileTest, PartlyReadFileIsKeptToo) {
    const std::string old = "[S]\nA=1\nk=" + std::string(3000, 'z') + "\n";
    save().write("app_config.cfg", old);
    EXPECT_FALSE(loadSettingsFile("app_config.cfg"));
    EXPECT_EQ(gSettings.getInt("S", "A", 0), 1);  // what was read stays loaded
    EXPECT_TRUE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(save().read("app_config.cfg.bak"), old);
}

// Two cases without a copy: the file was read completely, or the rejected file lies outside the
// save folder and the save does not overwrite it.
TEST_F(SettingsFileTest, NoBackupOfAFullyLoadedFileOrOfADefaultElsewhere) {
    save().write("app_config.cfg", "[S]\nA=1\n");
    EXPECT_TRUE(loadSettingsFile("app_config.cfg"));
    EXPECT_TRUE(saveSettingsFile("app_config.cfg"));
    EXPECT_FALSE(save().exists("app_config.cfg.bak"));

    // The save folder's file hides the archive's, so it has to go before the broken default can be
    // read.
    std::filesystem::remove(save().path() / "app_config.cfg");
    archive().write("app_config.cfg", "broken\n");  // a shipped default is not the user's to lose
    EXPECT_FALSE(loadSettingsFile("app_config.cfg"));
    EXPECT_TRUE(saveSettingsFile("app_config.cfg"));
    EXPECT_FALSE(save().exists("app_config.cfg.bak"));
}

TEST_F(SettingsFileTest, NoFileSystemMeansNoWrite) {
    PHYSFS_deinit();
    StdoutCapture capture;
    EXPECT_FALSE(saveSettingsFile("app_config.cfg"));
    EXPECT_EQ(capture.take(), "[ERROR] : Could not write config file app_config.cfg.\n");
}

}  // namespace
