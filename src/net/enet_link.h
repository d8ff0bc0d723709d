// The link between two machines: ENet over UDP (IPv4). The host listens on a port, the guest
// connects to it; both then run the handshake. Nothing blocks: poll() once a frame moves the
// connection on, so the screens keep drawing and the player can cancel at any time.
//
// Channel 0 is reliable (the handshake, checksums, bye), channel 1 plain unreliable (inputs,
// pings: the session's own sequence numbers order them). Every datagram carries ENet's CRC32,
// so a damaged one is dropped by ENet before it can move any of its windows.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/online_end.h"
#include "net/packet_link.h"
#include "net/packets.h"

constexpr std::uint16_t DEFAULT_ONLINE_PORT = 7340;
// How long one attempt of the guest waits for the host to answer, and how long the host keeps a
// connection that has not said hello.
constexpr std::int64_t CONNECT_TIMEOUT_MS = 5000;
// The guest's whole handshake: attempts of CONNECT_TIMEOUT_MS each until this is spent.
constexpr std::int64_t CONNECT_BUDGET_MS = 15000;
// ENet peer slots of a host: one for the guest, the rest for connections still saying hello
// (or never going to), so a forged CONNECT cannot take the only slot.
constexpr std::size_t HOST_PEER_SLOTS = 16;

// What a side tells the other in the handshake.
struct PeerIdentity {
    std::string gameVersion;
    std::string dataChecksum;  // "crc32:..." or "none"; two "none" count as equal
};

enum class LinkState {
    Listening,    // the host waits for a guest (hellos of connected guests are answered meanwhile)
    Connecting,   // the guest waits for the host to answer
    Handshaking,  // the guest is connected; hello and welcome (or refuse) under way
    Ready,        // handshake done: packets may flow, result() holds the match's start
    Failed,       // failure() says why; the link is dead
};

// What both sides start the match with.
struct HandshakeResult {
    std::uint32_t session = 0;
    std::uint32_t randomState = 1;
    int look = 0;
    int firstStep = 0;
};

// Why a link failed, with what each side has where they differ, so both can name it.
struct LinkFailure {
    // ConnectFailed, VersionRefused, DataRefused, HostBusy, Cancelled, PeerLeft
    OnlineEnd reason = OnlineEnd::None;
    std::string ours;     // this side's version or data checksum
    std::string theirs;   // the other side's
    std::string message;  // one line in English, for the log
};

// Splits "HOST" or "HOST:PORT" (port 1..65535, DEFAULT_ONLINE_PORT when left out). False, with
// a message, for an empty host or a bad port.
[[nodiscard]] bool splitHostPort(const std::string& text, std::string& host, std::uint16_t& port,
                                 std::string& error);

class EnetLink : public PacketLink {
public:
    // A host listening on `port` (0: any free port, see port()) that welcomes one guest with
    // the given random state and look. A guest it refuses (another version or data) is told
    // why and the host goes on listening; one that says hello while a guest is welcomed is
    // refused as busy. Null, with a message, when the port cannot be opened.
    static std::unique_ptr<EnetLink> host(std::uint16_t port, const PeerIdentity& identity,
                                          std::uint32_t randomState, int look, std::string& error);
    // A guest connecting to host:port (the name is looked up once, here). Null, with a
    // message, when ENet cannot start or the name is unknown.
    static std::unique_ptr<EnetLink> join(const std::string& host, std::uint16_t port,
                                          const PeerIdentity& identity, std::string& error);
    ~EnetLink() override;
    EnetLink(const EnetLink&) = delete;
    EnetLink& operator=(const EnetLink&) = delete;

    // Services the connection: runs the handshake, queues packets that arrived. nowMs is any
    // steady clock in milliseconds (only differences count).
    void poll(std::int64_t nowMs);
    // Gives up (the player cancelled): disconnects and fails with Cancelled.
    void cancel();
    // Sends bye's companion: disconnects once what is queued went out. The link is then closed.
    void disconnect();
    // The host after a match: lets the guest go (if still there) and listens for the next one
    // on the same port, with a new session id and the given random state.
    void listenAgain(std::uint32_t randomState);

    [[nodiscard]] LinkState state() const { return state_; }
    [[nodiscard]] const HandshakeResult& result() const { return result_; }
    [[nodiscard]] const LinkFailure& failure() const { return failure_; }
    // The port the host listens on (the one asked for, or the one the system gave for 0).
    [[nodiscard]] std::uint16_t port() const { return port_; }
    // Handshake packets refused as malformed or foreign.
    [[nodiscard]] int droppedPackets() const { return dropped_; }
    // The host: guests it refused so far, and the newest refusal (reason, what each side has).
    [[nodiscard]] int refusals() const { return refusals_; }
    [[nodiscard]] const LinkFailure& lastRefusal() const { return lastRefusal_; }
    // The guest: which attempt of its handshake runs (1 on), and the milliseconds of its budget
    // spent, for the connecting screen.
    [[nodiscard]] int attempt() const { return attempt_; }
    [[nodiscard]] std::int64_t connectingForMs() const { return startedAt_ < 0 ? 0 : now_ - startedAt_; }
    // The host: connections let go because they never said hello in time.
    [[nodiscard]] int connectionsLetGo() const { return letGo_; }

    void send(const std::vector<std::uint8_t>& bytes, Delivery delivery) override;
    bool receive(std::vector<std::uint8_t>& bytes) override;
    [[nodiscard]] bool closed() const override { return closed_; }

    struct Impl;  // public only so the file's ENet hook can name it

private:
    EnetLink(std::unique_ptr<Impl> impl, bool isHost, const PeerIdentity& identity);
    void service();
    void sweepCandidates();
    void retryConnect();
    void onHostHandshake(struct _ENetPeer* from, const std::vector<std::uint8_t>& bytes);
    void onGuestHandshake(const std::vector<std::uint8_t>& bytes);
    void refuse(struct _ENetPeer* to, RefuseReason reason, OnlineEnd end, std::string theirs,
                std::string message);
    void fail(OnlineEnd reason, std::string ours, std::string theirs, std::string message);
    void sendNow(const Packet& packet);

    std::unique_ptr<Impl> impl_;
    bool isHost_;
    PeerIdentity identity_;
    LinkState state_;
    HandshakeResult result_;
    LinkFailure failure_;
    std::uint16_t port_ = 0;
    std::int64_t now_ = 0;
    std::int64_t stateSince_ = -1;
    std::int64_t startedAt_ = -1;
    int attempt_ = 1;
    bool closed_ = false;
    int dropped_ = 0;
    int refusals_ = 0;
    int letGo_ = 0;
    LinkFailure lastRefusal_;
    std::deque<std::vector<std::uint8_t>> received_;
};
