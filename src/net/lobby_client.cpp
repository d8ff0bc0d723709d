// The lobby's client. One ENet host (one UDP socket) carries everything: the connection to the
// lobby, the punches and the direct connection to the other player, so the public endpoint the
// lobby sees is the one the other player's punches must reach. The host of the match decides the
// path (it connects once a punch got through, or gives up after PUNCH_WINDOW_MS) and says so with
// its welcome: the guest takes the path the welcome came by, so the two can never disagree.
#include "net/lobby_client.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "net/enet_setup.h"

namespace {

// The client's ENet peers: the lobby, the other player, and a spare for a stray CONNECT.
constexpr std::size_t CLIENT_PEERS = 4;

// The local address this machine would use to reach `to` (the other player on the same network
// reaches it there): a UDP socket connected, never sent on. 0 when there is none.
std::uint32_t localAddressToward(const ENetAddress& to) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return 0;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    // ENet keeps the host in network byte order and the port in the machine's own, so only the
    // port is swapped here.
    target.sin_addr.s_addr = to.host;
    target.sin_port = htons(to.port);
    std::uint32_t found = 0;
    // Connecting a UDP socket sends nothing; it makes the system pick a route, and getsockname
    // then reads the local address that route uses.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        sockaddr_in local{};
        socklen_t size = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) == 0) found = local.sin_addr.s_addr;
    }
    ::close(fd);
    return found;
}

// No byte is swapped, so a LobbyEndpoint has to hold its address and port in the same byte orders
// as an ENetAddress.
ENetAddress toEnet(const LobbyEndpoint& e) {
    ENetAddress a{};
    a.host = e.address;
    a.port = e.port;
    return a;
}

// The port counts too: two players behind one router share the public address and differ only
// there.
bool sameAddress(const ENetAddress& a, const ENetAddress& b) { return a.host == b.host && a.port == b.port; }

std::string describe(const ENetAddress& a) {
    char text[64];
    enet_address_get_host_ip(&a, text, sizeof text);
    return std::string(text) + ":" + std::to_string(a.port);
}

}  // namespace

struct LobbyClient::Impl {
    ENetHost* host = nullptr;
    DatagramArrivals arrivals;  // when each packet handed out arrived
    // Set in service() before a packet is handed on and read by onGamePacket(), so a relayed
    // payload gets the arrival time of the lobby packet that carried it.
    std::int64_t arrivingUs = 0;  // the arrival of the packet being handled
    // ENet's host owns both peers. A pointer is set as soon as a connection is begun, so it does
    // not mean connected: the two flags below say that.
    ENetPeer* lobby = nullptr;
    ENetPeer* direct = nullptr;
    bool lobbyConnected = false;
    bool directConnected = false;
    ENetAddress lobbyAddress{};
    LobbyEndpoint local;
    // Paired: the match's session, the punch token and where the other player may be.
    std::uint32_t session = 0;
    // A punch has to match both session and token, or takePunches() drops it.
    std::uint32_t token = 0;
    std::vector<ENetAddress> candidates;
    // Only the first valid punch sets this and heardFrom; later ones from other addresses do not
    // move the target choosePath() connects to.
    bool heard = false;  // a punch of the other player arrived
    ENetAddress heardFrom{};
    bool punching = false;
    // Mirrors !host_ of the client, because takePunches() and sendPunch() work on the Impl alone.
    bool guest = false;
    // Counted by the hook; service() adds it to dropped_ and sets it back to 0.
    int dropped = 0;

    // Writes straight to the ENet host's socket, past ENet's own framing. It has to be this
    // socket: the router's mapping a punch opens belongs to its port, and the direct connection
    // will use the same one.
    void sendPunch(const ENetAddress& to, bool ack) const {
        LobbyPacket p;
        p.kind = LobbyKind::Punch;
        p.session = session;
        p.token = token;
        // Two flags share the count field: a guest's answer carries both, a host's first punch
        // neither.
        p.count = static_cast<std::uint8_t>((ack ? PUNCH_ANSWER : 0) | (guest ? PUNCH_FROM_GUEST : 0));
        const std::vector<std::uint8_t> bytes = writeLobbyPacket(p);
        ENetBuffer buffer;
        buffer.data = const_cast<std::uint8_t*>(bytes.data());
        buffer.dataLength = bytes.size();
        enet_socket_send(host->socket, &to, &buffer, 1);
    }
};

namespace {

// ENet's intercept hook gets no user pointer, so service() leaves the client here while it runs.
// Being per thread, clients serviced on different threads do not see each other's.
thread_local LobbyClient::Impl* tServiced = nullptr;

// Every datagram passes here before ENet reads it: punches of the other player are taken out
// (and answered); everything else goes on to ENet.
int takePunches(ENetHost* host, ENetEvent*) {
    LobbyClient::Impl* impl = tServiced;
    // Returning 0 hands the datagram on to ENet, 1 means it was dealt with here.
    if (impl == nullptr || impl->host != host) return 0;
    // Has to run for every datagram, punches included, and before ENet parses this one: it marks
    // the packets already waiting with the previous datagram's slot, then moves to a new slot.
    impl->arrivals.noteDatagram(host);
    const enet_uint8* data = host->receivedData;
    const std::size_t size = host->receivedDataLength;
    // These three bytes alone decide whose datagram it is. Once they match, it never reaches ENet,
    // even if the checks below refuse it.
    if (size < PACKET_HEADER_SIZE || data[0] != PACKET_MAGIC || data[1] != LOBBY_PROTOCOL_VERSION ||
        data[2] != static_cast<std::uint8_t>(LobbyKind::Punch))
        return 0;
    LobbyPacket p;
    // The last test compares roles: on the guest, a punch with PUNCH_FROM_GUEST set gives true ==
    // true and is dropped; on the host, one without it gives false == false and is dropped too.
    if (!impl->punching || readLobbyPacket(data, size, p) != PacketError::None ||
        p.session != impl->session || p.token != impl->token ||
        ((p.count & PUNCH_FROM_GUEST) != 0) == impl->guest) {
        ++impl->dropped;  // a stranger's, or our own come back (both behind one router, one LAN)
        return 1;
    }
    if (!impl->heard) {
        impl->heard = true;
        impl->heardFrom = host->receivedAddress;
    }
    // Only a first punch is answered. Answering answers as well would keep the two sides replying
    // to each other without end.
    if ((p.count & PUNCH_ANSWER) == 0) impl->sendPunch(host->receivedAddress, true);
    return 1;
}

}  // namespace

LobbyClient::LobbyClient(const LobbyOptions& options) : impl_(std::make_unique<Impl>()), options_(options) {}

// Peers still in use are told at once, so the other end need not wait for its timeout. The flush
// has to come first, since enet_peer_disconnect_now throws away what a peer still has queued. A
// client whose start() failed early has no host and nothing to undo.
LobbyClient::~LobbyClient() {
    if (impl_->host == nullptr) return;
    enet_host_flush(impl_->host);  // a leave still queued goes out first
    for (std::size_t i = 0; i < impl_->host->peerCount; ++i) {
        ENetPeer* peer = &impl_->host->peers[i];
        if (peer->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(peer, 0);
    }
    enet_host_destroy(impl_->host);
}

// Returns with the connection to the lobby only begun; poll() carries it on. Each failure returns
// null with a message, and the half-built client's destructor then closes whatever was opened. The
// room code is checked first, so a mistyped one costs no network work.
std::unique_ptr<LobbyClient> LobbyClient::start(const LobbyOptions& options, std::string& error) {
    LobbyOptions checked = options;
    if (options.request == LobbyRequest::JoinRoom || options.request == LobbyRequest::WatchRoom) {
        checked.code = normaliseRoomCode(options.code);
        if (checked.code.empty()) {
            error = "not a room code: \"" + options.code +
                    "\" (six letters and figures, without I, L, O, 0 and 1)";
            return nullptr;
        }
    }
    if (!startEnet(error)) return nullptr;
    std::unique_ptr<LobbyClient> client(new LobbyClient(checked));
    Impl& impl = *client->impl_;
    // The name lookup can block, unlike poll(). It fills in only the host, so the port is set
    // separately below.
    if (enet_address_set_host(&impl.lobbyAddress, options.lobbyHost.c_str()) != 0) {
        error = "unknown lobby host \"" + options.lobbyHost + "\"";
        return nullptr;
    }
    impl.lobbyAddress.port = options.lobbyPort;
    ENetAddress bind{};
    bind.host = ENET_HOST_ANY;
    // With 0 the system picks a free port, which is read back from the socket below.
    bind.port = options.localPort;
    impl.host = enet_host_create(&bind, CLIENT_PEERS, ENET_CHANNELS, 0, 0);
    if (impl.host == nullptr) {
        error = "could not open UDP port " + std::to_string(options.localPort);
        return nullptr;
    }
    // Checksum, receive times and hook are all in place before the first service call, so no
    // datagram goes out without its CRC32 or comes in past takePunches().
    prepareEnetHost(impl.host);
    impl.arrivals.start(impl.host);
    impl.host->intercept = takePunches;
    ENetAddress bound{};
    if (enet_socket_get_address(impl.host->socket, &bound) == 0) client->port_ = bound.port;
    impl.local = {localAddressToward(impl.lobbyAddress), client->port_};
    // Without a local address the port is cleared too, since an endpoint with address 0 counts as
    // none in onPaired().
    if (impl.local.address == 0) impl.local = {};
    impl.lobby = enet_host_connect(impl.host, &impl.lobbyAddress, ENET_CHANNELS, 0);
    if (impl.lobby == nullptr) {
        error = "could not start a connection to the lobby";
        return nullptr;
    }
    setEnetPeerTimeout(impl.lobby);
    return client;
}

// Folds the lobby's stages into the states a direct link has: punching still looks like
// connecting, an open room like listening, and watching counts as ready.
LinkState LobbyClient::linkState() const {
    switch (stage_) {
        case LobbyStage::Connecting:
        case LobbyStage::Punching:
            return LinkState::Connecting;
        case LobbyStage::Waiting:
            return LinkState::Listening;
        case LobbyStage::Handshaking:
            return LinkState::Handshaking;
        case LobbyStage::Ready:
        case LobbyStage::Watching:
            return LinkState::Ready;
        case LobbyStage::Failed:
            return LinkState::Failed;
    }
    return LinkState::Failed;
}

int LobbyClient::lobbyRoundTripMs() const {
    // The lobby pointer may be null while not connected, so the flag is tested first and 0 stands
    // for unknown.
    return impl_->lobbyConnected ? static_cast<int>(impl_->lobby->roundTripTime) : 0;
}

void LobbyClient::poll(std::int64_t nowMs) {
    // Set before service(), because the handlers it calls stamp stageSince_ with now_.
    now_ = nowMs;
    // A negative value marks the first poll, so the wait for the lobby is timed from there and not
    // from start().
    if (stageSince_ < 0) stageSince_ = nowMs;
    service();
    switch (stage_) {
        case LobbyStage::Connecting:
            if (!impl_->lobbyConnected && now_ - stageSince_ >= LOBBY_CONNECT_MS)
                fail(OnlineEnd::ConnectFailed,
                     "the lobby at " + describe(impl_->lobbyAddress) + " did not answer");
            break;
        case LobbyStage::Punching:
            // Both sides punch, but only the host chooses. On the host choosePath() can reach
            // Ready in this very call, which is why the check after the fallthrough tests the
            // stage again.
            if (options_.tryDirect) punch();
            if (host_) choosePath();
            [[fallthrough]];
        case LobbyStage::Handshaking:
            // stageSince_ is not reset when the guest goes from Punching to Handshaking, so this
            // limit covers both stages together, counted from the pairing.
            if (stage_ != LobbyStage::Ready && now_ - stageSince_ >= LOBBY_HANDSHAKE_MS)
                fail(OnlineEnd::ConnectFailed, "the other player's game never answered");
            break;
        default:
            break;
    }
    // Sends what this poll queued now; otherwise it would wait for the next frame's service call.
    if (impl_->host != nullptr) enet_host_flush(impl_->host);
}

void LobbyClient::service() {
    ENetEvent event;
    tServiced = impl_.get();
    // A timeout of 0 never waits; the loop runs until no event is left or ENet reports an error.
    while (impl_->host != nullptr && enet_host_service(impl_->host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                if (event.peer == impl_->lobby) {
                    impl_->lobbyConnected = true;
                    setEnetPeerTimeout(event.peer);
                    pinEnetThrottle(event.peer);  // relayed inputs pace themselves; ENet's pings stay on
                    LobbyPacket request;
                    request.gameVersion = options_.identity.gameVersion;
                    request.dataChecksum = options_.identity.dataChecksum;
                    request.local = impl_->local;
                    request.code = options_.code;
                    switch (options_.request) {
                        case LobbyRequest::CreateRoom:
                            request.kind = LobbyKind::Create;
                            break;
                        case LobbyRequest::JoinRoom:
                            request.kind = LobbyKind::Join;
                            break;
                        case LobbyRequest::QuickMatch:
                            request.kind = LobbyKind::Quick;
                            break;
                        case LobbyRequest::WatchRoom:
                            request.kind = LobbyKind::Watch;
                            break;
                    }
                    // The lobby may answer after poll() has already given up; then no request goes
                    // out and no room is opened for a failed client.
                    if (stage_ == LobbyStage::Connecting) sendToLobby(request);
                } else if (event.peer == impl_->direct) {
                    // choosePath() sees the flag later in the same poll() and takes the direct
                    // path.
                    impl_->directConnected = true;  // the host's own connection got through
                    prepareConnectedPeer(event.peer);
                } else if (impl_->punching && !host_ && impl_->direct == nullptr &&
                           ((impl_->heard && sameAddress(impl_->heardFrom, event.peer->address)) ||
                            std::any_of(
                                impl_->candidates.begin(), impl_->candidates.end(),
                                [&](const ENetAddress& a) { return sameAddress(a, event.peer->address); }))) {
                    // Accepted only while punching, with no direct peer yet, and from an address
                    // the lobby named or the first punch came from. The latter matters when a
                    // router uses another port toward this side than toward the lobby.
                    impl_->direct = event.peer;  // the host connected to us over a punched path
                    impl_->directConnected = true;
                    prepareConnectedPeer(event.peer);
                } else {
                    // A reset frees the slot without telling the other end and raises no
                    // disconnect event here.
                    enet_peer_reset(event.peer);  // nobody we expect
                    ++dropped_;
                }
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                std::vector<std::uint8_t> bytes(event.packet->data,
                                                event.packet->data + event.packet->dataLength);
                ENetPeer* from = event.peer;
                // Has to be read before the packet is destroyed, as the arrival mark sits in its
                // userData.
                impl_->arrivingUs = impl_->arrivals.arrivalOf(event.packet);
                enet_packet_destroy(event.packet);
                if (from == impl_->lobby) {
                    onLobbyPacket(bytes);
                } else if (from == impl_->direct) {
                    if (stage_ == LobbyStage::Ready && path_ != MatchPath::Direct) break;  // a late leftover
                    // Rewritten for each packet until Ready, so inputs that overtake the welcome
                    // do no harm: the welcome itself comes last and settles the path.
                    if (stage_ != LobbyStage::Ready && !host_) path_ = MatchPath::Direct;
                    onGamePacket(std::move(bytes));
                }
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                if (event.peer == impl_->lobby) {
                    impl_->lobbyConnected = false;
                    impl_->lobby = nullptr;
                    // Before a match the lobby is indispensable, so losing it fails the client. A
                    // match on the direct path plays on without it.
                    if (stage_ != LobbyStage::Ready && stage_ != LobbyStage::Failed &&
                        stage_ != LobbyStage::Watching)
                        fail(OnlineEnd::ConnectFailed, "the lobby closed the connection");
                    if (stage_ == LobbyStage::Watching || path_ == MatchPath::Relayed) closed_ = true;
                } else if (event.peer == impl_->direct) {
                    // Also reached when the host's own attempt got no answer. With the pointer
                    // cleared and heard still set, choosePath() tries again while its window
                    // lasts.
                    impl_->direct = nullptr;
                    impl_->directConnected = false;
                    if (path_ == MatchPath::Direct) closed_ = true;
                }
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    dropped_ += impl_->dropped;
    impl_->dropped = 0;
    // Cleared so that the hook cannot reach a client that is no longer being serviced.
    tServiced = nullptr;
}

void LobbyClient::onLobbyPacket(const std::vector<std::uint8_t>& bytes) {
    LobbyPacket p;
    if (readLobbyPacket(bytes.data(), bytes.size(), p) != PacketError::None) {
        ++dropped_;
        return;
    }
    switch (p.kind) {
        case LobbyKind::Room:
            // Code and seconds are taken from each Room packet, but only the first one moves the
            // stage on.
            code_ = p.code;
            codeSeconds_ = p.seconds;
            if (stage_ == LobbyStage::Connecting) {
                stage_ = LobbyStage::Waiting;
                stageSince_ = now_;
            }
            break;
        case LobbyKind::Paired:
            // A pairing can come without a Room packet before it, so Connecting is accepted too.
            // Once punching has begun, a repeated one is ignored.
            if (stage_ == LobbyStage::Connecting || stage_ == LobbyStage::Waiting) onPaired(p);
            break;
        case LobbyKind::Refused: {
            const auto reason = static_cast<LobbyRefusal>(p.reason);
            const OnlineEnd end = reason == LobbyRefusal::Version ? OnlineEnd::VersionRefused
                                  : reason == LobbyRefusal::Data  ? OnlineEnd::DataRefused
                                                                  : OnlineEnd::ConnectFailed;
            // The last argument is what the lobby has: its version for a version refusal,
            // otherwise the checksum field.
            fail(end, std::string("the lobby refused: ") + lobbyRefusalText(reason), reason,
                 reason == LobbyRefusal::Version ? p.gameVersion : p.dataChecksum);
            break;
        }
        case LobbyKind::Watching:
            if (stage_ == LobbyStage::Connecting && options_.request == LobbyRequest::WatchRoom) {
                stage_ = LobbyStage::Watching;
                stageSince_ = now_;
            }
            break;
        case LobbyKind::Relay:
            if (stage_ == LobbyStage::Ready && path_ != MatchPath::Relayed) break;
            if (stage_ == LobbyStage::Punching || stage_ == LobbyStage::Handshaking) {
                if (host_) break;  // the host relays only once it chose to
                path_ = MatchPath::Relayed;
            }
            if (stage_ == LobbyStage::Punching || stage_ == LobbyStage::Handshaking ||
                stage_ == LobbyStage::Ready)
                onGamePacket(std::move(p.payload));
            break;
        case LobbyKind::Spectate:
            if (stage_ == LobbyStage::Watching) spectated_.push_back(std::move(p.payload));
            break;
        case LobbyKind::Path:
            // If the welcome overtook this packet the guest is already Ready and nothing changes.
            // For the direct path path_ is left alone, since the first packet over that connection
            // sets it. Punching stays on, so the host's connection may still arrive.
            if (!host_ && (stage_ == LobbyStage::Punching)) {
                stage_ = LobbyStage::Handshaking;  // the welcome follows by that path
                if (p.path == LobbyPath::Relayed) path_ = MatchPath::Relayed;
            }
            break;
        case LobbyKind::Closed:
            // Ends watching or a relayed match by closing the link; before a match it is a
            // failure; a direct match ignores it.
            if (stage_ == LobbyStage::Watching ||
                (stage_ == LobbyStage::Ready && path_ == MatchPath::Relayed)) {
                closed_ = true;
            } else if (stage_ != LobbyStage::Ready && stage_ != LobbyStage::Failed) {
                fail(p.reason == static_cast<std::uint8_t>(LobbyClosed::Expired) ? OnlineEnd::ConnectFailed
                                                                                 : OnlineEnd::PeerLeft,
                     p.reason == static_cast<std::uint8_t>(LobbyClosed::Expired)
                         ? "nobody joined the room within its code's time"
                         : "the other player left the room");
            }
            break;
        case LobbyKind::Viewers:
            viewers_ = p.count;
            break;
        default:
            ++dropped_;  // a kind only the lobby receives
            break;
    }
}

void LobbyClient::onPaired(const LobbyPacket& p) {
    host_ = p.role == 0;
    impl_->guest = !host_;
    impl_->session = p.session;
    impl_->token = p.token;
    impl_->candidates.clear();
    impl_->candidates.push_back(toEnet(p.peerPublic));
    // The local address is added only when known and different, so no endpoint is punched twice a
    // round.
    if (p.peerLocal.address != 0 && p.peerLocal != p.peerPublic)
        impl_->candidates.push_back(toEnet(p.peerLocal));
    // With direct play turned off this stays false, so incoming punches are dropped and a direct
    // CONNECT is refused.
    impl_->punching = options_.tryDirect;
    stage_ = LobbyStage::Punching;
    stageSince_ = now_;
    // Makes punch() send at once, in the same poll() that received the pairing.
    lastPunch_ = -1;
}

void LobbyClient::punch() {
    if (lastPunch_ >= 0 && now_ - lastPunch_ < PUNCH_INTERVAL_MS) return;
    lastPunch_ = now_;
    // Every candidate is tried each round, as it is not known which one is reachable. Sending also
    // opens this side's router for the other player's punches.
    for (const ENetAddress& to : impl_->candidates) impl_->sendPunch(to, false);
}

// Runs on the host in each poll() while punching, until a path is settled. An established direct
// connection is tested first, so it wins even if the window runs out in the same poll.
void LobbyClient::choosePath() {
    if (impl_->heard && impl_->direct == nullptr) {
        impl_->direct = enet_host_connect(impl_->host, &impl_->heardFrom, ENET_CHANNELS, 0);
        if (impl_->direct != nullptr) setEnetPeerTimeout(impl_->direct);
    }
    if (impl_->directConnected) {
        path_ = MatchPath::Direct;
    } else if (now_ - stageSince_ >= PUNCH_WINDOW_MS || !options_.tryDirect) {
        // Drops an unfinished attempt, so it cannot come through after the match has gone to the
        // relay.
        if (impl_->direct != nullptr) enet_peer_reset(impl_->direct);
        impl_->direct = nullptr;
        path_ = MatchPath::Relayed;
    } else {
        return;
    }
    impl_->punching = false;
    LobbyPacket chosen;
    chosen.kind = LobbyKind::Path;
    chosen.path = path_ == MatchPath::Direct ? LobbyPath::Direct : LobbyPath::Relayed;
    // Goes out before the welcome, so the guest can learn the path first.
    sendToLobby(chosen);
    sendWelcome();
}

void LobbyClient::sendWelcome() {
    // Any look other than 0 becomes 1, so an option of 3 is sent and kept as 1.
    result_ = {impl_->session, options_.randomState, options_.look == 0 ? 0 : 1, 0};
    // Has to precede send(), which discards everything outside Ready; path_ must be settled by now
    // as well, since send() picks the route by it.
    stage_ = LobbyStage::Ready;
    stageSince_ = now_;
    send(writePacket(welcomePacket(result_.session, {result_.randomState, result_.look, 0})),
         Delivery::Reliable);
}

// Until Ready the guest looks for a welcome of its own session, takes the match's start from it
// and does not queue it. Everything else is queued, and receive() holds it back until Ready.
void LobbyClient::onGamePacket(std::vector<std::uint8_t> bytes) {
    if (stage_ != LobbyStage::Ready && !host_) {
        Packet packet;
        PacketExpectation expect;
        if (readPacket(bytes.data(), bytes.size(), expect, packet) == PacketError::None &&
            packet.kind == PacketKind::Welcome && packet.session == impl_->session) {
            impl_->punching = false;
            if (path_ == MatchPath::Relayed && impl_->direct != nullptr) {
                // The welcome came through the lobby, so a direct connection that also got through
                // is given up; both sides then use the relay.
                enet_peer_reset(impl_->direct);
                impl_->direct = nullptr;
                impl_->directConnected = false;
            }
            result_ = {packet.session, packet.welcome.randomState, packet.welcome.look,
                       packet.welcome.firstStep};
            stage_ = LobbyStage::Ready;
            stageSince_ = now_;
            return;
        }
    }
    received_.push_back({std::move(bytes), impl_->arrivingUs});  // inputs may overtake the welcome
}

void LobbyClient::sendToLobby(const LobbyPacket& packet, bool reliable) {
    if (!impl_->lobbyConnected) return;
    const std::vector<std::uint8_t> bytes = writeLobbyPacket(packet);
    sendOnChannel(impl_->lobby, bytes.data(), bytes.size(), reliable);
}

void LobbyClient::send(const std::vector<std::uint8_t>& bytes, Delivery delivery) {
    if (closed_ || stage_ != LobbyStage::Ready || bytes.empty()) return;
    const bool reliable = delivery == Delivery::Reliable;
    if (path_ == MatchPath::Direct) {
        // If the direct peer is gone the packet is dropped; a match never switches to the relay
        // midway.
        if (impl_->direct != nullptr) sendOnChannel(impl_->direct, bytes.data(), bytes.size(), reliable);
        return;
    }
    LobbyPacket relay;
    relay.kind = LobbyKind::Relay;
    relay.payload = bytes;
    sendToLobby(relay, reliable);
}

bool LobbyClient::receive(std::vector<std::uint8_t>& bytes) {
    if (received_.empty() || stage_ != LobbyStage::Ready) return false;
    bytes = std::move(received_.front().bytes);
    // Microseconds from arrival to this call: a packet that arrived at 5000000 and is taken at
    // 5012000 has an age of 12000. It belongs to the packet just returned and is overwritten by
    // the next.
    receivedAge_ = std::max<std::int64_t>(0, steadyMicros() - received_.front().atUs);
    received_.pop_front();
    return true;
}

void LobbyClient::sendToSpectators(const std::vector<std::uint8_t>& bytes) {
    // Sent through the lobby whichever path the match uses. Empty or oversized data is dropped
    // without a message.
    if (!host_ || bytes.empty() || bytes.size() > MAX_LOBBY_PAYLOAD) return;
    LobbyPacket p;
    p.kind = LobbyKind::Spectate;
    p.payload = bytes;
    sendToLobby(p);
}

bool LobbyClient::receiveSpectated(std::vector<std::uint8_t>& bytes) {
    // Not tied to the stage, so what was queued can still be read after the link has closed.
    if (spectated_.empty()) return false;
    bytes = std::move(spectated_.front());
    spectated_.pop_front();
    return true;
}

void LobbyClient::matchOver() {
    LobbyPacket p;
    p.kind = LobbyKind::Leave;
    // Sets this Leave apart from the one in disconnect(), which leaves the reason at its default.
    // The lobby connection stays open here.
    p.reason = 1;
    sendToLobby(p);
}

void LobbyClient::disconnect() {
    LobbyPacket p;
    p.kind = LobbyKind::Leave;
    sendToLobby(p);
    // The later form waits until queued packets are out, so the Leave and a last game packet still
    // go before the disconnect.
    if (impl_->direct != nullptr) enet_peer_disconnect_later(impl_->direct, 0);
    if (impl_->lobby != nullptr) enet_peer_disconnect_later(impl_->lobby, 0);
    impl_->punching = false;
    closed_ = true;
    enet_host_flush(impl_->host);
}

void LobbyClient::cancel() {
    // Comes first because fail() only records the end and tells nobody.
    disconnect();
    fail(OnlineEnd::Cancelled, "cancelled");
}

void LobbyClient::fail(OnlineEnd reason, std::string message, LobbyRefusal refusal, std::string theirs) {
    // The first failure is kept: a disconnect event or a cancel that follows cannot replace its
    // reason.
    if (stage_ == LobbyStage::Failed) return;
    stage_ = LobbyStage::Failed;
    impl_->punching = false;
    refusal_ = refusal;
    failure_.reason = reason;
    failure_.message = std::move(message);
    failure_.theirs = std::move(theirs);
    // Filled only for the two refusals in which the sides can be compared; empty otherwise.
    failure_.ours = reason == OnlineEnd::VersionRefused ? options_.identity.gameVersion
                    : reason == OnlineEnd::DataRefused  ? options_.identity.dataChecksum
                                                        : std::string();
}
