// ENet's set-up, the same for every host and peer of ours.
#include "net/enet_setup.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdlib>
#include <random>

namespace {

constexpr std::size_t MAX_WAITING = 64 * 1024;
// ENet's own timeout of a silent peer, kept past the session's PEER_SILENT_MS so that a silent
// peer ends the match as silent, not as gone.
constexpr enet_uint32 ENET_TIMEOUT_MIN_MS = 8000;
constexpr enet_uint32 ENET_TIMEOUT_MAX_MS = 30000;

// ENet pings a peer every half second with a reliable command; under steady loss one of them,
// lost a few times in a row, waits out ENet's doubling resend time and ends the connection
// (at 15 % loss about twice in ten minutes). The session hears the peer 60 times a second and
// calls it silent after 5 s, so a connected peer is never pinged: nothing of a match then rides
// on reliable resends (the checksums go unreliably, repeated).
constexpr enet_uint32 NEVER_PING_MS = 86400000 - 1;

}  // namespace

bool startEnet(std::string& error) {
    static const bool started = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    if (!started) error = "the network library could not start";
    return started;
}

void prepareEnetHost(ENetHost* host) {
    host->maximumPacketSize = MAX_ENET_PACKET;
    host->maximumWaitingData = MAX_WAITING;
    host->checksum = enet_crc32;
}

void setEnetPeerTimeout(ENetPeer* peer) {
    enet_peer_timeout(peer, 0, ENET_TIMEOUT_MIN_MS, ENET_TIMEOUT_MAX_MS);
}

// ENet's throttle drops unreliable packets while the round trip grows, which under steady loss
// can silence a side for seconds; the session paces itself, so the throttle stays wide open.
void pinEnetThrottle(ENetPeer* peer) {
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
    peer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
    peer->packetThrottleLimit = ENET_PEER_PACKET_THROTTLE_SCALE;
}

void prepareConnectedPeer(ENetPeer* peer) {
    setEnetPeerTimeout(peer);
    pinEnetThrottle(peer);
    enet_peer_ping_interval(peer, NEVER_PING_MS);
}

void sendOnChannel(ENetPeer* peer, const std::uint8_t* data, std::size_t size, bool reliable) {
    ENetPacket* packet = enet_packet_create(data, size, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (packet == nullptr) return;
    if (enet_peer_send(peer, reliable ? ENET_RELIABLE_CHANNEL : ENET_UNRELIABLE_CHANNEL, packet) != 0)
        enet_packet_destroy(packet);
}

std::int64_t steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::uint32_t newSessionId() {
    std::random_device device;
    std::uint32_t id = 0;
    while (id == 0) id = device();
    return id;
}
