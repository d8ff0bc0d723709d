// The command line: one table row per option, so a new option is one row and its apply step.
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "app/shell.h"
#include "senvaro_version.h"
#include "settings/game_settings.h"

namespace {

// One option: its name, the placeholder of its value (null when it takes none), its line of
// help, and the step that records it (false, with the problem, when the value is bad).
struct OptionRow {
    const char* name;
    const char* value;
    const char* help;
    bool (*apply)(CommandLine& options, const std::string& value, std::string& problem);
};

const OptionRow kOptions[] = {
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
    {"--help", nullptr, "show this help and exit",
     [](CommandLine& o, const std::string&, std::string&) {
         if (o.action == CommandLineAction::Run) o.action = CommandLineAction::Help;
         return true;
     }},
    {"--version", nullptr, "show the version and exit",
     [](CommandLine& o, const std::string&, std::string&) {
         if (o.action == CommandLineAction::Run) o.action = CommandLineAction::Version;
         return true;
     }},
};

const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& row : kOptions) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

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
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) break;
        const std::string word = argv[i];
        // "--name=value" and "--name value" are the same option.
        const std::size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
        const std::string name = word.substr(0, equals);
        const OptionRow* row = findOption(name);
        if (!row) {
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
        if (row->value && value.empty())
            return failed("option '" + name + "' needs a value (" + row->value + ")");
        std::string problem;
        if (!row->apply(options, value, problem)) return failed(problem);
    }
    return options;
}

std::string usageText() {
    std::string text =
        "Usage: senvaro [OPTION]...\nA karate fighting game for one or two players.\n\nOptions:\n";
    std::size_t width = 0;
    for (const OptionRow& row : kOptions) {
        const std::size_t length = std::strlen(row.name) + (row.value ? 1 + std::strlen(row.value) : 0);
        if (length > width) width = length;
    }
    for (const OptionRow& row : kOptions) {
        std::string left = row.name;
        if (row.value) left += std::string(" ") + row.value;
        text += "  " + left + std::string(width - left.size() + 2, ' ') + row.help + "\n";
    }
    return text;
}

std::string versionText() { return std::string("Senvaro ") + SENVARO_VERSION + "\n"; }

int reportCommandLine(const CommandLine& options) {
    switch (options.action) {
        case CommandLineAction::Help:
            std::fputs(usageText().c_str(), stdout);
            std::fflush(stdout);
            return EXIT_OK;
        case CommandLineAction::Version:
            std::fputs(versionText().c_str(), stdout);
            std::fflush(stdout);
            return EXIT_OK;
        case CommandLineAction::Error:
            std::fprintf(stderr, "senvaro: %s\n%s", options.problem.c_str(), usageText().c_str());
            return EXIT_USAGE;
        case CommandLineAction::Run:
            break;
    }
    return EXIT_OK;
}

void applyCommandLineSettings(const CommandLine& options) {
    if (options.fullscreen) setFullscreenSetting(*options.fullscreen);
    if (!options.language.empty()) setLanguageSetting(options.language);
}
