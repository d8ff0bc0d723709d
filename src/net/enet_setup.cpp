// ENet's set-up, the same for every host and peer of ours.
#include "net/enet_setup.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>

#ifdef __linux__
#include <linux/sockios.h>
#include <sys/ioctl.h>
#endif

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

// A kernel's receive time further back than this is not believed (a clock set meanwhile).
constexpr std::int64_t MAX_KERNEL_WAIT_US = 1000000;

// When the datagram just read from the socket arrived there; now without the kernel's time.
std::int64_t datagramArrivalUs(ENetSocket socket) {
    const std::int64_t now = steadyMicros();
#ifdef SIOCGSTAMPNS
    timespec stamp{}, real{};
    if (ioctl(socket, SIOCGSTAMPNS, &stamp) != 0 || clock_gettime(CLOCK_REALTIME, &real) != 0) return now;
    // Both on the wall clock, so only their difference is taken over to the steady one.
    const std::int64_t waited = (static_cast<std::int64_t>(real.tv_sec) - stamp.tv_sec) * 1000000 +
                                (static_cast<std::int64_t>(real.tv_nsec) - stamp.tv_nsec) / 1000;
    return now - std::clamp<std::int64_t>(waited, 0, MAX_KERNEL_WAIT_US);
#else
    (void)socket;
    return now;
#endif
}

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

void DatagramArrivals::start(ENetHost* host) {
#ifdef SIOCGSTAMPNS
    timespec stamp{};
    (void)ioctl(host->socket, SIOCGSTAMPNS, &stamp);
#else
    (void)host;
#endif
}

void DatagramArrivals::noteDatagram(ENetHost* host) {
    void* mark = reinterpret_cast<void*>(static_cast<std::uintptr_t>(newest_ + 1));
    for (std::size_t i = 0; i < host->peerCount; ++i) {
        ENetList& waiting = host->peers[i].dispatchedCommands;
        for (ENetListIterator it = enet_list_begin(&waiting); it != enet_list_end(&waiting); it = enet_list_next(it)) {
            ENetPacket* packet = reinterpret_cast<ENetIncomingCommand*>(it)->packet;
            if (packet != nullptr && packet->userData == nullptr) packet->userData = mark;
        }
    }
    newest_ = (newest_ + 1) % arrivals_.size();
    arrivals_[newest_] = datagramArrivalUs(host->socket);
}

std::int64_t DatagramArrivals::arrivalOf(const ENetPacket* packet) const {
    const auto mark = reinterpret_cast<std::uintptr_t>(packet->userData);
    const std::int64_t arrived = mark >= 1 && mark <= arrivals_.size() ? arrivals_[mark - 1] : arrivals_[newest_];
    return arrived != 0 ? arrived : steadyMicros();
}
