// The command line parser: each option, their combinations, and every way a line can be wrong.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "senvaro_version.h"

namespace {

struct ParseCase {
    const char* name;
    std::vector<const char*> args;  // after the program's name
    CommandLineAction action;
    std::optional<bool> fullscreen;
    bool skipIntro;
    std::string dataDir;
    std::string language;
};

CommandLine parse(const std::vector<const char*>& args) {
    std::vector<const char*> argv = {"senvaro"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
}

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, GivesTheOptions) {
    const ParseCase& c = GetParam();
    const CommandLine options = parse(c.args);
    EXPECT_EQ(options.action, c.action);
    EXPECT_EQ(options.problem, "");
    EXPECT_EQ(options.fullscreen, c.fullscreen);
    EXPECT_EQ(options.skipIntro, c.skipIntro);
    EXPECT_EQ(options.dataDir, c.dataDir);
    EXPECT_EQ(options.language, c.language);
}

using A = CommandLineAction;
const std::optional<bool> kAsStored;

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseCommandLineTest,
    ::testing::Values(
        ParseCase{"Nothing", {}, A::Run, kAsStored, false, "", ""},
        ParseCase{"Help", {"--help"}, A::Help, kAsStored, false, "", ""},
        ParseCase{"Version", {"--version"}, A::Version, kAsStored, false, "", ""},
        ParseCase{"FirstOfVersionAndHelp", {"--version", "--help"}, A::Version, kAsStored, false, "", ""},
        ParseCase{"Fullscreen", {"--fullscreen"}, A::Run, true, false, "", ""},
        ParseCase{"Windowed", {"--windowed"}, A::Run, false, false, "", ""},
        ParseCase{"LastWindowModeWins", {"--windowed", "--fullscreen"}, A::Run, true, false, "", ""},
        ParseCase{"LastWindowModeWinsBack", {"--fullscreen", "--windowed"}, A::Run, false, false, "", ""},
        ParseCase{"NoIntro", {"--no-intro"}, A::Run, kAsStored, true, "", ""},
        ParseCase{"DataDir", {"--data-dir", "/opt/data"}, A::Run, kAsStored, false, "/opt/data", ""},
        ParseCase{"DataDirEquals", {"--data-dir=/opt/my data"}, A::Run, kAsStored, false, "/opt/my data", ""},
        ParseCase{"DataDirWithEquals", {"--data-dir", "a=b"}, A::Run, kAsStored, false, "a=b", ""},
        ParseCase{"LangEng", {"--lang", "eng"}, A::Run, kAsStored, false, "", "eng"},
        ParseCase{"LangGerEquals", {"--lang=ger"}, A::Run, kAsStored, false, "", "ger"},
        ParseCase{"LastLangWins", {"--lang", "ger", "--lang", "eng"}, A::Run, kAsStored, false, "", "eng"},
        ParseCase{"Everything",
                  {"--windowed", "--no-intro", "--lang", "ger", "--data-dir", "d"},
                  A::Run,
                  false,
                  true,
                  "d",
                  "ger"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

struct RejectedCase {
    const char* name;
    std::vector<const char*> args;
    const char* problem;
};

class RejectedCommandLineTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedCommandLineTest, NamesTheProblem) {
    const RejectedCase& c = GetParam();
    const CommandLine options = parse(c.args);
    EXPECT_EQ(options.action, CommandLineAction::Error);
    EXPECT_EQ(options.problem, c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RejectedCommandLineTest,
    ::testing::Values(
        RejectedCase{"Unknown", {"--bogus"}, "unknown option '--bogus'"},
        RejectedCase{"UnknownWithValue", {"--bogus=1"}, "unknown option '--bogus'"},
        RejectedCase{"ShortOption", {"-h"}, "unknown option '-h'"},
        RejectedCase{"CaseMatters", {"--Help"}, "unknown option '--Help'"},
        RejectedCase{"DoubleDash", {"--"}, "unknown option '--'"},
        RejectedCase{"Argument", {"extra"}, "unexpected argument 'extra'"},
        RejectedCase{"UnknownAfterGoodOnes",
                     {"--windowed", "--lang", "eng", "--fulscreen"},
                     "unknown option '--fulscreen'"},
        RejectedCase{"HelpDoesNotHideAnError", {"--help", "--bogus"}, "unknown option '--bogus'"},
        RejectedCase{"FlagWithValue", {"--no-intro=yes"}, "option '--no-intro' takes no value"},
        RejectedCase{"DataDirMissing", {"--data-dir"}, "option '--data-dir' needs a value (DIR)"},
        RejectedCase{"DataDirEmpty", {"--data-dir="}, "option '--data-dir' needs a value (DIR)"},
        RejectedCase{
            "DataDirThenOption", {"--data-dir", "--no-intro"}, "option '--data-dir' needs a value (DIR)"},
        RejectedCase{"LangMissing", {"--lang"}, "option '--lang' needs a value (eng|ger)"},
        RejectedCase{"LangBad", {"--lang", "fr"}, "bad value 'fr' for --lang: use eng or ger"},
        RejectedCase{"LangUpperCase", {"--lang=GER"}, "bad value 'GER' for --lang: use eng or ger"},
        RejectedCase{"LangPrefix", {"--lang", "english"}, "bad value 'english' for --lang: use eng or ger"},
        RejectedCase{
            "PlayRecordingMissing", {"--play-recording"}, "option '--play-recording' needs a value (FILE)"}),
    [](const ::testing::TestParamInfo<RejectedCase>& info) { return std::string(info.param.name); });

TEST(ParseCommandLine, PlayRecordingTakesItsFileBesideOtherOptions) {
    EXPECT_EQ(parse({}).playRecording, "");
    EXPECT_EQ(parse({"--play-recording", "a b.recording"}).playRecording, "a b.recording");
    const CommandLine options = parse({"--windowed", "--play-recording=x.recording"});
    EXPECT_EQ(options.action, CommandLineAction::Run);
    EXPECT_EQ(options.playRecording, "x.recording");
    EXPECT_EQ(options.fullscreen, false);
}

TEST(ParseCommandLine, NoArgumentsAtAll) {
    EXPECT_EQ(parseCommandLine(0, nullptr).action, CommandLineAction::Run);
    const char* argv[] = {"senvaro", nullptr};
    EXPECT_EQ(parseCommandLine(1, argv).action, CommandLineAction::Run);
}

TEST(CommandLineTexts, UsageNamesEveryOptionAndVersionTheProject) {
    const std::string usage = usageText();
    EXPECT_EQ(usage.rfind("Usage: senvaro [OPTION]...\n", 0), 0u) << usage;
    for (const char* option :
         {"--help", "--version", "--windowed", "--fullscreen", "--no-intro", "--data-dir DIR",
          "--lang eng|ger", "SENVARO_DATA_DIR", "--play-recording FILE"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(versionText(), std::string("Senvaro ") + SENVARO_VERSION + "\n");
}

}  // namespace
