// The lobby's settings.
#include "lobby_config.h"

#include "service_settings.h"

namespace {

// The numeric settings: key, range, where it goes.
struct NumberKey {
    const char* key;
    long low;
    long high;
    // Each row sets one of the two member pointers and leaves the other null: direct for a field
    // of the server options, limit for a field of the limits inside them.
    int LobbyServerOptions::*direct;
    int LobbyLimits::*limit;
};

// Every upper bound fits an int, the largest being 1 << 30, so apply() can narrow the checked
// number without loss. room-seconds ends at 65535 because the lobby sends it in a 16-bit field.
// With spectator-log-bytes at 0, the first piece that isn't empty already ends the kept stream.
const NumberKey NUMBER_KEYS[] = {
    {"max-clients", 1, 4095, &LobbyServerOptions::maxClients, nullptr},
    {"connects-per-address-per-minute", 1, 1000000, &LobbyServerOptions::connectsPerAddressPerMinute,
     nullptr},
    {"max-rooms", 1, 1000000, nullptr, &LobbyLimits::maxRooms},
    {"clients-per-address", 1, 4095, nullptr, &LobbyLimits::clientsPerAddress},
    {"code-tries-per-minute", 1, 100000, nullptr, &LobbyLimits::codeTriesPerMinute},
    {"relay-bytes-per-second", 1024, 1 << 30, nullptr, &LobbyLimits::relayBytesPerSecond},
    {"spectator-log-bytes", 0, 64 << 20, nullptr, &LobbyLimits::spectatorLogBytes},
    {"room-seconds", 10, 65535, nullptr, &LobbyLimits::roomSeconds},
};

// Puts one setting into the config, whether it came from the file or the command line. A refused
// value leaves the config as it was, because the number is parsed into a local first. A key given
// twice takes the later value.
bool apply(const std::string& key, const std::string& value, LobbyConfig& config, std::string& why) {
    long n = 0;
    if (key == "port") {
        // The range check makes the cast to 16 bits exact.
        if (!settingNumber(value, 0, 65535, n)) {
            why = "port wants a number from 0 to 65535";
            return false;
        }
        config.server.port = static_cast<std::uint16_t>(n);
        return true;
    }
    if (key == "bind") {
        // Taken as it stands; nothing here checks that it is an address.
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
        if (!settingNumber(value, k.low, k.high, n)) {
            why = key + " wants a number from " + std::to_string(k.low) + " to " + std::to_string(k.high);
            return false;
        }
        // The row's member pointer picks the field, so a new numeric setting needs a row in the
        // table and no code here.
        if (k.direct != nullptr) config.server.*k.direct = static_cast<int>(n);
        if (k.limit != nullptr) config.server.limits.*k.limit = static_cast<int>(n);
        return true;
    }
    why = "unknown setting \"" + key + "\"";
    return false;
}

}  // namespace

// Starts from a fresh config, so whatever neither source names keeps its default. After --help or
// --version the settings are those defaults. After a failure the config may hold the settings
// taken before the bad one.
bool readLobbyConfig(const std::vector<std::string>& args, LobbyConfig& config, std::string& why) {
    config = LobbyConfig{};
    ServiceArgs asked;
    const ApplySetting take = [&](const std::string& key, const std::string& value, std::string& problem) {
        return apply(key, value, config, problem);
    };
    if (!readServiceSettings(args, DEFAULT_LOBBY_CONFIG, take, asked, why)) return false;
    config.help = asked.help;
    config.version = asked.version;
    return true;
}

std::string lobbyUsage() {
    return "usage: senvaro-lobby [--port N] [--bind ADDRESS] [--max-clients N] [--max-rooms N]\n"
           "                     [--clients-per-address N] [--connects-per-address-per-minute N]\n"
           "                     [--code-tries-per-minute N]\n"
           "                     [--relay-bytes-per-second N] [--spectator-log-bytes N]\n"
           "                     [--room-seconds N] [--log-rooms 0|1] [--config FILE]\n"
           "The lobby of online play: rooms by code and quick matches, hole punching between the\n"
           "two players and a relay when no direct path opens, spectators. UDP, default port 7350.\n"
           "Settings come from the command line, then the config file (default " +
           std::string(DEFAULT_LOBBY_CONFIG) + ").\n";
}
