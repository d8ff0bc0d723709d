// The ENet link and its handshake. The host welcomes one guest and keeps spare peer slots for
// connections still saying hello; ENet's own buffers are capped far below its defaults (32 MiB),
// since no packet of ours comes near a kilobyte.
#include "net/enet_link.h"

#include "net/enet_setup.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>

namespace {

constexpr std::size_t CHANNELS = ENET_CHANNELS;
constexpr enet_uint8 RELIABLE_CHANNEL = ENET_RELIABLE_CHANNEL;
constexpr enet_uint8 UNRELIABLE_CHANNEL = ENET_UNRELIABLE_CHANNEL;

}  // namespace

namespace {
struct Servicing;
}

struct EnetLink::Impl {
    ENetHost* host = nullptr;
    bool isHost = false;
    ENetPeer* peer = nullptr;  // the guest's host, or the host's welcomed guest
    ENetAddress target{};      // the guest: where it connects to
    std::uint32_t randomState = 1;
    int look = 0;
    // The host: when each other slot was first seen in use, by the connection's id.
    struct Seen {
        enet_uint32 connectId = 0;
        std::int64_t since = -1;
    };
    Seen seen[HOST_PEER_SLOTS];
    int evicted = 0;

    std::minstd_rand tieBreak{std::random_device{}()};
    DatagramArrivals arrivals;  // when each packet handed out arrived

    // The half-open peer seen longest ago (never seen: the newest), or null; among equals one
    // at random, so a flood faster than the clock's tick cannot aim at one slot.
    ENetPeer* oldestHalfOpen() {
        ENetPeer* oldest = nullptr;
        std::int64_t oldestSince = 0;
        unsigned ties = 0;
        for (std::size_t i = 0; i < host->peerCount && i < HOST_PEER_SLOTS; ++i) {
            ENetPeer* candidate = &host->peers[i];
            if (candidate->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT || candidate == peer) continue;
            const std::int64_t since = seen[i].since < 0 ? INT64_MAX : seen[i].since;
            if (oldest == nullptr || since < oldestSince) {
                oldest = candidate;
                oldestSince = since;
                ties = 1;
            } else if (since == oldestSince && tieBreak() % ++ties == 0) {
                oldest = candidate;
            }
        }
        return oldest;
    }
};

namespace {

// The host being serviced, for the datagram hook below (ENet's hook has no user pointer).
thread_local EnetLink::Impl* tServiced = nullptr;

// Every datagram passes here first: its arrival is noted, and at a host a CONNECT that finds
// every slot taken makes room by letting the oldest half-open connection go, so a burst of forged
// CONNECTs within one service call cannot lock a real guest out.
int onDatagram(ENetHost* host, ENetEvent*) {
    EnetLink::Impl* impl = tServiced;
    if (impl == nullptr || impl->host != host) return 0;
    impl->arrivals.noteDatagram(host);
    if (!impl->isHost || host->receivedDataLength < 8) return 0;
    const enet_uint8* data = host->receivedData;
    const enet_uint16 peerId =
        static_cast<enet_uint16>((data[0] << 8 | data[1]) & ENET_PROTOCOL_MAXIMUM_PEER_ID);
    if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) return 0;  // not from a new connection
    for (std::size_t i = 0; i < host->peerCount; ++i)
        if (host->peers[i].state == ENET_PEER_STATE_DISCONNECTED) return 0;
    if (ENetPeer* oldest = impl->oldestHalfOpen()) {
        enet_peer_reset(oldest);
        ++impl->evicted;
    }
    return 0;  // ENet goes on to read it
}

}  // namespace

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

EnetLink::~EnetLink() {
    enet_host_flush(impl_->host);  // a bye or a refusal still queued goes out first
    for (std::size_t i = 0; i < impl_->host->peerCount; ++i) {
        ENetPeer* peer = &impl_->host->peers[i];
        if (peer->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(peer, 0);
    }
    enet_host_destroy(impl_->host);
}

std::unique_ptr<EnetLink> EnetLink::host(std::uint16_t port, const PeerIdentity& identity,
                                         std::uint32_t randomState, int look, std::string& error) {
    if (!startEnet(error)) return nullptr;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    auto impl = std::make_unique<Impl>();
    impl->host = enet_host_create(&address, HOST_PEER_SLOTS, CHANNELS, 0, 0);
    if (impl->host == nullptr) {
        error = "cannot listen on UDP port " + std::to_string(port) + " (in use, or not allowed)";
        return nullptr;
    }
    prepareEnetHost(impl->host);
    impl->isHost = true;
    impl->arrivals.start(impl->host);
    impl->host->intercept = onDatagram;
    impl->randomState = randomState;
    impl->look = look == 0 ? 0 : 1;
    std::unique_ptr<EnetLink> link(new EnetLink(std::move(impl), true, identity));
    ENetAddress bound{};
    link->port_ = enet_socket_get_address(link->impl_->host->socket, &bound) == 0 ? bound.port : port;
    return link;
}

std::unique_ptr<EnetLink> EnetLink::join(const std::string& host, std::uint16_t port,
                                         const PeerIdentity& identity, std::string& error) {
    if (!startEnet(error)) return nullptr;
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0) {
        error = "unknown host: " + host;
        return nullptr;
    }
    address.port = port;
    auto impl = std::make_unique<Impl>();
    impl->host = enet_host_create(nullptr, 1, CHANNELS, 0, 0);
    if (impl->host == nullptr) {
        error = "cannot open a UDP socket";
        return nullptr;
    }
    prepareEnetHost(impl->host);
    impl->arrivals.start(impl->host);
    impl->host->intercept = onDatagram;
    impl->target = address;
    impl->peer = enet_host_connect(impl->host, &address, CHANNELS, 0);
    if (impl->peer == nullptr) {
        enet_host_destroy(impl->host);
        error = "cannot connect to " + host;
        return nullptr;
    }
    setEnetPeerTimeout(impl->peer);
    std::unique_ptr<EnetLink> link(new EnetLink(std::move(impl), false, identity));
    link->port_ = port;
    return link;
}

void EnetLink::poll(std::int64_t nowMs) {
    now_ = nowMs;
    if (stateSince_ < 0) stateSince_ = startedAt_ = nowMs;
    service();
    if (isHost_) return sweepCandidates();
    const bool waiting = state_ == LinkState::Connecting || state_ == LinkState::Handshaking;
    if (!waiting) return;
    if (now_ - startedAt_ > CONNECT_BUDGET_MS) {
        return fail(OnlineEnd::ConnectFailed, {}, {},
                    state_ == LinkState::Connecting ? "no answer from the host"
                                                    : "the host did not finish the handshake");
    }
    // An attempt that got no answer starts afresh: ENet's own resends of a CONNECT slow down
    // to seconds apart, so a new one has better odds on a lossy path; so does one whose host
    // never answered the hello (it let the half-open connection go before it completed).
    if (now_ - stateSince_ > CONNECT_TIMEOUT_MS) retryConnect();
}

void EnetLink::retryConnect() {
    if (impl_->peer != nullptr) enet_peer_reset(impl_->peer);
    impl_->peer = enet_host_connect(impl_->host, &impl_->target, CHANNELS, 0);
    if (impl_->peer == nullptr) return fail(OnlineEnd::ConnectFailed, {}, {}, "cannot connect again");
    setEnetPeerTimeout(impl_->peer);
    ++attempt_;
    state_ = LinkState::Connecting;
    stateSince_ = now_;
}

// The host's other slots: a connection that has not said hello within CONNECT_TIMEOUT_MS is let
// go, and when few slots are free the oldest half-open one (a CONNECT never acknowledged, which
// anyone can forge) makes room at once.
void EnetLink::sweepCandidates() {
    ENetHost* host = impl_->host;
    std::size_t free = 0;
    for (std::size_t i = 0; i < host->peerCount && i < HOST_PEER_SLOTS; ++i) {
        ENetPeer* peer = &host->peers[i];
        Impl::Seen& seen = impl_->seen[i];
        if (peer->state == ENET_PEER_STATE_DISCONNECTED || peer == impl_->peer) {
            seen.since = -1;
            if (peer->state == ENET_PEER_STATE_DISCONNECTED) ++free;
            continue;
        }
        if (seen.since < 0 || seen.connectId != peer->connectID) seen = {peer->connectID, now_};
        if (now_ - seen.since > CONNECT_TIMEOUT_MS) {
            if (peer->state == ENET_PEER_STATE_CONNECTED)
                enet_peer_disconnect_now(peer, 0);
            else
                enet_peer_reset(peer);
            seen.since = -1;
            ++letGo_;
            ++free;
        }
    }
    if (free < 2) {
        if (ENetPeer* oldest = impl_->oldestHalfOpen()) {
            enet_peer_reset(oldest);
            ++letGo_;
        }
    }
    letGo_ += impl_->evicted;
    impl_->evicted = 0;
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

void EnetLink::listenAgain(std::uint32_t randomState) {
    if (!isHost_) return;
    if (impl_->peer != nullptr) {
        enet_peer_disconnect_later(impl_->peer, 0);
        enet_host_flush(impl_->host);
        impl_->peer = nullptr;  // its slot is swept like any other once the disconnect is done
    }
    impl_->randomState = randomState;
    received_.clear();
    closed_ = false;
    state_ = LinkState::Listening;
    stateSince_ = now_;
}

// Any refusal must be sent before this call, since ENet accepts no more packets for a peer once
// its disconnect is requested. closed_ is not touched, so a failed handshake shows in state() and
// not in closed().
void EnetLink::fail(OnlineEnd reason, std::string ours, std::string theirs, std::string message) {
    state_ = LinkState::Failed;
    failure_ = {reason, std::move(ours), std::move(theirs), std::move(message)};
    if (impl_->peer != nullptr) {
        // Whatever was queued goes out before the disconnect.
        enet_peer_disconnect_later(impl_->peer, 0);
        enet_host_flush(impl_->host);
    }
}

void EnetLink::sendNow(const Packet& packet) { send(writePacket(packet), Delivery::Reliable); }

void EnetLink::send(const std::vector<std::uint8_t>& bytes, Delivery delivery) {
    if (impl_->peer == nullptr || closed_) return;
    sendOnChannel(impl_->peer, bytes.data(), bytes.size(), delivery == Delivery::Reliable);
    enet_host_flush(impl_->host);
}

bool EnetLink::receive(std::vector<std::uint8_t>& bytes) {
    service();
    if (received_.empty()) return false;
    bytes = std::move(received_.front().bytes);
    receivedAge_ = std::max<std::int64_t>(0, steadyMicros() - received_.front().atUs);
    received_.pop_front();
    return true;
}

void EnetLink::service() {
    ENetEvent event;
    tServiced = impl_.get();
    while (enet_host_service(impl_->host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                prepareConnectedPeer(event.peer);
                if (!isHost_ && state_ == LinkState::Connecting && event.peer == impl_->peer) {
                    state_ = LinkState::Handshaking;
                    stateSince_ = now_;
                    sendNow(helloPacket(identity_.gameVersion, identity_.dataChecksum));
                }
                break;  // a host's guest is a candidate until its hello (sweepCandidates)
            case ENET_EVENT_TYPE_RECEIVE: {
                std::vector<std::uint8_t> bytes(event.packet->data,
                                                event.packet->data + event.packet->dataLength);
                const std::int64_t arrivedUs = impl_->arrivals.arrivalOf(event.packet);
                enet_packet_destroy(event.packet);
                if (isHost_ && event.peer != impl_->peer) {
                    if (event.channelID == RELIABLE_CHANNEL) onHostHandshake(event.peer, bytes);
                    break;
                }
                if (event.peer != impl_->peer) break;
                if (!isHost_ && state_ == LinkState::Handshaking && event.channelID == RELIABLE_CHANNEL)
                    onGuestHandshake(bytes);
                else if (state_ == LinkState::Ready || state_ == LinkState::Handshaking)
                    received_.push_back({std::move(bytes), arrivedUs});  // inputs may overtake the welcome
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                if (event.peer != impl_->peer) break;
                impl_->peer = nullptr;
                if (state_ == LinkState::Ready) {
                    closed_ = true;
                } else if (state_ != LinkState::Failed) {
                    fail(OnlineEnd::ConnectFailed, {}, {},
                         state_ == LinkState::Connecting ? "no answer from the host"
                                                         : "the host closed the connection");
                }
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    tServiced = nullptr;
}

void EnetLink::refuse(ENetPeer* to, RefuseReason reason, OnlineEnd end, std::string theirs,
                      std::string message) {
    ENetPacket* packet = nullptr;
    const std::vector<std::uint8_t> bytes =
        writePacket(refusePacket(reason, identity_.gameVersion, identity_.dataChecksum));
    packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet != nullptr && enet_peer_send(to, RELIABLE_CHANNEL, packet) != 0) enet_packet_destroy(packet);
    enet_peer_disconnect_later(to, 0);
    enet_host_flush(impl_->host);
    const bool data = end == OnlineEnd::DataRefused;
    lastRefusal_ = {end, data ? identity_.dataChecksum : identity_.gameVersion, std::move(theirs),
                    std::move(message)};
    ++refusals_;
}

void EnetLink::onHostHandshake(ENetPeer* from, const std::vector<std::uint8_t>& bytes) {
    Packet packet;
    const PacketError error = readPacket(bytes.data(), bytes.size(), PacketExpectation{}, packet);
    if (error == PacketError::Version) {
        // A game speaking another protocol is another version, whatever it would say.
        return refuse(from, RefuseReason::Version, OnlineEnd::VersionRefused, "another protocol",
                      "a guest's game speaks another protocol");
    }
    if (error != PacketError::None || packet.kind != PacketKind::Hello) {
        ++dropped_;
        return;
    }
    const HelloMessage& hello = packet.hello;
    if (hello.gameVersion != identity_.gameVersion) {
        return refuse(from, RefuseReason::Version, OnlineEnd::VersionRefused, hello.gameVersion,
                      "a guest has version " + hello.gameVersion + ", this game " + identity_.gameVersion);
    }
    if (hello.dataChecksum != identity_.dataChecksum) {
        return refuse(from, RefuseReason::Data, OnlineEnd::DataRefused, hello.dataChecksum,
                      "a guest's data is " + hello.dataChecksum + ", this game's " + identity_.dataChecksum);
    }
    if (state_ != LinkState::Listening) {
        return refuse(from, RefuseReason::Busy, OnlineEnd::HostBusy, {},
                      "a second guest was told the host is busy");
    }
    impl_->peer = from;
    result_ = {newSessionId(), impl_->randomState, impl_->look, 0};
    sendNow(welcomePacket(result_.session, {result_.randomState, result_.look, result_.firstStep}));
    state_ = LinkState::Ready;
}

void EnetLink::onGuestHandshake(const std::vector<std::uint8_t>& bytes) {
    Packet packet;
    const PacketError error = readPacket(bytes.data(), bytes.size(), PacketExpectation{}, packet);
    if (error != PacketError::None ||
        (packet.kind != PacketKind::Welcome && packet.kind != PacketKind::Refuse)) {
        ++dropped_;
        return;
    }
    if (packet.kind == PacketKind::Welcome) {
        result_ = {packet.session, packet.welcome.randomState, packet.welcome.look, packet.welcome.firstStep};
        state_ = LinkState::Ready;
        return;
    }
    const RefuseMessage& refusal = packet.refuse;
    if (refusal.reason == RefuseReason::Version)
        fail(OnlineEnd::VersionRefused, identity_.gameVersion, refusal.gameVersion,
             "the host has version " + refusal.gameVersion + ", this game " + identity_.gameVersion);
    else if (refusal.reason == RefuseReason::Data)
        fail(OnlineEnd::DataRefused, identity_.dataChecksum, refusal.dataChecksum,
             "the host's data is " + refusal.dataChecksum + ", this game's " + identity_.dataChecksum);
    else
        fail(OnlineEnd::HostBusy, {}, {}, "the host is busy with another match");
}
