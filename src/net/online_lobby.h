// Before each match of a connection, and after one for the rematch: both sides measure the round
// trip, see the suggested input delay, take or change it and say they are ready (or leave); the
// host then starts the match with a new shared random state and the match's own session id.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "net/packet_link.h"
#include "net/packets.h"

// One link's packets shared by the lobby and a match's session: those with the connection's
// session id go to the lobby, everything else to the match (each match has an id of its own),
// so each reads only its own. Both views stay owned by the split, which must outlive them.
class PacketSplit {
public:
    PacketSplit(PacketLink& link, std::uint32_t lobbySession);
    [[nodiscard]] PacketLink& lobbyView() { return lobby_; }
    [[nodiscard]] PacketLink& matchView() { return match_; }

private:
    class View : public PacketLink {
    public:
        View(PacketSplit& owner, bool lobby) : owner_(owner), lobby_(lobby) {}
        void send(const std::vector<std::uint8_t>& bytes, Delivery delivery) override;
        bool receive(std::vector<std::uint8_t>& bytes) override;
        [[nodiscard]] bool closed() const override;

    private:
        PacketSplit& owner_;
        bool lobby_;
    };
    void drain();

    PacketLink& link_;
    std::uint32_t lobbySession_;
    View lobby_{*this, true};
    View match_{*this, false};
    std::deque<std::vector<std::uint8_t>> queues_[2];  // 0 the lobby's, 1 the match's
};

struct LobbySettings {
    bool host = false;
    std::uint32_t session = 0;      // the connection's session id (the handshake's)
    std::uint32_t match = 0;        // which match this lobby leads to
    int inputDelay = 2;             // this side's delay to start with
    bool delayChosen = false;       // given by the player (option): the suggestion does not replace it
    std::uint32_t randomState = 1;  // the host: the match's random state
};

class OnlineLobby {
public:
    OnlineLobby(PacketLink& link, const LobbySettings& settings);

    // Once a frame: takes what arrived, pings, sends this side's state now and then.
    void update(std::int64_t nowMs);
    // This side's choices.
    void setInputDelay(int delay);
    void setReady(bool ready);
    void leave();

    [[nodiscard]] int roundTripMs() const { return roundTrip_; }  // -1 until measured
    [[nodiscard]] int suggestedDelay() const;
    [[nodiscard]] int inputDelay() const { return delay_; }
    [[nodiscard]] bool ready() const { return state_ == LobbyState::Ready; }
    [[nodiscard]] bool peerReady() const { return peerState_ == LobbyState::Ready; }
    [[nodiscard]] bool peerLeft() const { return peerState_ == LobbyState::Leaving || link_.closed(); }
    // The match starts (the host sent the start, or the guest received it): its random state and
    // session id.
    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] const StartMessage& start() const { return start_; }
    // Milliseconds since anything came from the peer.
    [[nodiscard]] std::int64_t silentForMs() const { return now_ - lastHeard_; }

private:
    void sendState();
    void handle(const Packet& packet);

    PacketLink& link_;
    LobbySettings settings_;
    int delay_;
    bool delayChosen_;
    LobbyState state_ = LobbyState::Choosing;
    LobbyState peerState_ = LobbyState::Choosing;
    bool started_ = false;
    StartMessage start_;
    int roundTrip_ = -1;
    double smoothed_ = -1;
    std::int64_t now_ = 0;
    std::int64_t lastHeard_ = -1;
    std::int64_t lastPing_ = -1000000;
    std::int64_t lastState_ = -1000000;
};
