// The ENet link and its handshake. The host accepts one peer; ENet's own buffers are capped far
// below its defaults (32 MiB), since no packet of ours comes near a kilobyte.
#include "net/enet_link.h"

#include <enet/enet.h>

#include <cstdlib>
#include <random>
#include <utility>

namespace {

// Runs a two-machine link as a state machine driven by ENet events. poll() and receive() both pump
// service(), which passes reliable packets to the handshake until the link is Ready and queues the
// rest for receive(). The guest says hello once connected; the host compares version, then data,
// and answers with a welcome that carries the match's start, or with a refusal. Failures after
// construction end in fail(), which keeps the reason and lets queued packets leave first. Both
// sides share one peer pointer, null while nobody is connected, and one timestamp that measures
// how long the current state has lasted.
constexpr std::size_t CHANNELS = 2;
constexpr enet_uint8 RELIABLE_CHANNEL = 0;
constexpr enet_uint8 UNRELIABLE_CHANNEL = 1;
constexpr std::size_t MAX_ENET_PACKET = 1024;
constexpr std::size_t MAX_WAITING = 64 * 1024;

// ENet is started once for the process, on the first link.
bool startEnet(std::string& error) {
    // The static runs the start-up once and remembers its outcome, so a failed start is not
    // retried: later calls get the same false and the message again.
    static const bool started = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    if (!started) error = "the network library could not start";
    return started;
}

// The packet limit holds for sending too: enet_peer_send refuses anything above 1024 bytes, and
// send() then discards it.
void capBuffers(ENetHost* host) {
    host->maximumPacketSize = MAX_ENET_PACKET;
    host->maximumWaitingData = MAX_WAITING;
}

// A session id no earlier session is likely to have had; never 0, which means "none".
std::uint32_t newSessionId() {
    std::random_device device;
    std::uint32_t id = 0;
    while (id == 0) id = device();
    return id;
}

}  // namespace

// Keeps ENet's types out of the header. It has no destructor, so the host must be destroyed by
// hand: in join() when connecting fails, afterwards by ~EnetLink.
struct EnetLink::Impl {
    ENetHost* host = nullptr;
    // Owned by the host. The guest has it from join() on, the host only from the connect event;
    // service() compares it with an event's peer to recognise the other side.
    ENetPeer* peer = nullptr;
    // What the host hands out in its welcome; a guest leaves both at their defaults and reads the
    // host's values from result().
    std::uint32_t randomState = 1;
    int look = 0;
};

// Splits at the last colon: "myhost:8000" gives "myhost" and 8000, and "myhost" alone keeps the
// default port. On failure host and port may already have been overwritten.
bool splitHostPort(const std::string& text, std::string& host, std::uint16_t& port, std::string& error) {
    const std::size_t colon = text.rfind(':');
    host = text.substr(0, colon);
    port = DEFAULT_ONLINE_PORT;
    if (colon != std::string::npos) {
        const std::string digits = text.substr(colon + 1);
        long value = 0;
        bool ok = !digits.empty() && digits.size() <= 5;
        for (char c : digits) {
            if (c < '0' || c > '9') ok = false;
            value = value * 10 + (c - '0');
        }
        // An empty port, as in "myhost:", is refused here, and so is 70000, which passes the
        // length test with its five digits but exceeds 65535.
        if (!ok || value < 1 || value > 65535) {
            error = "not a port number: \"" + digits + "\" (1 to 65535)";
            return false;
        }
        port = static_cast<std::uint16_t>(value);
    }
    if (host.empty()) {
        error = "no host name or address in \"" + text + "\"";
        return false;
    }
    return true;
}

EnetLink::EnetLink(std::unique_ptr<Impl> impl, bool isHost, const PeerIdentity& identity)
    : impl_(std::move(impl)),
      isHost_(isHost),
      identity_(identity),
      state_(isHost ? LinkState::Listening : LinkState::Connecting) {}

// The host goes last because the peer lives inside it. Both factories build a link only around a
// created host, so it is never null here.
EnetLink::~EnetLink() {
    if (impl_->peer != nullptr) {
        // The flush must precede enet_peer_disconnect_now, which throws away the peer's queues.
        enet_host_flush(impl_->host);  // a bye still queued goes out first
        enet_peer_disconnect_now(impl_->peer, 0);
    }
    enet_host_destroy(impl_->host);
}

std::unique_ptr<EnetLink> EnetLink::host(std::uint16_t port, const PeerIdentity& identity, std::uint32_t randomState,
                                         int look, std::string& error) {
    if (!startEnet(error)) return nullptr;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    auto impl = std::make_unique<Impl>();
    impl->host = enet_host_create(&address, 1, CHANNELS, 0, 0);
    if (impl->host == nullptr) {
        error = "cannot listen on UDP port " + std::to_string(port) + " (in use, or not allowed)";
        return nullptr;
    }
    capBuffers(impl->host);
    impl->randomState = randomState;
    // Any look other than 0 becomes 1, so a 5 is sent to the guest as 1.
    impl->look = look == 0 ? 0 : 1;
    std::unique_ptr<EnetLink> link(new EnetLink(std::move(impl), true, identity));
    ENetAddress bound{};
    // For port 0 the system picks the port, so the socket is asked which one it got; if that
    // fails, the requested number stands.
    link->port_ = enet_socket_get_address(link->impl_->host->socket, &bound) == 0 ? bound.port : port;
    return link;
}

std::unique_ptr<EnetLink> EnetLink::join(const std::string& host, std::uint16_t port, const PeerIdentity& identity,
                                         std::string& error) {
    if (!startEnet(error)) return nullptr;
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0) {
        error = "unknown host: " + host;
        return nullptr;
    }
    address.port = port;
    auto impl = std::make_unique<Impl>();
    // A null address makes a host that takes no incoming connections, with room for the single
    // outgoing peer.
    impl->host = enet_host_create(nullptr, 1, CHANNELS, 0, 0);
    if (impl->host == nullptr) {
        error = "cannot open a UDP socket";
        return nullptr;
    }
    capBuffers(impl->host);
    // Only starts the connection. A peer returned here does not mean the host has answered; that
    // shows later as a connect event in service().
    impl->peer = enet_host_connect(impl->host, &address, CHANNELS, 0);
    if (impl->peer == nullptr) {
        enet_host_destroy(impl->host);
        error = "cannot connect to " + host;
        return nullptr;
    }
    std::unique_ptr<EnetLink> link(new EnetLink(std::move(impl), false, identity));
    link->port_ = port;
    return link;
}

void EnetLink::poll(std::int64_t nowMs) {
    now_ = nowMs;
    // -1 means not polled yet. The clock starts at the first poll, so time between creating the
    // link and polling it does not count towards the timeout.
    if (stateSince_ < 0) stateSince_ = nowMs;
    // Comes before the timeout test, so an answer that has already arrived still counts in a late
    // frame.
    service();
    const bool waiting = state_ == LinkState::Connecting || state_ == LinkState::Handshaking;
    // The limit is exclusive: a state entered at 1000 ms survives a poll at 6000 and times out at
    // 6001. Entering Handshaking restarts the count, so a guest may spend up to 5 seconds in each
    // of the two phases.
    if (!waiting || now_ - stateSince_ <= CONNECT_TIMEOUT_MS) return;
    if (isHost_) {
        // A guest that connected and never said hello: let it go and wait for another.
        if (impl_->peer != nullptr) enet_peer_reset(impl_->peer);
        // enet_peer_reset raises no disconnect event on this side, so the peer and state are put
        // back by hand.
        impl_->peer = nullptr;
        state_ = LinkState::Listening;
        stateSince_ = now_;
        return;
    }
    fail(OnlineEnd::ConnectFailed, {}, {},
         state_ == LinkState::Connecting ? "no answer from the host" : "the host did not finish the handshake");
}

void EnetLink::cancel() {
    // A link that has already failed keeps its first reason instead of turning into Cancelled.
    if (state_ == LinkState::Failed) return;
    disconnect();
    fail(OnlineEnd::Cancelled, {}, {}, "cancelled");
}

// The state is left as it is; only closed() tells. The peer stays set until ENet reports the
// disconnect, so poll() should go on for the goodbye to complete.
void EnetLink::disconnect() {
    if (impl_->peer != nullptr) {
        enet_peer_disconnect_later(impl_->peer, 0);
        enet_host_flush(impl_->host);
    }
    closed_ = true;
}

// Any refusal must be sent before this call, since ENet accepts no more packets for a peer once
// its disconnect is requested. closed_ is not touched, so a failed handshake shows in state() and
// not in closed().
void EnetLink::fail(OnlineEnd reason, std::string ours, std::string theirs, std::string message) {
    state_ = LinkState::Failed;
    failure_ = {reason, std::move(ours), std::move(theirs), std::move(message)};
    if (impl_->peer != nullptr) {
        // Whatever was queued (a refusal) goes out before the disconnect.
        enet_peer_disconnect_later(impl_->peer, 0);
        enet_host_flush(impl_->host);
    }
}

void EnetLink::sendNow(const Packet& packet) {
    send(writePacket(packet), Delivery::Reliable);
}

void EnetLink::send(const std::vector<std::uint8_t>& bytes, Delivery delivery) {
    if (impl_->peer == nullptr || closed_) return;
    const bool reliable = delivery == Delivery::Reliable;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (packet == nullptr) return;
    // ENet takes ownership of the packet only when the send succeeds; otherwise it must be
    // destroyed here.
    if (enet_peer_send(impl_->peer, reliable ? RELIABLE_CHANNEL : UNRELIABLE_CHANNEL, packet) != 0)
        enet_packet_destroy(packet);
    // Sends at once instead of waiting for the next service() call.
    enet_host_flush(impl_->host);
}

// Services first, so packets that came in since the last poll are returned in the same frame.
// Packets queued before the link closed can still be read; with nothing queued, bytes is left
// unchanged.
bool EnetLink::receive(std::vector<std::uint8_t>& bytes) {
    service();
    if (received_.empty()) return false;
    bytes = std::move(received_.front());
    received_.pop_front();
    return true;
}

void EnetLink::service() {
    ENetEvent event;
    // A timeout of 0 makes this return at once; the loop empties what is pending and ends on no
    // event or an error.
    while (enet_host_service(impl_->host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                if (isHost_ && state_ == LinkState::Listening) {
                    impl_->peer = event.peer;
                    state_ = LinkState::Handshaking;
                    stateSince_ = now_;
                } else if (!isHost_ && state_ == LinkState::Connecting) {
                    state_ = LinkState::Handshaking;
                    stateSince_ = now_;
                    sendNow(helloPacket(identity_.gameVersion, identity_.dataChecksum));
                } else if (event.peer != impl_->peer) {
                    enet_peer_reset(event.peer);  // a second guest
                }
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                // Copied out because the data belongs to the ENet packet, which is destroyed next,
                // before any of the early exits.
                std::vector<std::uint8_t> bytes(event.packet->data, event.packet->data + event.packet->dataLength);
                enet_packet_destroy(event.packet);
                if (event.peer != impl_->peer) break;
                // The state is looked at anew for each packet, so a reliable packet right behind
                // the welcome is already queued for the match within the same loop.
                if (state_ == LinkState::Handshaking && event.channelID == RELIABLE_CHANNEL)
                    onHandshakePacket(bytes);
                else if (state_ == LinkState::Ready || state_ == LinkState::Handshaking)
                    received_.push_back(std::move(bytes));  // inputs may overtake the welcome
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                if (event.peer != impl_->peer) break;
                // Cleared before fail() below, which then has no peer left to disconnect.
                impl_->peer = nullptr;
                if (state_ == LinkState::Ready) {
                    // The match was running, so this is a close and not a failure: the state stays
                    // Ready and queued packets remain readable.
                    closed_ = true;
                } else if (isHost_ && state_ == LinkState::Handshaking) {
                    state_ = LinkState::Listening;
                    stateSince_ = now_;
                } else if (state_ != LinkState::Failed) {
                    // Only a guest gets here, since a host with a peer is Handshaking, Ready or
                    // Failed.
                    fail(OnlineEnd::ConnectFailed, {}, {},
                         state_ == LinkState::Connecting ? "no answer from the host" : "the host closed the connection");
                }
                break;
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
}

void EnetLink::onHandshakePacket(const std::vector<std::uint8_t>& bytes) {
    Packet packet;
    const PacketError error = readPacket(bytes.data(), bytes.size(), PacketExpectation{}, packet);
    if (isHost_) {
        if (error == PacketError::Version) {
            // A game speaking another protocol is another version, whatever it would say.
            sendNow(refusePacket(RefuseReason::Version, identity_.gameVersion, identity_.dataChecksum));
            return fail(OnlineEnd::VersionRefused, identity_.gameVersion, "another protocol",
                        "the guest's game speaks another protocol");
        }
        if (error != PacketError::None || packet.kind != PacketKind::Hello) {
            // A bad packet is counted and ignored without ending the handshake; the guest may
            // still send a proper hello before the timeout.
            ++dropped_;
            return;
        }
        const HelloMessage& hello = packet.hello;
        // Version is checked before data, so a guest that differs in both is told about the
        // version.
        if (hello.gameVersion != identity_.gameVersion) {
            sendNow(refusePacket(RefuseReason::Version, identity_.gameVersion, identity_.dataChecksum));
            return fail(OnlineEnd::VersionRefused, identity_.gameVersion, hello.gameVersion,
                        "the guest has version " + hello.gameVersion + ", this game " + identity_.gameVersion);
        }
        if (hello.dataChecksum != identity_.dataChecksum) {
            sendNow(refusePacket(RefuseReason::Data, identity_.gameVersion, identity_.dataChecksum));
            return fail(OnlineEnd::DataRefused, identity_.dataChecksum, hello.dataChecksum,
                        "the guest's data is " + hello.dataChecksum + ", this game's " + identity_.dataChecksum);
        }
        // The host alone decides the match's start: a fresh session id, its own random state and
        // look, and first step 0. It is Ready as soon as the welcome is sent, without waiting for
        // a reply.
        result_ = {newSessionId(), impl_->randomState, impl_->look, 0};
        sendNow(welcomePacket(result_.session, {result_.randomState, result_.look, result_.firstStep}));
        state_ = LinkState::Ready;
        return;
    }
    if (error != PacketError::None || (packet.kind != PacketKind::Welcome && packet.kind != PacketKind::Refuse)) {
        ++dropped_;
        return;
    }
    if (packet.kind == PacketKind::Welcome) {
        // The guest adopts the host's values as they come, so both sides hold the same result.
        result_ = {packet.session, packet.welcome.randomState, packet.welcome.look, packet.welcome.firstStep};
        state_ = LinkState::Ready;
        return;
    }
    // A refusal carries the host's version and checksum, which become "theirs" here. Any reason
    // other than Version is reported as a data difference.
    const RefuseMessage& refuse = packet.refuse;
    if (refuse.reason == RefuseReason::Version)
        fail(OnlineEnd::VersionRefused, identity_.gameVersion, refuse.gameVersion,
             "the host has version " + refuse.gameVersion + ", this game " + identity_.gameVersion);
    else
        fail(OnlineEnd::DataRefused, identity_.dataChecksum, refuse.dataChecksum,
             "the host's data is " + refuse.dataChecksum + ", this game's " + identity_.dataChecksum);
}
