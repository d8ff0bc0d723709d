// The lobby's ENet host. Connection ids are counted up and kept in the peer's data, so a peer
// slot ENet reuses never speaks for the connection it held before.
#include "lobby_server.h"

#include <enet/enet.h>
#include <sys/random.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unordered_map>

#include "net/enet_setup.h"

namespace {

constexpr int MAX_SERVICES_PER_ROUND = 64;

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// getrandom: the kernel's cryptographic source; it blocks only before the pool is ready at boot.
void cryptoRandom(std::uint8_t* out, std::size_t size) {
    while (size > 0) {
        const ssize_t got = getrandom(out, size, 0);
        if (got <= 0) continue;
        out += got;
        size -= static_cast<std::size_t>(got);
    }
}

// Addresses remembered within a minute; past that many, new connections wait for the next one.
constexpr std::size_t GATE_ADDRESSES = 65536;

}  // namespace

// Counts the CONNECT datagrams of each source address within the current minute.
struct ConnectGate {
    int perMinute = 30;
    std::int64_t windowStart = 0;
    std::unordered_map<std::uint32_t, int> seen;

    // True when a datagram opening a connection from `address` may go on to ENet.
    bool admit(std::uint32_t address, std::int64_t nowMs) {
        if (nowMs - windowStart >= 60000) {
            windowStart = nowMs;
            seen.clear();
        }
        auto it = seen.find(address);
        if (it == seen.end()) {
            if (seen.size() >= GATE_ADDRESSES) return false;
            it = seen.emplace(address, 0).first;
        }
        return ++it->second <= perMinute;
    }
};

namespace {

thread_local ConnectGate* tGate = nullptr;

// Every datagram passes here first: one that opens a connection (peer id 0xFFF, as ENet writes
// it) is counted against its address.
int gateConnects(ENetHost* host, ENetEvent*) {
    if (tGate == nullptr || host->receivedDataLength < 2) return 0;
    const enet_uint8* data = host->receivedData;
    const enet_uint16 peerId =
        static_cast<enet_uint16>((data[0] << 8 | data[1]) & ENET_PROTOCOL_MAXIMUM_PEER_ID);
    if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) return 0;
    return tGate->admit(host->receivedAddress.host, steadyMs()) ? 0 : 1;
}

}  // namespace

struct LobbyServer::Impl : LobbyOutput {
    ConnectGate gate;
    ENetHost* host = nullptr;
    std::unordered_map<ClientId, ENetPeer*> peers;
    ClientId nextId = 1;
    std::int64_t tickedAt = 0;
    std::unique_ptr<LobbyRooms> rooms;

    void send(ClientId to, const std::vector<std::uint8_t>& bytes, bool reliable) override {
        auto it = peers.find(to);
        if (it != peers.end()) sendOnChannel(it->second, bytes.data(), bytes.size(), reliable);
    }
    void disconnect(ClientId client) override {
        auto it = peers.find(client);
        if (it != peers.end()) enet_peer_disconnect_later(it->second, 0);
    }
};

std::unique_ptr<LobbyServer> LobbyServer::open(const LobbyServerOptions& options, std::string& error) {
    if (!startEnet(error)) return nullptr;
    std::unique_ptr<LobbyServer> server(new LobbyServer());
    server->impl_ = std::make_unique<Impl>();
    Impl& impl = *server->impl_;
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, options.bind.c_str()) != 0) {
        error = "not an IPv4 address to listen on: \"" + options.bind + "\"";
        return nullptr;
    }
    address.port = options.port;
    const std::size_t peers = static_cast<std::size_t>(std::clamp(options.maxClients, 1, 4095));
    impl.host = enet_host_create(&address, peers, ENET_CHANNELS, 0, 0);
    if (impl.host == nullptr) {
        error = "could not listen on UDP " + options.bind + ":" + std::to_string(options.port);
        return nullptr;
    }
    prepareEnetHost(impl.host);
    impl.host->intercept = gateConnects;
    impl.gate.perMinute = options.connectsPerAddressPerMinute;
    impl.gate.windowStart = steadyMs();
    ENetAddress bound{};
    server->port_ = enet_socket_get_address(impl.host->socket, &bound) == 0 ? bound.port : options.port;
    std::function<void(const std::string&)> log;
    if (options.logRooms)
        log = [](const std::string& line) {
            std::printf("[INFO] lobby: %s\n", line.c_str());
            std::fflush(stdout);
        };
    impl.rooms = std::make_unique<LobbyRooms>(options.limits, impl, cryptoRandom, log);
    return server;
}

LobbyServer::~LobbyServer() {
    if (!impl_ || impl_->host == nullptr) return;
    enet_host_flush(impl_->host);
    enet_host_destroy(impl_->host);
}

void LobbyServer::serviceOnce(int timeoutMs) {
    Impl& impl = *impl_;
    ENetEvent event;
    int services = 0;
    tGate = &impl.gate;
    int result = enet_host_service(impl.host, &event, static_cast<enet_uint32>(std::max(0, timeoutMs)));
    while (result > 0) {
        const std::int64_t now = steadyMs();
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                const ClientId id = impl.nextId++;
                if (impl.nextId == 0) impl.nextId = 1;
                event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
                setEnetPeerTimeout(event.peer);
                pinEnetThrottle(event.peer);  // the relay paces nothing itself: the players do
                impl.peers[id] = event.peer;
                (void)impl.rooms->connected(id, {event.peer->address.host, event.peer->address.port}, now);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const auto id = static_cast<ClientId>(reinterpret_cast<std::uintptr_t>(event.peer->data));
                impl.rooms->received(id, event.packet->data, event.packet->dataLength,
                                     (event.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0, now);
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const auto id = static_cast<ClientId>(reinterpret_cast<std::uintptr_t>(event.peer->data));
                if (id != 0) {
                    impl.rooms->disconnected(id, now);
                    impl.peers.erase(id);
                }
                event.peer->data = nullptr;
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
        // What ENet already took off the socket first: a service call walks every peer slot
        // to send, so it runs again only once the queue is empty (and a bounded number of
        // times, so the rooms still expire under a flood).
        result = enet_host_check_events(impl.host, &event);
        if (result == 0 && ++services < MAX_SERVICES_PER_ROUND)
            result = enet_host_service(impl.host, &event, 0);
    }
    const std::int64_t now = steadyMs();
    if (now - impl.tickedAt >= 1000) {  // codes run out by the second
        impl.tickedAt = now;
        impl.rooms->tick(now);
    }
    enet_host_flush(impl.host);
    tGate = nullptr;
}

void LobbyServer::run(const std::atomic<bool>& stop) {
    while (!stop.load()) serviceOnce(100);
}

LobbyStats LobbyServer::stats() const { return impl_->rooms->stats(); }

const LobbyRooms& LobbyServer::rooms() const { return *impl_->rooms; }
