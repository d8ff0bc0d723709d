// The service's settings.
#include "service_config.h"

#include "service_settings.h"

#ifndef SENVARO_SCORES_DATA
// A build that defines SENVARO_SCORES_DATA itself keeps its own path. This fallback is a relative
// name, so where it points depends on the directory the process runs in.
#define SENVARO_SCORES_DATA "Senvaro.physfs"
#endif

namespace {

// One setting by its key; false with the problem.
bool apply(const std::string& key, const std::string& value, ServiceConfig& config, std::string& why) {
    // Shared by the numeric branches below. Each range is checked on the long first, so the casts
    // to int and size_t cannot lose anything.
    long n = 0;
    if (key == "listen") {
        std::string host;
        int port = 0;
        // The split is only a check: host and port are dropped and the text is stored whole.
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
        if (!settingNumber(value, 0, 1000000, n)) {
            why = "requests-per-minute wants a number from 0 to 1000000";
            return false;
        }
        config.options.requestsPerMinute = static_cast<int>(n);
    } else if (key == "threads") {
        if (!settingNumber(value, 1, 256, n)) {
            why = "threads wants a number from 1 to 256";
            return false;
        }
        config.options.threads = static_cast<int>(n);
    } else if (key == "max-body-bytes") {
        // 256L << 20 is 268435456, the upper bound the message spells out; change both together.
        if (!settingNumber(value, 1024, 256L << 20, n)) {
            why = "max-body-bytes wants a number from 1024 to 268435456";
            return false;
        }
        config.options.limits.maxBodyBytes = static_cast<std::size_t>(n);
    } else {
        // An unknown key is an error, so a misspelt setting is reported instead of silently
        // leaving its default.
        why = "unknown setting \"" + key + "\"";
        return false;
    }
    return true;
}

}  // namespace

bool readServiceConfig(const std::vector<std::string>& args, ServiceConfig& config, std::string& why) {
    // Start from the defaults, so nothing the caller's object held before survives. After a
    // failure, config may hold the settings applied up to that point.
    config = ServiceConfig{};
    // Set before the settings are read, so that a data setting can replace it.
    config.data = SENVARO_SCORES_DATA;
    ServiceArgs asked;
    const ApplySetting take = [&](const std::string& key, const std::string& value, std::string& problem) {
        return apply(key, value, config, problem);
    };
    if (!readServiceSettings(args, DEFAULT_CONFIG_FILE, take, asked, why)) return false;
    config.help = asked.help;
    config.version = asked.version;
    // Leave before the database check, so help and version work without a database.
    if (asked.help || asked.version) return true;
    // An empty database setting is refused the same way as a missing one.
    if (config.database.empty()) {
        why = "no database: give --database URL or database = URL in " + asked.file;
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
