// The lobby's settings.
#include "lobby_config.h"

#include <fstream>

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

// The numeric settings: key, range, where it goes.
struct NumberKey {
    const char* key;
    long low;
    long high;
    int LobbyServerOptions::*direct;
    int LobbyLimits::*limit;
};

const NumberKey NUMBER_KEYS[] = {
    {"max-clients", 1, 4095, &LobbyServerOptions::maxClients, nullptr},
    {"max-rooms", 1, 1000000, nullptr, &LobbyLimits::maxRooms},
    {"clients-per-address", 1, 4095, nullptr, &LobbyLimits::clientsPerAddress},
    {"code-tries-per-minute", 1, 100000, nullptr, &LobbyLimits::codeTriesPerMinute},
    {"relay-bytes-per-second", 1024, 1 << 30, nullptr, &LobbyLimits::relayBytesPerSecond},
    {"spectator-log-bytes", 0, 64 << 20, nullptr, &LobbyLimits::spectatorLogBytes},
    {"room-seconds", 10, 65535, nullptr, &LobbyLimits::roomSeconds},
};

bool apply(const std::string& key, const std::string& value, LobbyConfig& config, std::string& why) {
    long n = 0;
    if (key == "port") {
        if (!number(value, 0, 65535, n)) {
            why = "port wants a number from 0 to 65535";
            return false;
        }
        config.server.port = static_cast<std::uint16_t>(n);
        return true;
    }
    if (key == "bind") {
        config.server.bind = value;
        return true;
    }
    if (key == "log-rooms") {
        if (value != "0" && value != "1") {
            why = "log-rooms wants 0 or 1";
            return false;
        }
        config.server.logRooms = value == "1";
        return true;
    }
    for (const NumberKey& k : NUMBER_KEYS) {
        if (key != k.key) continue;
        if (!number(value, k.low, k.high, n)) {
            why = key + " wants a number from " + std::to_string(k.low) + " to " + std::to_string(k.high);
            return false;
        }
        if (k.direct != nullptr) config.server.*k.direct = static_cast<int>(n);
        if (k.limit != nullptr) config.server.limits.*k.limit = static_cast<int>(n);
        return true;
    }
    why = "unknown setting \"" + key + "\"";
    return false;
}

bool readFile(const std::string& path, bool mustExist, LobbyConfig& config, std::string& why) {
    std::ifstream in(path);
    if (!in) {
        if (!mustExist) return true;
        why = "cannot read the config file " + path;
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line) && lineNumber < 10000) {
        ++lineNumber;
        const std::string text = trimmed(line.substr(0, line.find('#')));
        if (text.empty()) continue;
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) {
            why = path + " line " + std::to_string(lineNumber) + ": wants KEY = VALUE";
            return false;
        }
        if (!apply(trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1)), config, why)) {
            why = path + " line " + std::to_string(lineNumber) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

bool readLobbyConfig(const std::vector<std::string>& args, LobbyConfig& config, std::string& why) {
    config = LobbyConfig{};
    std::string file = DEFAULT_LOBBY_CONFIG;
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
    return true;
}

std::string lobbyUsage() {
    return "usage: senvaro-lobby [--port N] [--bind ADDRESS] [--max-clients N] [--max-rooms N]\n"
           "                     [--clients-per-address N] [--code-tries-per-minute N]\n"
           "                     [--relay-bytes-per-second N] [--spectator-log-bytes N]\n"
           "                     [--room-seconds N] [--log-rooms 0|1] [--config FILE]\n"
           "The lobby of online play: rooms by code and quick matches, hole punching between the\n"
           "two players and a relay when no direct path opens, spectators. UDP, default port 7350.\n"
           "Settings come from the command line, then the config file (default " +
           std::string(DEFAULT_LOBBY_CONFIG) + ").\n";
}
