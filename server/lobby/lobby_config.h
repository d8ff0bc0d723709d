// The lobby's settings: the command line over the config file over the defaults.
#pragma once

#include <string>
#include <vector>

#include "lobby_server.h"

// The config file read when --config names none (and it exists).
constexpr const char* DEFAULT_LOBBY_CONFIG = "/etc/senvaro-lobby/senvaro-lobby.conf";

struct LobbyConfig {
    LobbyServerOptions server;
    bool help = false;
    bool version = false;
};

// Reads the arguments and the config file they name (or the default one); false with the
// problem. Keys of the file are the long options without their dashes: "port = 7350".
bool readLobbyConfig(const std::vector<std::string>& args, LobbyConfig& config, std::string& why);
// The usage text.
[[nodiscard]] std::string lobbyUsage();
