// The lobby's rooms and rules, apart from the network: connections come in as ids with the
// endpoint they were seen from, packets as bytes, and everything the lobby says goes out through
// LobbyOutput. The ENet server (lobby_server.h), the tests, the fuzz target and the bench drive it
// alike.
//
// A room is made by Create (a code valid for joining and watching for ROOM_SECONDS, or until a
// player says the match is over) or by Quick (the waiting player's room, found by its game
// version and data). A paired room relays between its two players and passes the host's stream
// to at most MAX_SPECTATORS spectators, all within the room's byte budget. The lobby only ever
// sends to connections (ENet's handshake answered from that address first), so it cannot be
// made to send to an address that never wrote to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/lobby_protocol.h"

using ClientId = std::uint32_t;

// What one lobby allows.
struct LobbyLimits {
    int maxRooms = 5000;              // rooms at once (waiting or paired)
    int clientsPerAddress = 16;       // connections from one IPv4 address
    int codeTriesPerMinute = 10;      // Join and Watch requests from one address (a burst of as many)
    int relayBytesPerSecond = 32768;  // what one room's players and host stream may send through
    int spectatorLogBytes = 1 << 20;  // the host's stream kept for late spectators
    int roomSeconds = 600;            // how long a code stays valid
};

// Where the lobby's words go.
class LobbyOutput {
public:
    virtual ~LobbyOutput() = default;
    virtual void send(ClientId to, const std::vector<std::uint8_t>& bytes, bool reliable) = 0;
    // Lets the connection go once what is queued for it went out.
    virtual void disconnect(ClientId client) = 0;
};

// Counts, for the log, the tests and the bench.
struct LobbyStats {
    std::size_t clients = 0;
    std::size_t rooms = 0;
    std::size_t waitingQuick = 0;  // quick-match rooms still without a guest
    std::uint64_t roomsCreated = 0;
    std::uint64_t pairs = 0;
    std::uint64_t relayedBytes = 0;
    std::uint64_t relayDroppedBytes = 0;  // over a room's budget
    std::uint64_t spectatedBytes = 0;     // sent out to spectators
    std::uint64_t refusals = 0;
    std::uint64_t badPackets = 0;
};

class LobbyRooms {
public:
    // randomBytes fills a buffer from a cryptographic source (getrandom in the program); the
    // tests may give a seeded one. log takes one line (no newline) or is empty.
    LobbyRooms(const LobbyLimits& limits, LobbyOutput& output,
               std::function<void(std::uint8_t*, std::size_t)> randomBytes,
               std::function<void(const std::string&)> log = {});
    ~LobbyRooms();
    LobbyRooms(const LobbyRooms&) = delete;
    LobbyRooms& operator=(const LobbyRooms&) = delete;

    // A new connection seen from `from`. False (and it is refused and let go) when its address
    // has too many already.
    bool connected(ClientId client, const LobbyEndpoint& from, std::int64_t nowMs);
    // The connection ended (left, timed out, or let go).
    void disconnected(ClientId client, std::int64_t nowMs);
    // One packet from a connection, on the reliable channel or not.
    void received(ClientId client, const std::uint8_t* data, std::size_t size, bool reliable,
                  std::int64_t nowMs);
    // Expires rooms whose codes ran out; call now and then (the server: every service round).
    void tick(std::int64_t nowMs);

    [[nodiscard]] LobbyStats stats() const;
    // Bytes the lobby holds for its rooms and clients (the tables and the spectator streams), for
    // the bench.
    [[nodiscard]] std::size_t heldBytes() const;
    // A room's code draws from this alphabet and length; exposed for the tests.
    [[nodiscard]] std::string newCode();

private:
    struct Client;
    struct Room;
    struct Address;
    void refuse(ClientId client, LobbyRefusal reason, const Room* room = nullptr);
    void sendTo(ClientId client, const LobbyPacket& packet, bool reliable = true);
    bool takeCodeTry(Client& client, std::int64_t nowMs);
    void refill(Address& address, std::int64_t nowMs) const;
    Room* roomByCode(const std::string& code);
    Room& makeRoom(ClientId host, const LobbyPacket& request, bool quick, std::int64_t nowMs);
    void pair(Room& room, ClientId guest, const LobbyPacket& request);
    void closeRoom(std::uint64_t roomId, ClientId leaving, LobbyClosed why);
    void retireCode(Room& room);
    void onRequest(ClientId id, Client& client, const LobbyPacket& packet, std::int64_t nowMs);
    void onRelay(Client& client, LobbyPacket& packet, bool reliable, std::int64_t nowMs);
    void onSpectate(Client& client, LobbyPacket& packet, std::int64_t nowMs);
    bool spend(Room& room, std::size_t bytes, std::int64_t nowMs);
    void sendViewers(const Room& room);
    void note(const std::string& line) const;
    std::uint32_t randomWord();

    LobbyLimits limits_;
    LobbyOutput& output_;
    std::function<void(std::uint8_t*, std::size_t)> random_;
    std::function<void(const std::string&)> log_;
    std::unordered_map<ClientId, std::unique_ptr<Client>> clients_;
    std::unordered_map<std::uint32_t, std::unique_ptr<Address>> addresses_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Room>> rooms_;
    std::unordered_map<std::string, std::uint64_t> codes_;
    // Quick-match rooms waiting for a guest, oldest first, by game version and data.
    std::map<std::string, std::deque<std::uint64_t>> quick_;
    std::uint64_t nextRoom_ = 1;
    LobbyStats counts_;
};
