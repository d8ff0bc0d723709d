// The service's settings: the command line over the config file over the defaults.
#pragma once

#include <string>
#include <vector>

#include "scores_service.h"

// The config file read when --config names none (and it exists).
constexpr const char* DEFAULT_CONFIG_FILE = "/etc/senvaro-scores/senvaro-scores.conf";

// Everything the program is started with.
struct ServiceConfig {
    std::string listen = "127.0.0.1:7341";
    std::string database;  // a libpq connection string or postgresql:// URL
    std::string data;      // the game data archive the matches are played with
    ServiceOptions options;
    bool help = false;
    bool version = false;
};

// Reads the arguments and the config file they name (or the default one); false with the
// problem. Keys of the file are the long options without their dashes: "listen = 0.0.0.0:7341".
bool readServiceConfig(const std::vector<std::string>& args, ServiceConfig& config, std::string& why);
// The usage text.
[[nodiscard]] std::string serviceUsage();
