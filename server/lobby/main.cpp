// senvaro-lobby: the lobby server of online play. Logs to standard output (the journal's).
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "lobby_config.h"
#include "senvaro_version.h"

namespace {

// Set in the signal handler and polled by LobbyServer::run between service rounds, so a stop lets
// the current round finish.
std::atomic<bool> gStop{false};

// Only stores the flag, since little else is allowed inside a signal handler; the closing log line
// and the ENet teardown happen back in main.
void onSignal(int) { gStop.store(true); }

}  // namespace

int main(int argc, char** argv) {
    // Line buffering makes each log line go out whole even when stdout is a pipe; it has to be set
    // before the first output.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::vector<std::string> args(argv + 1, argv + argc);
    LobbyConfig config;
    std::string why;
    // A bad command line exits with 2, a failure to listen with 1.
    if (!readLobbyConfig(args, config, why)) {
        std::fprintf(stderr, "senvaro-lobby: %s\n%s", why.c_str(), lobbyUsage().c_str());
        return 2;
    }
    if (config.help) {
        std::printf("%s", lobbyUsage().c_str());
        return 0;
    }
    if (config.version) {
        std::printf("senvaro-lobby %s\n", SENVARO_VERSION);
        return 0;
    }
    auto server = LobbyServer::open(config.server, why);
    if (!server) {
        std::fprintf(stderr, "senvaro-lobby: %s\n", why.c_str());
        return 1;
    }
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    // Prints the bound port, not the configured one: with port 0 the system picks it.
    std::printf("[INFO] lobby: senvaro-lobby %s listening on UDP %s:%u\n", SENVARO_VERSION,
                config.server.bind.c_str(), static_cast<unsigned>(server->port()));
    server->run(gStop);
    const LobbyStats s = server->stats();
    std::printf("[INFO] lobby: stopped; %llu rooms, %llu pairs, %llu bytes relayed\n",
                static_cast<unsigned long long>(s.roomsCreated), static_cast<unsigned long long>(s.pairs),
                static_cast<unsigned long long>(s.relayedBytes));
    return 0;
}
