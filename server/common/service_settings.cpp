// The settings of a service program.
#include "service_settings.h"

#include <fstream>
#include <utility>

namespace {

// Cuts spaces, tabs and carriage returns from both ends, so a file with CRLF line ends reads like
// one with LF. Blank text returns early, since substr() throws on a start of npos.
std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool readFile(const std::string& path, bool mustExist, const ApplySetting& apply, std::string& why) {
    std::ifstream in(path);
    if (!in) {
        // Just the default file may be missing; one named with --config has to open.
        if (!mustExist) return true;
        why = "cannot read the config file " + path;
        return false;
    }
    std::string line;
    int number = 0;
    // Lines past the 10000th are left unread, and that is no problem to report.
    while (std::getline(in, line) && number < 10000) {
        ++number;
        // The comment is cut before the trimming, so "port = 7350  # udp" leaves "port = 7350". A
        // value therefore can't hold a '#'.
        const std::string text = trimmed(line.substr(0, line.find('#')));
        if (text.empty()) continue;
        // The first '=' splits the line, so a value may hold more of them: "a = b=c" gives "a" and
        // "b=c".
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) {
            why = path + " line " + std::to_string(number) + ": wants KEY = VALUE";
            return false;
        }
        if (!apply(trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1)), why)) {
            why = path + " line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

bool settingNumber(const std::string& text, long low, long high, long& value) {
    // Signs and spaces are refused too. Ten digits at most keep std::stol within a 64-bit long, so
    // it can't throw here.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stol(text);
    return value >= low && value <= high;
}

bool readServiceSettings(const std::vector<std::string>& args, const std::string& defaultFile,
                         const ApplySetting& apply, ServiceArgs& out, std::string& why) {
    out = ServiceArgs{};
    out.file = defaultFile;
    bool named = false;
    std::vector<std::pair<std::string, std::string>> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out.help = true;
            return true;
        }
        if (a == "--version") {
            out.version = true;
            return true;
        }
        // rfind with position 0 tests for the prefix alone. An option standing last has no value
        // to take.
        if (a.rfind("--", 0) != 0 || i + 1 >= args.size()) {
            why = a.rfind("--", 0) == 0 ? a + " wants a value" : "unexpected argument \"" + a + "\"";
            return false;
        }
        const std::string key = a.substr(2);
        if (key == "config") {
            out.file = args[++i];
            named = true;
        } else {
            // Held back until the file is read, so that the command line has the last word.
            given.emplace_back(key, args[++i]);
        }
    }
    if (!readFile(out.file, named, apply, why)) return false;
    for (const auto& [key, value] : given)
        if (!apply(key, value, why)) {
            why = "--" + why;
            return false;
        }
    return true;
}
