// The lobby on the network: one ENet host on a UDP port, its connections handed to LobbyRooms.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "lobby_rooms.h"

struct LobbyServerOptions {
    std::string bind = "0.0.0.0";             // the IPv4 address to listen on
    std::uint16_t port = DEFAULT_LOBBY_PORT;  // 0: any free one (tests)
    int maxClients = 4000;                    // ENet peers at once (at most 4095)
    // New connections (ENet CONNECT datagrams) taken from one address a minute: ENet answers a
    // CONNECT, and resends the answer a few times, to its source, which may be forged; past this
    // an address gets no answer until the minute is over, so the lobby amplifies nothing much.
    int connectsPerAddressPerMinute = 30;
    LobbyLimits limits;
    bool logRooms = true;  // a line per room created, paired and closed
};

class LobbyServer {
public:
    // Listens; null with a message when the port cannot be opened.
    static std::unique_ptr<LobbyServer> open(const LobbyServerOptions& options, std::string& error);
    ~LobbyServer();
    LobbyServer(const LobbyServer&) = delete;
    LobbyServer& operator=(const LobbyServer&) = delete;

    // Waits up to timeoutMs for traffic and handles all of it, then expires old rooms.
    void serviceOnce(int timeoutMs);
    // Serves until `stop` is set (checked at least every 100 ms).
    void run(const std::atomic<bool>& stop);

    [[nodiscard]] std::uint16_t port() const { return port_; }
    [[nodiscard]] LobbyStats stats() const;
    [[nodiscard]] const LobbyRooms& rooms() const;

    struct Impl;

private:
    LobbyServer() = default;
    std::unique_ptr<Impl> impl_;
    std::uint16_t port_ = 0;
};
