// The command line parser: each option, their combinations, and every way a line can be wrong.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "senvaro_version.h"
#include "settings/game_settings.h"
#include "settings/settings_store.h"

namespace {

// One row of the accepted command lines. The rows fill these members by position, so a member
// added or moved here shifts the values in each row of the table below. The members hold what the
// parser should report, not what was typed.
struct ParseCase {
    const char* name;
    std::vector<const char*> args;  // after the program's name
    CommandLineAction action;
    // Three states: true for --fullscreen, false for --windowed, empty when neither was given. An
    // empty optional is not equal to one holding false, so the comparison tells "windowed" from
    // "not mentioned".
    std::optional<bool> fullscreen;
    bool skipIntro;
    // Empty when the option was not given; the same goes for the language.
    std::string dataDir;
    std::string language;
};

// Builds the argument array in the form main receives it: program name first, a null pointer last,
// and a count that leaves out that null. For {"--lang", "eng"} the vector holds four pointers and
// the count passed is 3. The array lives only until this function returns.
CommandLine parse(const std::vector<const char*>& args) {
    std::vector<const char*> argv = {"senvaro"};
    argv.insert(argv.end(), args.begin(), args.end());
    // Has to be the last push, because the count below is taken as the size less this one entry.
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
}

// Adds nothing to the base, but gives this table a suite of its own: GoogleTest ties a table of
// parameters to the fixture's name, so rows of another type need another fixture.
class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

// Runs once for each row. The problem text must be empty for Help and Version too, so these count
// as ordinary results and not as errors. The checks are EXPECT, so one run shows each member that
// differs.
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
// Spelled out as a typed constant so a row reads clearly where no window option is given. It is
// the empty optional, not false.
const std::optional<bool> AS_STORED;

// Pairs of rows fix the rules of precedence: the later window mode or language replaces the
// earlier one, while of --version and --help the first decides the action. A value may follow as
// its own argument or after an equals sign; in {"--data-dir", "a=b"} the sign belongs to the value
// and is kept. The last argument turns the row's name into the test's name, so names must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseCommandLineTest,
    ::testing::Values(
        ParseCase{"Nothing", {}, A::Run, AS_STORED, false, "", ""},
        ParseCase{"Help", {"--help"}, A::Help, AS_STORED, false, "", ""},
        ParseCase{"Version", {"--version"}, A::Version, AS_STORED, false, "", ""},
        ParseCase{"FirstOfVersionAndHelp", {"--version", "--help"}, A::Version, AS_STORED, false, "", ""},
        ParseCase{"Fullscreen", {"--fullscreen"}, A::Run, true, false, "", ""},
        ParseCase{"Windowed", {"--windowed"}, A::Run, false, false, "", ""},
        ParseCase{"LastWindowModeWins", {"--windowed", "--fullscreen"}, A::Run, true, false, "", ""},
        ParseCase{"LastWindowModeWinsBack", {"--fullscreen", "--windowed"}, A::Run, false, false, "", ""},
        ParseCase{"NoIntro", {"--no-intro"}, A::Run, AS_STORED, true, "", ""},
        ParseCase{"DataDir", {"--data-dir", "/opt/data"}, A::Run, AS_STORED, false, "/opt/data", ""},
        ParseCase{"DataDirEquals", {"--data-dir=/opt/my data"}, A::Run, AS_STORED, false, "/opt/my data", ""},
        ParseCase{"DataDirWithEquals", {"--data-dir", "a=b"}, A::Run, AS_STORED, false, "a=b", ""},
        ParseCase{"LangEng", {"--lang", "eng"}, A::Run, AS_STORED, false, "", "eng"},
        ParseCase{"LangGerEquals", {"--lang=ger"}, A::Run, AS_STORED, false, "", "ger"},
        ParseCase{"LastLangWins", {"--lang", "ger", "--lang", "eng"}, A::Run, AS_STORED, false, "", "eng"},
        ParseCase{"Everything",
                  {"--windowed", "--no-intro", "--lang", "ger", "--data-dir", "d"},
                  A::Run,
                  false,
                  true,
                  "d",
                  "ger"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// One row of the refused command lines. The problem is the whole message the parser should give,
// including the argument it quotes.
struct RejectedCase {
    const char* name;
    std::vector<const char*> args;
    const char* problem;
};

// Kept apart from the accepted lines because a refused line is checked only for its action and
// message; what the other options hold after an error is left open.
class RejectedCommandLineTest : public ::testing::TestWithParam<RejectedCase> {};

// Compares the message in full, so a change of wording in the parser has to be repeated in each
// row that quotes it.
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
            "PlayRecordingMissing", {"--play-recording"}, "option '--play-recording' needs a value (FILE)"},
        RejectedCase{"HostPortZero",
                     {"--host", "0"},
                     "bad value '0' for --host: the port is a number from 1 to 65535"},
        RejectedCase{"HostPortTooBig",
                     {"--host=65536"},
                     "bad value '65536' for --host: the port is a number from 1 to 65535"},
        RejectedCase{"HostPortLong",
                     {"--host", "0000080"},
                     "bad value '0000080' for --host: the port is a number from 1 to 65535"},
        RejectedCase{"HostPortSigned",
                     {"--host", "+80"},
                     "bad value '+80' for --host: the port is a number from 1 to 65535"},
        RejectedCase{"HostEqualsEmpty", {"--host="}, "option '--host' needs a value ([PORT])"},
        RejectedCase{"JoinMissing", {"--join"}, "option '--join' needs a value (HOST[:PORT])"},
        RejectedCase{"JoinPortEmpty",
                     {"--join", "box:"},
                     "bad value 'box:' for --join: the port is a number from 1 to 65535"},
        RejectedCase{"JoinPortBad",
                     {"--join", "box:80x"},
                     "bad value 'box:80x' for --join: the port is a number from 1 to 65535"},
        RejectedCase{"JoinNoHost",
                     {"--join", ":7340"},
                     "bad value ':7340' for --join: use a host name or IPv4 address, then :PORT if needed"},
        RejectedCase{
            "JoinAddressPartTooBig",
            {"--join", "192.168.1.256"},
            "bad value '192.168.1.256' for --join: use a host name or IPv4 address, then :PORT if needed"},
        RejectedCase{
            "JoinAddressLeadingZero",
            {"--join", "10.0.0.010"},
            "bad value '10.0.0.010' for --join: use a host name or IPv4 address, then :PORT if needed"},
        RejectedCase{"JoinAddressShort",
                     {"--join", "10.0.1"},
                     "bad value '10.0.1' for --join: use a host name or IPv4 address, then :PORT if needed"},
        RejectedCase{"JoinEmptyLabel",
                     {"--join", "a..b"},
                     "bad value 'a..b' for --join: use a host name or IPv4 address, then :PORT if needed"},
        RejectedCase{"JoinHyphenEdge",
                     {"--join", "-box"},
                     "bad value '-box' for --join: use a host name or IPv4 address, then :PORT if needed"},
        RejectedCase{"JoinIPv6",
                     {"--join", "::1"},
                     "bad value '::1' for --join: use a host name or IPv4 address, then :PORT if needed"},
        RejectedCase{"JoinSpace",
                     {"--join", "my box"},
                     "bad value 'my box' for --join: use a host name or IPv4 address, then :PORT if needed"},
        RejectedCase{
            "ScoresServerPlainHttp",
            {"--scores-server", "http://scores.example.org"},
            "bad value 'http://scores.example.org' for --scores-server: only the machine's own service "
            "may be reached without https"},
        RejectedCase{"InputDelayTooBig",
                     {"--input-delay", "5"},
                     "bad value '5' for --input-delay: use 0, 1, 2, 3 or 4"},
        RejectedCase{"InputDelayNegative",
                     {"--input-delay=-1"},
                     "bad value '-1' for --input-delay: use 0, 1, 2, 3 or 4"},
        RejectedCase{"InputDelayWord",
                     {"--input-delay", "two"},
                     "bad value 'two' for --input-delay: use 0, 1, 2, 3 or 4"},
        RejectedCase{"InputDelayExponent",
                     {"--input-delay", "1e99"},
                     "bad value '1e99' for --input-delay: use 0, 1, 2, 3 or 4"},
        RejectedCase{"InputDelayHexadecimal",
                     {"--input-delay=0x3"},
                     "bad value '0x3' for --input-delay: use 0, 1, 2, 3 or 4"},
        RejectedCase{"InputDelayFraction",
                     {"--input-delay", "2.5"},
                     "bad value '2.5' for --input-delay: use 0, 1, 2, 3 or 4"},
        RejectedCase{"InputDelayMissing", {"--input-delay"}, "option '--input-delay' needs a value (N)"},
        RejectedCase{"HostAndJoin", {"--host", "--join", "box"}, "--host and --join cannot be used together"},
        RejectedCase{
            "JoinAndHost", {"--join=box:9", "--host=9"}, "--host and --join cannot be used together"},
        RejectedCase{"RecordingAndHost",
                     {"--play-recording", "a.recording", "--host"},
                     "--play-recording cannot be used with --host or --join"},
        RejectedCase{"JoinAndRecording",
                     {"--join", "box", "--play-recording", "a.recording"},
                     "--play-recording cannot be used with --host or --join"},
        RejectedCase{
            "ExportMissing", {"--export-video"}, "option '--export-video' needs a value (RECORDING OUT)"},
        RejectedCase{"ExportWithoutOut",
                     {"--export-video", "a.recording", "--no-intro"},
                     "option '--export-video' needs a value (RECORDING OUT)"},
        RejectedCase{"ExportOtherContainer",
                     {"--export-video", "a.recording", "a.avi"},
                     "bad value 'a.avi' for --export-video: the video's name ends in .webm or .mp4"},
        RejectedCase{"ExportBareExtension",
                     {"--export-video", "a.recording", ".mp4"},
                     "bad value '.mp4' for --export-video: the video's name ends in .webm or .mp4"},
        RejectedCase{"ExportAndPlayback",
                     {"--export-video", "a.recording", "a.webm", "--play-recording", "a.recording"},
                     "--export-video cannot be used with --play-recording, --host or --join"},
        RejectedCase{"ExportAndHost",
                     {"--host", "--export-video", "a.recording", "a.webm"},
                     "--export-video cannot be used with --play-recording, --host or --join"},
        RejectedCase{"ScaleWithoutExport", {"--video-scale", "2"}, "--video-scale needs --export-video"},
        RejectedCase{"ScaleZero",
                     {"--export-video", "a.recording", "a.webm", "--video-scale", "0"},
                     "bad value '0' for --video-scale: use 1, 2, 3 or 4"},
        RejectedCase{"ScaleFraction",
                     {"--export-video", "a.recording", "a.webm", "--video-scale=1.5"},
                     "bad value '1.5' for --video-scale: use 1, 2, 3 or 4"}),
    [](const ::testing::TestParamInfo<RejectedCase>& info) { return std::string(info.param.name); });

// A recording to play does not change the action, which stays Run; an empty path means none was
// asked for. The path is kept as typed, with its space, and both ways of giving the value work
// beside a window option.
TEST(ParseCommandLine, PlayRecordingTakesItsFileBesideOtherOptions) {
    EXPECT_EQ(parse({}).playRecording, "");
    EXPECT_EQ(parse({"--play-recording", "a b.recording"}).playRecording, "a b.recording");
    const CommandLine options = parse({"--windowed", "--play-recording=x.recording"});
    EXPECT_EQ(options.action, CommandLineAction::Run);
    EXPECT_EQ(options.playRecording, "x.recording");
    EXPECT_EQ(options.fullscreen, false);
}

// One row for playing online directly. Hosting and joining have separate members, and a row that
// uses one expects the other to stay at its unused value.
struct OnlineCase {
    const char* name;
    std::vector<const char*> args;
    // Empty when not hosting. With --host alone it holds the default port, so a value here also
    // means that hosting was asked for.
    std::optional<int> hostPort;
    // Empty when not joining; otherwise the host without its port.
    std::string joinHost;
    // Holds the default port even when nothing is joined, so it cannot tell whether --join was
    // given; the host above does that.
    int joinPort;
    // Empty when not given, which differs from 0, a delay that can be chosen.
    std::optional<int> inputDelay;
};

class OnlineCommandLineTest : public ::testing::TestWithParam<OnlineCase> {};

TEST_P(OnlineCommandLineTest, GivesTheOnlineOptions) {
    const OnlineCase& c = GetParam();
    const CommandLine options = parse(c.args);
    // Stops the row here on an error, as the remaining members would say nothing useful, and
    // prints the parser's message to show why the line was refused.
    ASSERT_EQ(options.action, CommandLineAction::Run) << options.problem;
    EXPECT_EQ(options.hostPort, c.hostPort);
    EXPECT_EQ(options.joinHost, c.joinHost);
    EXPECT_EQ(options.joinPort, c.joinPort);
    EXPECT_EQ(options.inputDelay, c.inputDelay);
}

// The flag is off unless given. It must not disturb the port read before it, and being a plain
// flag it refuses a value, even "=1".
TEST(CommandLine, NoPortMappingIsAFlagForThisRun) {
    EXPECT_FALSE(parse({"--host"}).noPortMapping);
    const CommandLine options = parse({"--host", "9000", "--no-port-mapping"});
    ASSERT_EQ(options.action, CommandLineAction::Run) << options.problem;
    EXPECT_TRUE(options.noPortMapping);
    // Comparing the optional with a plain number holds only if it has a value, so this also checks
    // that hosting was asked for.
    EXPECT_EQ(options.hostPort, 9000);
    EXPECT_EQ(parse({"--no-port-mapping=1"}).action, CommandLineAction::Error);
}

// The int counterpart of AS_STORED: no port or no delay was given.
const std::optional<int> NONE;
// The join port in the rows follows the program's constant, whereas the rows for --host without a
// port spell out 7340. A change of the default port therefore has to be made in those rows by
// hand.
constexpr int DEFAULT_PORT = DEFAULT_ONLINE_PORT;

// The port of --host is optional: in {"--host", "--no-intro"} the next argument is an option, so
// the port becomes 7340 and the intro flag is still read. A later --host replaces the earlier one
// completely, so "--host 5 --host" gives 7340 and not 5. Names may contain parts made of digits:
// "10.box" and "1234.007.box" are accepted because their last part is a word, although such
// numbers would be refused in an address. Ports 1 and 65535 are the two ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Lines, OnlineCommandLineTest,
    ::testing::Values(
        OnlineCase{"Offline", {}, NONE, "", DEFAULT_PORT, NONE},
        OnlineCase{"HostDefaultPort", {"--host"}, 7340, "", DEFAULT_PORT, NONE},
        OnlineCase{"HostDefaultPortBeforeAnOption", {"--host", "--no-intro"}, 7340, "", DEFAULT_PORT, NONE},
        OnlineCase{"HostPort", {"--host", "9000"}, 9000, "", DEFAULT_PORT, NONE},
        OnlineCase{"HostPortEquals", {"--host=1"}, 1, "", DEFAULT_PORT, NONE},
        OnlineCase{"HostHighestPort", {"--host", "65535"}, 65535, "", DEFAULT_PORT, NONE},
        OnlineCase{"LastHostWins", {"--host", "5", "--host"}, 7340, "", DEFAULT_PORT, NONE},
        OnlineCase{
            "JoinName", {"--join", "dojo.example.org"}, NONE, "dojo.example.org", DEFAULT_PORT, NONE},
        OnlineCase{"JoinAddressAndPort", {"--join=192.168.0.12:9000"}, NONE, "192.168.0.12", 9000, NONE},
        OnlineCase{"JoinLocalName", {"--join", "my-box:1"}, NONE, "my-box", 1, NONE},
        OnlineCase{"JoinNumberedName", {"--join", "10.box"}, NONE, "10.box", DEFAULT_PORT, NONE},
        OnlineCase{
            "JoinNameWithBigNumbers", {"--join", "1234.007.box"}, NONE, "1234.007.box", DEFAULT_PORT, NONE},
        OnlineCase{"JoinZeroAddress", {"--join", "10.0.0.0:65535"}, NONE, "10.0.0.0", 65535, NONE},
        OnlineCase{"InputDelay", {"--input-delay", "0"}, NONE, "", DEFAULT_PORT, 0},
        OnlineCase{
            "InputDelayWithJoin", {"--join", "box", "--input-delay=4"}, NONE, "box", DEFAULT_PORT, 4}),
    [](const ::testing::TestParamInfo<OnlineCase>& info) { return std::string(info.param.name); });

// One row for play through the lobby. The last three members are expected results: what to do with
// a room, its code and the lobby's address.
struct RoomCase {
    const char* name;
    std::vector<const char*> args;
    RoomAction room;
    // In capitals, whichever way it was typed; empty for actions that need no code.
    std::string code;
    // The address as one text with any port still attached, unlike --join, whose host and port are
    // stored apart. Empty when not given.
    std::string lobby;
};

class RoomCommandLineTest : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomCommandLineTest, GivesTheLobbyAndTheRoom) {
    const RoomCase& c = GetParam();
    const CommandLine options = parse(c.args);
    ASSERT_EQ(options.action, CommandLineAction::Run) << options.problem;
    EXPECT_EQ(options.room, c.room);
    EXPECT_EQ(options.roomCode, c.code);
    EXPECT_EQ(options.lobby, c.lobby);
}

// Small letters are accepted and raised, so "abc234" is expected as "ABC234". The last room option
// wins and takes the old code with it: after "--join-room ABCDEF --create-room" the code is empty.
// The lobby may stand before or after the room option.
INSTANTIATE_TEST_SUITE_P(
    Lines, RoomCommandLineTest,
    ::testing::Values(RoomCase{"None", {}, RoomAction::None, "", ""},
                      RoomCase{"Create", {"--create-room", "--lobby", "lobby.example:9"}, RoomAction::Create, "",
                               "lobby.example:9"},
                      RoomCase{"JoinSmallLetters", {"--join-room", "abc234"}, RoomAction::Join, "ABC234", ""},
                      RoomCase{"QuickMatch", {"--lobby=10.0.0.1", "--quick-match"}, RoomAction::QuickMatch, "",
                               "10.0.0.1"},
                      RoomCase{"Watch", {"--watch-room=ZZ9922"}, RoomAction::Watch, "ZZ9922", ""},
                      RoomCase{"LastRoomWins", {"--join-room", "ABCDEF", "--create-room"}, RoomAction::Create, "",
                               ""}),
    [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

// The codes fail by length (five or seven characters) or by a character outside the alphabet,
// which leaves out I, L, O, 0 and 1. A bad port of --lobby is reported with the message about the
// host, not the one about port numbers that --join gives. The last rows combine a room with the
// other ways to start a match, in either order.
TEST(ParseCommandLine, RoomsRefuseBadCodesAndOtherOnlinePlay) {
    const struct {
        std::vector<const char*> args;
        const char* problem;
    } refused[] = {
        {{"--join-room", "ABC23"}, "bad value 'ABC23' for --join-room: a room code is six of ABCDEFGHJKMNPQRSTUVWXYZ23456789"},
        {{"--join-room", "ABC2340"}, "bad value 'ABC2340' for --join-room: a room code is six of ABCDEFGHJKMNPQRSTUVWXYZ23456789"},
        {{"--watch-room", "ABCDE1"}, "bad value 'ABCDE1' for --watch-room: a room code is six of ABCDEFGHJKMNPQRSTUVWXYZ23456789"},
        {{"--join-room", "OOOOOO"}, "bad value 'OOOOOO' for --join-room: a room code is six of ABCDEFGHJKMNPQRSTUVWXYZ23456789"},
        {{"--watch-room"}, "option '--watch-room' needs a value (CODE)"},
        {{"--lobby", "a..b"}, "bad value 'a..b' for --lobby: use a host name or IPv4 address, then :PORT if needed"},
        {{"--lobby", "box:0"}, "bad value 'box:0' for --lobby: use a host name or IPv4 address, then :PORT if needed"},
        {{"--create-room", "--host"}, "a room of the lobby cannot be used with --host, --join, --play-recording or --export-video"},
        {{"--join", "box", "--quick-match"}, "a room of the lobby cannot be used with --host, --join, --play-recording or --export-video"},
        {{"--watch-room", "ABCDEF", "--play-recording", "a.recording"}, "a room of the lobby cannot be used with --host, --join, --play-recording or --export-video"},
    };
    // Runs all rows within one test. The checks do not stop the loop, and the expected message is
    // printed with a wrong action to show which row it was.
    for (const auto& c : refused) {
        const CommandLine options = parse(c.args);
        EXPECT_EQ(options.action, CommandLineAction::Error) << c.problem;
        EXPECT_EQ(options.problem, c.problem);
    }
}

// Works on the global settings, so it clears them before and after; otherwise the stored 3 could
// reach a test that runs later in the same process.
TEST(ParseCommandLine, InputDelayOverridesTheSettingWithoutStoringIt) {
    gSettings.clearSettings();
    setInputDelaySetting(3);
    EXPECT_EQ(inputDelayFor(parse({})), 3);
    // Zero has to count as a given value. Code that took 0 for "not given" would fall back to the
    // stored 3 here.
    EXPECT_EQ(inputDelayFor(parse({"--input-delay", "0"})), 0);
    // Applying the line must leave the stored delay alone: it is still 3 afterwards, so the 0
    // holds only for this run.
    applyCommandLineSettings(parse({"--input-delay", "0"}));
    EXPECT_EQ(inputDelaySetting(), 3);
    gSettings.clearSettings();
}

// With a count of 0 and a null array the parser may not read even the program's name. Both this
// and a line with the name alone mean an ordinary run.
TEST(ParseCommandLine, NoArgumentsAtAll) {
    EXPECT_EQ(parseCommandLine(0, nullptr).action, CommandLineAction::Run);
    const char* argv[] = {"senvaro", nullptr};
    EXPECT_EQ(parseCommandLine(1, argv).action, CommandLineAction::Run);
}

// This option takes two values. When the first is joined by an equals sign, the second is still
// the next argument, as in "--export-video=x.recording OUT.MP4".
TEST(ParseCommandLine, ExportVideoTakesTheRecordingAndTheVideo) {
    const CommandLine plain = parse({"--export-video", "a b.recording", "out.webm"});
    EXPECT_EQ(plain.action, CommandLineAction::Run);
    EXPECT_EQ(plain.exportRecording, "a b.recording");
    EXPECT_EQ(plain.exportVideo, "out.webm");
    EXPECT_FALSE(plain.videoScale.has_value());
    // The scale stands before the export it depends on, so the parser can only judge that
    // dependency once the whole line has been read.
    const CommandLine scaled = parse({"--video-scale", "2", "--export-video=x.recording", "OUT.MP4"});
    EXPECT_EQ(scaled.action, CommandLineAction::Run);
    EXPECT_EQ(scaled.exportRecording, "x.recording");
    EXPECT_EQ(scaled.exportVideo, "OUT.MP4");
    EXPECT_EQ(scaled.videoScale, 2);
    // The ending is matched without regard to case and returned in small letters. Only the last
    // ending counts, so "a.mp4.part" gives an empty text.
    EXPECT_EQ(videoContainerFor("a.WebM"), "webm");
    EXPECT_EQ(videoContainerFor("a.mp4"), "mp4");
    EXPECT_EQ(videoContainerFor("a.mp4.part"), "");
}

TEST(CommandLineTexts, UsageNamesEveryOptionAndVersionTheProject) {
    const std::string usage = usageText();
    // Searching backwards from position 0 can match only at the very start, so this checks what
    // the text begins with.
    EXPECT_EQ(usage.rfind("Usage: senvaro [OPTION]...\n", 0), 0u) << usage;
    // The entries include the placeholder of the value, so the usage must show its form as well as
    // the option's name. The list is kept by hand: a new option is not checked until it is added
    // here.
    for (const char* option :
         {"--help", "--version", "--windowed", "--fullscreen", "--no-intro", "--data-dir DIR",
          "--lang eng|ger", "SENVARO_DATA_DIR", "--play-recording FILE", "--host [PORT]",
          "--join HOST[:PORT]", "--input-delay N", "--lobby HOST[:PORT]", "--create-room", "--join-room CODE",
          "--quick-match", "--watch-room CODE", "--export-video RECORDING OUT", "--video-scale N"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // Compared as a whole, line end included, since the text is expected to be complete as it
    // stands.
    EXPECT_EQ(versionText(), std::string("Senvaro ") + SENVARO_VERSION + "\n");
}

}  // namespace
