// The lobby: everything it sends goes unreliably and again every LOBBY_RESEND_MS, being a state
// rather than an event, except the start, which goes reliably (and the host's copies repeat
// while the guest still reports the lobby).
#include "net/online_lobby.h"

#include <algorithm>

#include "net/rollback_session.h"

namespace {

// Packets flow through two classes here. PacketSplit sorts one link's arrivals by session id into
// two queues, and a read through either view empties the link first. OnlineLobby is driven by
// update(): it handles what arrived, then settles the delay, pings, lets the host start once both
// sides are ready, and last sends its state if due. Changing the delay or readiness only marks the
// state as due, so the next update() carries it, while leave() sends at once.
constexpr std::int64_t LOBBY_RESEND_MS = 100;
constexpr std::int64_t LOBBY_PING_MS = 250;

// The session id of a packet's header (little-endian), 0 when it is too short to have one.
std::uint32_t sessionOf(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < PACKET_HEADER_SIZE) return 0;
    // Each byte is widened before its shift, since a byte promoted to int could overflow at 24
    // bits. Bytes 01 02 00 00 give 513.
    return static_cast<std::uint32_t>(bytes[4]) | static_cast<std::uint32_t>(bytes[5]) << 8 |
           static_cast<std::uint32_t>(bytes[6]) << 16 | static_cast<std::uint32_t>(bytes[7]) << 24;
}

}  // namespace

PacketSplit::PacketSplit(PacketLink& link, std::uint32_t lobbySession)
    : link_(link), lobbySession_(lobbySession) {}

void PacketSplit::drain() {
    std::vector<std::uint8_t> bytes;
    while (link_.receive(bytes)) {
        auto& queue = queues_[sessionOf(bytes) == lobbySession_ ? 0 : 1];
        // A packet over the bound is dropped but still taken off the link, so a full queue never
        // holds up the other view.
        if (queue.size() < 4096) queue.push_back(std::move(bytes));  // nobody reads it: bounded
    }
}

void PacketSplit::View::send(const std::vector<std::uint8_t>& bytes, Delivery delivery) {
    owner_.link_.send(bytes, delivery);
}

// Draining sorts packets for both views, so reading one view queues the other's packets instead of
// losing them.
bool PacketSplit::View::receive(std::vector<std::uint8_t>& bytes) {
    owner_.drain();
    auto& queue = owner_.queues_[lobby_ ? 0 : 1];
    if (queue.empty()) return false;
    bytes = std::move(queue.front());
    queue.pop_front();
    return true;
}

bool PacketSplit::View::closed() const { return owner_.link_.closed(); }

// The starting delay is clamped just as in setInputDelay(), so delay_ is in range whatever the
// settings hold.
OnlineLobby::OnlineLobby(PacketLink& link, const LobbySettings& settings)
    : link_(link),
      settings_(settings),
      delay_(std::clamp(settings.inputDelay, 0, MAX_INPUT_DELAY)),
      delayChosen_(settings.delayChosen) {}

int OnlineLobby::suggestedDelay() const { return suggestedInputDelay(roundTrip_); }

void OnlineLobby::setInputDelay(int delay) {
    delay_ = std::clamp(delay, 0, MAX_INPUT_DELAY);
    delayChosen_ = true;
    // A stamp this far back makes the resend interval count as passed, so the next update() sends
    // the new choice.
    lastState_ = -1000000;
}

void OnlineLobby::setReady(bool ready) {
    // Leaving is final: a later ready or unready must not bring this side back.
    if (state_ == LobbyState::Leaving) return;
    state_ = ready ? LobbyState::Ready : LobbyState::Choosing;
    lastState_ = -1000000;
}

void OnlineLobby::leave() {
    state_ = LobbyState::Leaving;
    sendState();
    // The same state goes out again reliably, because the copy sendState() just sent may be lost.
    Packet packet = simplePacket(PacketKind::Lobby, settings_.session);
    packet.lobby = {settings_.match, delay_, state_};
    link_.send(writePacket(packet), Delivery::Reliable);
}

void OnlineLobby::update(std::int64_t nowMs) {
    now_ = nowMs;
    // The first update starts the silence clock, so silentForMs() counts from here and not from
    // the -1 marker.
    if (lastHeard_ < 0) lastHeard_ = nowMs;
    std::vector<std::uint8_t> bytes;
    PacketExpectation expect;
    expect.session = settings_.session;
    Packet packet;
    while (link_.receive(bytes)) {
        // A packet that fails to read does not refresh lastHeard_, so stray traffic cannot hide a
        // silent peer.
        if (readPacket(bytes.data(), bytes.size(), expect, packet) != PacketError::None) continue;
        lastHeard_ = nowMs;
        handle(packet);
    }
    // Until a delay is chosen by hand, it follows the measured round trip; -1 means there is no
    // measurement yet.
    if (!delayChosen_ && roundTrip_ >= 0) delay_ = suggestedDelay();
    if (nowMs - lastPing_ >= LOBBY_PING_MS) {
        Packet ping = simplePacket(PacketKind::Ping, settings_.session);
        ping.time = static_cast<std::uint32_t>(nowMs);
        link_.send(writePacket(ping), Delivery::Unreliable);
        lastPing_ = nowMs;
    }
    if (settings_.host && !started_ && state_ == LobbyState::Ready && peerState_ == LobbyState::Ready) {
        started_ = true;
        start_.match = settings_.match;
        start_.randomState = settings_.randomState;
        // Each match has its own id, so a late packet of the last one is refused by the next.
        start_.session = settings_.session * 2654435761u + settings_.match * 40503u + 1u;
        // The sum wraps at 32 bits and could land on 0, which readPacket refuses in a Start.
        // Session 1 and match 1 give 2654476265.
        if (start_.session == 0) start_.session = 1;
        // Sent under the connection's session, which the guest's lobby still expects; the new id
        // travels inside the message.
        Packet packet = simplePacket(PacketKind::Start, settings_.session);
        packet.start = start_;
        link_.send(writePacket(packet), Delivery::Reliable);
    }
    if (nowMs - lastState_ >= LOBBY_RESEND_MS) sendState();
}

void OnlineLobby::sendState() {
    Packet packet = simplePacket(PacketKind::Lobby, settings_.session);
    packet.lobby = {settings_.match, delay_, state_};
    link_.send(writePacket(packet), Delivery::Unreliable);
    lastState_ = now_;
}

void OnlineLobby::handle(const Packet& packet) {
    switch (packet.kind) {
        case PacketKind::Lobby:
            if (packet.lobby.match != settings_.match) break;  // the last lobby's late copy
            peerState_ = packet.lobby.state;
            break;
        case PacketKind::Start:
            // Only a guest takes a Start, and only for the match this lobby leads to.
            if (settings_.host || packet.start.match != settings_.match) break;
            started_ = true;
            start_ = packet.start;
            break;
        case PacketKind::Ping:
            answerPing(link_, packet);
            break;
        case PacketKind::Pong:
            // Adding 0.5 before the cast rounds to the nearest millisecond: 41.6 becomes 42.
            if (foldRoundTrip(packet, now_, 0.25, smoothed_)) roundTrip_ = static_cast<int>(smoothed_ + 0.5);
            break;
        case PacketKind::Bye:
            peerState_ = LobbyState::Leaving;
            break;
        default:
            break;
    }
}
