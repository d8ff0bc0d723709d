// The game's side of the lobby server: create a room, join one by its code, quick match, or
// watch a room's match. Once two players are paired the lobby tells each the other's public and
// local endpoints; both punch at once (raw datagrams on the same socket) and the host connects
// to the first endpoint that answers. A direct ENet connection within PUNCH_WINDOW_MS is the
// match's path; otherwise the lobby relays the match's packets. Either way the client is the
// match's PacketLink, carrying the game's own packets unchanged, so the rollback match and the
// online lobby run over it as over an EnetLink.
//
// Shape (kept stable for the game side):
//   LobbyOptions options;                 // lobby address, request, code, identity, look, ...
//   auto client = LobbyClient::start(options, error);   // null + error when ENet or the name fails
//   each frame: client->poll(nowMs);
//     stage() Connecting -> Waiting (roomCode() known for a created room) -> Punching ->
//     Handshaking -> Ready (result(): session, random state, look; path(): direct or relayed)
//     or Watching (a spectator: receiveSpectated() gives the host's stream from its start)
//     or Failed (failure(): reason, message; refusal(): what the lobby said)
//   linkState() maps the stage onto EnetLink's LinkState for the existing screens.
//   Ready: send()/receive()/closed() as any PacketLink; isHost(); sendToSpectators() (host);
//   spectators(); lobbyRoundTripMs(); matchOver() when the match is decided; disconnect() to go.
// Escape: cancel().
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/enet_link.h"
#include "net/lobby_protocol.h"
#include "net/packet_link.h"

// How long the two players try for a direct path before the lobby relays.
constexpr std::int64_t PUNCH_WINDOW_MS = 3000;
// How often a punch goes to each of the other's endpoints while punching.
constexpr std::int64_t PUNCH_INTERVAL_MS = 100;
// How long reaching the lobby may take before the client gives up.
constexpr std::int64_t LOBBY_CONNECT_MS = 5000;
// How long a guest waits for the host's welcome once paired (punching included).
constexpr std::int64_t LOBBY_HANDSHAKE_MS = 10000;

enum class LobbyRequest { CreateRoom, JoinRoom, QuickMatch, WatchRoom };

enum class LobbyStage {
    Connecting,   // reaching the lobby and sending the request
    Waiting,      // a created room waits for its guest (roomCode()), or a quick match for a partner
    Punching,     // paired: trying for a direct path
    Handshaking,  // the path is chosen; the host's welcome is under way
    Ready,        // the match may start: result(), path()
    Watching,     // a spectator in the room
    Failed,       // failure(), refusal()
};

enum class MatchPath { None, Direct, Relayed };

struct LobbyOptions {
    std::string lobbyHost;  // name or address of the lobby
    std::uint16_t lobbyPort = DEFAULT_LOBBY_PORT;
    LobbyRequest request = LobbyRequest::CreateRoom;
    std::string code;               // JoinRoom and WatchRoom: as typed (normalised here)
    PeerIdentity identity;          // this game's version and data checksum
    std::uint32_t randomState = 1;  // should this side host: the match's random state
    int look = 0;                   // and its look
    std::uint16_t localPort = 0;    // the game's UDP port (0: any free one)
    bool tryDirect = true;          // false: no punching, the lobby relays at once
};

class LobbyClient : public PacketLink {
public:
    // Opens the game's socket and connects to the lobby. Null, with a message, when ENet cannot
    // start, the socket cannot be opened, the lobby's name is unknown or a typed code is not six
    // letters of the alphabet.
    static std::unique_ptr<LobbyClient> start(const LobbyOptions& options, std::string& error);
    ~LobbyClient() override;
    LobbyClient(const LobbyClient&) = delete;
    LobbyClient& operator=(const LobbyClient&) = delete;

    // Moves everything on: the lobby, the punching, the handshake, packets that arrived. Never
    // blocks; nowMs is any steady clock in milliseconds.
    void poll(std::int64_t nowMs);
    // The player gave up: tells the lobby, fails with Cancelled.
    void cancel();
    // Leaves the room (and the peer): queued packets go out first. The link is then closed.
    void disconnect();
    // The match was decided: the lobby closes the room (its code stops working).
    void matchOver();

    [[nodiscard]] LobbyStage stage() const { return stage_; }
    // The stage as the existing connecting screens know it.
    [[nodiscard]] LinkState linkState() const;
    // A created (or quick-matched) room's code, once the lobby gave it; empty before.
    [[nodiscard]] const std::string& roomCode() const { return code_; }
    // Seconds the created room's code stays valid for joining, as the lobby said.
    [[nodiscard]] int codeValidSeconds() const { return codeSeconds_; }
    // Paired as the host (the room's creator, or the one who waited in a quick match).
    [[nodiscard]] bool isHost() const { return host_; }
    [[nodiscard]] MatchPath path() const { return path_; }
    // ENet's smoothed round trip to the lobby (the relay's leg from this side), in ms.
    [[nodiscard]] int lobbyRoundTripMs() const;
    // Ready: the match's start, as EnetLink's handshake gives it.
    [[nodiscard]] const HandshakeResult& result() const { return result_; }
    // Failed: why (ConnectFailed with the lobby unreachable or refusing, VersionRefused,
    // DataRefused, Cancelled, PeerLeft) and a line for the log.
    [[nodiscard]] const LinkFailure& failure() const { return failure_; }
    // What the lobby refused with (None when it was not a refusal).
    [[nodiscard]] LobbyRefusal refusal() const { return refusal_; }
    // The port of the game's socket.
    [[nodiscard]] std::uint16_t port() const { return port_; }
    // Lobby packets and punches refused as malformed or foreign.
    [[nodiscard]] int droppedPackets() const { return dropped_; }

    // The host: one piece of the stream for the spectators (at most MAX_LOBBY_PAYLOAD bytes;
    // reliable and in order). The lobby keeps it for spectators who come later.
    void sendToSpectators(const std::vector<std::uint8_t>& bytes);
    // The host: spectators now watching, as the lobby last said.
    [[nodiscard]] int spectators() const { return viewers_; }
    // A spectator: the next piece of the host's stream, in order from its first; false when none.
    bool receiveSpectated(std::vector<std::uint8_t>& bytes);

    void send(const std::vector<std::uint8_t>& bytes, Delivery delivery) override;
    bool receive(std::vector<std::uint8_t>& bytes) override;
    [[nodiscard]] std::int64_t receivedAgeUs() const override { return receivedAge_; }
    [[nodiscard]] bool closed() const override { return closed_; }

    struct Impl;  // public only so the file's ENet hook can name it

private:
    explicit LobbyClient(const LobbyOptions& options);
    void service();
    void onLobbyPacket(const std::vector<std::uint8_t>& bytes);
    void onPaired(const LobbyPacket& packet);
    void onPathChosen(LobbyPath path);
    void onGamePacket(std::vector<std::uint8_t> bytes);
    void punch();
    void choosePath();
    void sendWelcome();
    void sendToLobby(const LobbyPacket& packet, bool reliable = true);
    void fail(OnlineEnd reason, std::string message, LobbyRefusal refusal = LobbyRefusal::None,
              std::string theirs = {});

    std::unique_ptr<Impl> impl_;
    LobbyOptions options_;
    LobbyStage stage_ = LobbyStage::Connecting;
    std::string code_;
    int codeSeconds_ = 0;
    bool host_ = false;
    MatchPath path_ = MatchPath::None;
    HandshakeResult result_;
    LinkFailure failure_;
    LobbyRefusal refusal_ = LobbyRefusal::None;
    std::uint16_t port_ = 0;
    std::int64_t now_ = 0;
    std::int64_t stageSince_ = -1;
    std::int64_t lastPunch_ = -1;
    bool closed_ = false;
    int dropped_ = 0;
    int viewers_ = 0;
    struct Received {
        std::vector<std::uint8_t> bytes;
        std::int64_t atUs;
    };
    std::deque<Received> received_;
    std::deque<std::vector<std::uint8_t>> spectated_;
    std::int64_t receivedAge_ = 0;
};
