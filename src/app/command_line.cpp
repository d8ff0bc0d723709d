// The command line: one table row per option, so a new option is one row and its apply step.
#include "app/command_line.h"
#include "app/world_scores.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/shell.h"
#include "net/lobby_protocol.h"
#include "senvaro_version.h"
#include "settings/game_settings.h"

namespace {

// One option: its name, the placeholder of its value (null when it takes none), its line of
// help, the step that records it (false, with the problem, when the value is bad), and whether
// the value may be left out (the step then gets an empty value).
struct OptionRow {
    const char* name;
    const char* value;
    const char* help;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever a step
    // records has to go through options or problem.
    bool (*apply)(CommandLine& options, const std::string& value, std::string& problem);
    bool valueOptional = false;
    // Takes two words (joined by a tab for the step), as --export-video RECORDING OUT.
    bool twoValues = false;
};

// A decimal number of 1 to `digits` digits, no sign or space, within [low, high].
bool readNumber(const std::string& text, std::size_t digits, int low, int high, int& number) {
    // The length limit comes before the arithmetic: the callers here allow at most 5 digits, so
    // value stays at or below 99999 and cannot overflow an int. Leading zeros count as digits, so
    // "00080" reads as 80 with a limit of 5.
    if (text.empty() || text.size() > digits) return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return false;
    // Written only on success, so a default the caller put in number survives a refusal.
    number = value;
    return true;
}

bool readPort(const std::string& text, int& port) { return readNumber(text, 5, 1, 65535, port); }

// A host name (labels of letters, digits and inner hyphens, as resolvers take them) or, when
// every label is a number, a dotted IPv4 address of four parts 0..255 without leading zeros
// (which resolvers would read as octal).
bool validHost(const std::string& host) {
    // 253 characters is the longest a DNS name can be in its written form, and 63 below is the
    // limit for one label.
    if (host.empty() || host.size() > 253) return false;
    std::size_t labels = 0;
    bool allNumbers = true;
    bool partsValid = true;  // as an address's parts
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        const std::string label =
            host.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // An empty label comes from a leading, trailing or doubled dot, so "a..b" and "host." are
        // both refused here.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        bool number = true;
        for (const char c : label) {
            const bool digit = c >= '0' && c <= '9';
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (!digit && !letter && c != '-') return false;
            // A hyphen is no digit either, so "1-2" makes the label a name and not a number.
            number = number && digit;
        }
        int part = 0;
        // Failing here does not refuse the host yet, because a name may have labels that are no
        // address part. "0" passes by its length of 1, while "010" and "256" clear partsValid.
        partsValid =
            partsValid && readNumber(label, 3, 0, 255, part) && (label.size() == 1 || label[0] != '0');
        allNumbers = allNumbers && number;
        ++labels;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return !allNumbers || (labels == 4 && partsValid);
}

// Both the parser and the help text walk this table, and the help lists the options in the order
// of the rows. A row with a null placeholder takes no value, and its step ignores the argument.
const OptionRow OPTION_ROWS[] = {
    {"--fullscreen", nullptr, "start in full screen (kept for later starts, like Alt+Return)",
     [](CommandLine& o, const std::string&, std::string&) {
         o.fullscreen = true;
         return true;
     }},
    {"--windowed", nullptr, "start in a window (kept for later starts, like Alt+Return)",
     [](CommandLine& o, const std::string&, std::string&) {
         o.fullscreen = false;
         return true;
     }},
    {"--no-intro", nullptr, "skip the intro movie this time",
     [](CommandLine& o, const std::string&, std::string&) {
         o.skipIntro = true;
         return true;
     }},
    {"--no-port-mapping", nullptr, "when hosting, do not ask the router to forward the port",
     [](CommandLine& o, const std::string&, std::string&) {
         o.noPortMapping = true;
         return true;
     }},
    {"--data-dir", "DIR", "look for Senvaro.physfs and intro.wmv in DIR (also SENVARO_DATA_DIR)",
     [](CommandLine& o, const std::string& value, std::string&) {
         o.dataDir = value;
         return true;
     }},
    {"--lang", "eng|ger", "the language of the game's words (kept, like the flags in Options)",
     [](CommandLine& o, const std::string& value, std::string& problem) {
         if (value != "eng" && value != "ger") {
             problem = "bad value '" + value + "' for --lang: use eng or ger";
             return false;
         }
         o.language = value;
         return true;
     }},
    {"--play-recording", "FILE",
     "play a match recording (a name alone: from the save folder's recordings), then quit",
     [](CommandLine& o, const std::string& value, std::string&) {
         o.playRecording = value;
         return true;
     }},
    {"--export-video", "RECORDING OUT",
     "write a match recording as a video OUT (.webm or .mp4) without a window, then quit",
     [](CommandLine& o, const std::string& value, std::string& problem) {
         // The value is "RECORDING OUT": the parser hands both words in, split at the last tab.
         const std::size_t tab = value.rfind('\t');
         // No tab means that just one word was given; out is then empty and the next check asks
         // for both.
         const std::string out = tab == std::string::npos ? std::string() : value.substr(tab + 1);
         if (out.empty()) {
             problem = "option '--export-video' needs a value (RECORDING OUT)";
             return false;
         }
         if (videoContainerFor(out).empty()) {
             problem = "bad value '" + out + "' for --export-video: the video's name ends in .webm or .mp4";
             return false;
         }
         // out is not empty here, so a tab was found and tab is a real position.
         o.exportRecording = value.substr(0, tab);
         o.exportVideo = out;
         return true;
     },
     false, true},
    {"--video-scale", "N",
     "with --export-video: N whole pixels for each of the screen's (1 to 4; 2 is 1280x800)",
     [](CommandLine& o, const std::string& value, std::string& problem) {
         int scale = 1;
         // One digit at most, so "02" is refused although its number is in range.
         if (!readNumber(value, 1, 1, 4, scale)) {
             problem = "bad value '" + value + "' for --video-scale: use 1, 2, 3 or 4";
             return false;
         }
         o.videoScale = scale;
         return true;
     }},
    {"--host", "[PORT]", "wait for a friend to join an online match on UDP PORT (7340 if not given)",
     [](CommandLine& o, const std::string& value, std::string& problem) {
         // An empty value means a bare --host and keeps the default port; the parser has already
         // turned away "--host=" with nothing after it.
         int port = DEFAULT_ONLINE_PORT;
         if (!value.empty() && !readPort(value, port)) {
             problem = "bad value '" + value + "' for --host: the port is a number from 1 to 65535";
             return false;
         }
         o.hostPort = port;
         return true;
     },
     true},
    {"--join", "HOST[:PORT]", "join the online match a friend hosts at HOST (a name or IPv4 address)",
     [](CommandLine& o, const std::string& value, std::string& problem) {
         // Splitting at the first colon leaves IPv6 addresses out: "::1" gives an empty host,
         // which validHost refuses.
         const std::size_t colon = value.find(':');
         const std::string host = value.substr(0, colon);
         int port = DEFAULT_ONLINE_PORT;
         if (!validHost(host)) {
             problem = "bad value '" + value +
                       "' for --join: use a host name or IPv4 address, then :PORT if needed";
             return false;
         }
         // A colon promises a port, so "name:" fails on the empty text instead of falling back to
         // the default.
         if (colon != std::string::npos && !readPort(value.substr(colon + 1), port)) {
             problem = "bad value '" + value + "' for --join: the port is a number from 1 to 65535";
             return false;
         }
         o.joinHost = host;
         o.joinPort = port;
         return true;
     }},
    {"--lobby", "HOST[:PORT]", "meet other players through the lobby at HOST (port 7350 if not given), this run",
     [](CommandLine& o, const std::string& value, std::string& problem) {
         const std::size_t colon = value.find(':');
         // Receives the port for the check alone; the lobby is kept as the text that was given.
         int port = 0;
         if (!validHost(value.substr(0, colon)) ||
             (colon != std::string::npos && !readPort(value.substr(colon + 1), port))) {
             problem = "bad value '" + value + "' for --lobby: use a host name or IPv4 address, then :PORT if needed";
             return false;
         }
         o.lobby = value;
         return true;
     }},
    {"--create-room", nullptr, "open a room in the lobby and print its code for a friend to join",
     [](CommandLine& o, const std::string&, std::string&) {
         // The action and the code change together: clearing the code keeps one from an earlier
         // --join-room or --watch-room from staying beside an action that has none.
         o.room = RoomAction::Create;
         o.roomCode.clear();
         return true;
     }},
    {"--join-room", "CODE", "join the lobby room a friend opened, by its six-character code",
     [](CommandLine& o, const std::string& value, std::string& problem) {
         // Stored before it is checked, which does no harm: on a refusal the parser returns a
         // fresh CommandLine and drops this one.
         o.roomCode = normaliseRoomCode(value);
         if (o.roomCode.empty()) {
             problem = "bad value '" + value + "' for --join-room: a room code is six of " + ROOM_CODE_ALPHABET;
             return false;
         }
         o.room = RoomAction::Join;
         return true;
     }},
    {"--quick-match", nullptr, "play the next player waiting in the lobby with the same version and data",
     [](CommandLine& o, const std::string&, std::string&) {
         o.room = RoomAction::QuickMatch;
         o.roomCode.clear();
         return true;
     }},
    {"--watch-room", "CODE", "watch the match of a lobby room as a spectator",
     [](CommandLine& o, const std::string& value, std::string& problem) {
         // An empty result from normaliseRoomCode is the sign of a bad code, as for --join-room.
         o.roomCode = normaliseRoomCode(value);
         if (o.roomCode.empty()) {
             problem = "bad value '" + value + "' for --watch-room: a room code is six of " + ROOM_CODE_ALPHABET;
             return false;
         }
         o.room = RoomAction::Watch;
         return true;
     }},
    {"--scores-server", "URL",
     "send finished matches to the world highscores at URL this run (https, or http to localhost)",
     [](CommandLine& o, const std::string& value, std::string& problem) {
         // An empty answer means the URL is accepted; otherwise it is the reason, and it ends the
         // message.
         const std::string why = scoresServerProblem(value);
         if (!why.empty()) {
             problem = "bad value '" + value + "' for --scores-server: " + why;
             return false;
         }
         o.scoresServer = value;
         return true;
     }},
    {"--input-delay", "N", "delay your own inputs online by N steps, 0 to 4 (this run only)",
     [](CommandLine& o, const std::string& value, std::string& problem) {
         int delay = 0;
         if (!readNumber(value, 1, 0, 4, delay)) {
             problem = "bad value '" + value + "' for --input-delay: use 0, 1, 2, 3 or 4";
             return false;
         }
         // A given 0 is stored as a value and differs from no option at all, which inputDelayFor
         // relies on.
         o.inputDelay = delay;
         return true;
     }},
    {"--help", nullptr, "show this help and exit",
     [](CommandLine& o, const std::string&, std::string&) {
         // The first of --help and --version wins, unlike the options where a later one replaces
         // an earlier. Parsing goes on, so a bad word further along still turns the line into an
         // error.
         if (o.action == CommandLineAction::Run) o.action = CommandLineAction::Help;
         return true;
     }},
    {"--version", nullptr, "show the version and exit",
     [](CommandLine& o, const std::string&, std::string&) {
         if (o.action == CommandLineAction::Run) o.action = CommandLineAction::Version;
         return true;
     }},
};

// Matches the whole name, so shortened options are unknown. The pointer leads into the constant
// table and stays valid for the whole run.
const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& row : OPTION_ROWS) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

// Builds a new object instead of marking the one in progress, so an error carries none of the
// options read before it.
CommandLine failed(const std::string& problem) {
    CommandLine result;
    result.action = CommandLineAction::Error;
    result.problem = problem;
    return result;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine options;
    if (!argv) return options;
    // argv[0] is the program's name and is skipped. The index also moves inside the loop when an
    // option takes the following words as its values.
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) break;
        const std::string word = argv[i];
        // "--name=value" and "--name value" are the same option.
        const std::size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
        // The name ends at the first equals sign, so "--data-dir=/a=b" gives the value "/a=b".
        // Without one, equals is npos and substr takes the whole word.
        const std::string name = word.substr(0, equals);
        const OptionRow* row = findOption(name);
        if (!row) {
            // The leading dash only chooses the wording; both cases end the parse.
            return failed(word.rfind("-", 0) == 0 ? "unknown option '" + name + "'"
                                                  : "unexpected argument '" + word + "'");
        }
        std::string value;
        if (!row->value) {
            if (equals != std::string::npos) return failed("option '" + name + "' takes no value");
        } else if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < argc && argv[i + 1] && std::strncmp(argv[i + 1], "--", 2) != 0) {
            // A following option is a forgotten value, not a folder named like an option.
            value = argv[++i];
        }
        // Joins the second word with the tab that the step splits at. If it is absent or starts
        // with "--", the value stays a single word and the step reports what is needed. A single
        // dash does not stop a value, here or above: "--input-delay -1" reaches its step and gets
        // that step's message.
        if (row->twoValues && !value.empty() && i + 1 < argc && argv[i + 1] &&
            std::strncmp(argv[i + 1], "--", 2) != 0)
            value += std::string("\t") + argv[++i];
        // A value may be left out only in the form without an equals sign: "--host" passes with an
        // empty value, while "--host=" is an error.
        if (row->value && value.empty() && !(row->valueOptional && equals == std::string::npos))
            return failed("option '" + name + "' needs a value (" + row->value + ")");
        std::string problem;
        if (!row->apply(options, value, problem)) return failed(problem);
    }
    // The combinations are checked after the loop, when the last of repeated options is settled,
    // so the order on the command line does not matter. With several conflicts, the first test
    // that matches gives the message.
    if (options.hostPort && !options.joinHost.empty())
        return failed("--host and --join cannot be used together");
    if (!options.playRecording.empty() && (options.hostPort || !options.joinHost.empty()))
        return failed("--play-recording cannot be used with --host or --join");
    if (!options.exportVideo.empty() &&
        (!options.playRecording.empty() || options.hostPort || !options.joinHost.empty()))
        return failed("--export-video cannot be used with --play-recording, --host or --join");
    if (options.room != RoomAction::None &&
        (options.hostPort || !options.joinHost.empty() || !options.playRecording.empty() ||
         !options.exportVideo.empty()))
        return failed("a room of the lobby cannot be used with --host, --join, --play-recording or --export-video");
    // videoScale is an optional, so even an explicit scale of 1 is noticed here.
    if (options.videoScale && options.exportVideo.empty())
        return failed("--video-scale needs --export-video");
    return options;
}

std::string videoContainerFor(const std::string& file) {
    const auto endsWith = [&](const char* tail) {
        const std::size_t n = std::strlen(tail);
        // A name that is nothing but the ending does not count: ".mp4" has 4 characters, no more
        // than the tail.
        if (file.size() <= n) return false;
        // Only the file's characters are lowered, so tails must be written in lower case. The cast
        // matters because std::tolower is undefined for the negative values a plain char can hold.
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(file[file.size() - n + i])) != tail[i]) return false;
        return true;
    };
    if (endsWith(".webm")) return "webm";
    if (endsWith(".mp4")) return "mp4";
    return std::string();
}

std::string usageText() {
    std::string text =
        "Usage: senvaro [OPTION]...\nA karate fighting game for one or two players.\n\nOptions:\n";
    // The first pass finds the widest left column, so the second can line up the help texts.
    std::size_t width = 0;
    for (const OptionRow& row : OPTION_ROWS) {
        // The 1 is the space between name and placeholder. This has to measure exactly what the
        // second loop builds, or the unsigned subtraction there could wrap around.
        const std::size_t length = std::strlen(row.name) + (row.value ? 1 + std::strlen(row.value) : 0);
        if (length > width) width = length;
    }
    for (const OptionRow& row : OPTION_ROWS) {
        std::string left = row.name;
        if (row.value) left += std::string(" ") + row.value;
        // The widest row is "--export-video RECORDING OUT" with 28 characters, so "--help" gets 28
        // - 6 + 2 = 24 spaces and the help texts start after 32 characters.
        text += "  " + left + std::string(width - left.size() + 2, ' ') + row.help + "\n";
    }
    return text;
}

std::string versionText() { return std::string("Senvaro ") + SENVARO_VERSION + "\n"; }

int reportCommandLine(const CommandLine& options) {
    switch (options.action) {
        case CommandLineAction::Help:
            std::fputs(usageText().c_str(), stdout);
            // A redirected stdout is usually buffered in blocks; flushing hands the text over
            // before the caller goes on to end the program.
            std::fflush(stdout);
            return EXIT_OK;
        case CommandLineAction::Version:
            std::fputs(versionText().c_str(), stdout);
            std::fflush(stdout);
            return EXIT_OK;
        case CommandLineAction::Error:
            // The problem can quote the user's own words, so it is passed as an argument and not
            // as the format: a % in it is printed as it stands.
            std::fprintf(stderr, "senvaro: %s\n%s", options.problem.c_str(), usageText().c_str());
            return EXIT_USAGE;
        // Nothing to print; it is listed so that the switch names each action.
        case CommandLineAction::Run:
            break;
    }
    return EXIT_OK;
}

void applyCommandLineSettings(const CommandLine& options) {
    // Tests whether a choice was made, not which one: --windowed holds false and still has to be
    // stored.
    if (options.fullscreen) setFullscreenSetting(*options.fullscreen);
    if (!options.language.empty()) setLanguageSetting(options.language);
}

// value_or needs its argument first, so the stored setting is read even when the option was given.
int inputDelayFor(const CommandLine& options) { return options.inputDelay.value_or(inputDelaySetting()); }
