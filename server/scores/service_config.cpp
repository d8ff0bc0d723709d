// The service's settings.
#include "service_config.h"

#include <fstream>
#include <map>

#ifndef SENVARO_SCORES_DATA
#define SENVARO_SCORES_DATA "Senvaro.physfs"
#endif

namespace {

std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool number(const std::string& text, long low, long high, long& value) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stol(text);
    return value >= low && value <= high;
}

// One setting by its key; false with the problem.
bool apply(const std::string& key, const std::string& value, ServiceConfig& config, std::string& why) {
    long n = 0;
    if (key == "listen") {
        std::string host;
        int port = 0;
        if (!splitListenAddress(value, host, port)) {
            why = "listen wants ADDRESS:PORT, not \"" + value + "\"";
            return false;
        }
        config.listen = value;
    } else if (key == "database") {
        config.database = value;
    } else if (key == "data") {
        config.data = value;
    } else if (key == "requests-per-minute") {
        if (!number(value, 0, 1000000, n)) {
            why = "requests-per-minute wants a number from 0 to 1000000";
            return false;
        }
        config.options.requestsPerMinute = static_cast<int>(n);
    } else if (key == "threads") {
        if (!number(value, 1, 256, n)) {
            why = "threads wants a number from 1 to 256";
            return false;
        }
        config.options.threads = static_cast<int>(n);
    } else if (key == "max-body-bytes") {
        if (!number(value, 1024, 256L << 20, n)) {
            why = "max-body-bytes wants a number from 1024 to 268435456";
            return false;
        }
        config.options.limits.maxBodyBytes = static_cast<std::size_t>(n);
    } else {
        why = "unknown setting \"" + key + "\"";
        return false;
    }
    return true;
}

bool readFile(const std::string& path, bool mustExist, ServiceConfig& config, std::string& why) {
    std::ifstream in(path);
    if (!in) {
        if (!mustExist) return true;
        why = "cannot read the config file " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line) && number < 10000) {
        ++number;
        const std::string text = trimmed(line.substr(0, line.find('#')));
        if (text.empty()) continue;
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) {
            why = path + " line " + std::to_string(number) + ": wants KEY = VALUE";
            return false;
        }
        if (!apply(trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1)), config, why)) {
            why = path + " line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

bool readServiceConfig(const std::vector<std::string>& args, ServiceConfig& config, std::string& why) {
    config = ServiceConfig{};
    config.data = SENVARO_SCORES_DATA;
    std::string file = DEFAULT_CONFIG_FILE;
    bool named = false;
    std::vector<std::pair<std::string, std::string>> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            config.help = true;
            return true;
        }
        if (a == "--version") {
            config.version = true;
            return true;
        }
        if (a.rfind("--", 0) != 0 || i + 1 >= args.size()) {
            why = a.rfind("--", 0) == 0 ? a + " wants a value" : "unexpected argument \"" + a + "\"";
            return false;
        }
        const std::string key = a.substr(2);
        if (key == "config") {
            file = args[++i];
            named = true;
        } else {
            given.emplace_back(key, args[++i]);
        }
    }
    if (!readFile(file, named, config, why)) return false;
    for (const auto& [key, value] : given)
        if (!apply(key, value, config, why)) {
            why = "--" + why;
            return false;
        }
    if (config.database.empty()) {
        why = "no database: give --database URL or database = URL in " + file;
        return false;
    }
    return true;
}

std::string serviceUsage() {
    return "usage: senvaro-scores [--listen ADDRESS:PORT] --database URL [--data ARCHIVE]\n"
           "                      [--requests-per-minute N] [--threads N] [--max-body-bytes N]\n"
           "                      [--config FILE]\n"
           "The world highscores: every match sent to POST /v1/matches is played again with the\n"
           "game's own code; GET /v1/highscores?limit=N gives the table, GET /v1/health the state.\n"
           "Settings come from the command line, then the config file (default " +
           std::string(DEFAULT_CONFIG_FILE) + ").\n";
}
