// Runs a RollbackGame between two peers over a PacketLink: local input with a delay, the
// remote input predicted and corrected by rolling back, both sides kept level, their confirmed
// states compared. It never reads a clock: the owner passes the time in on every call.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "net/connection_stats.h"
#include "net/online_end.h"
#include "net/packet_link.h"
#include "net/packets.h"
#include "net/rollback_game.h"

constexpr int DEFAULT_INPUT_DELAY = 2;
constexpr int MAX_INPUT_DELAY = 4;
// Nothing valid from the peer for this long ends the match.
constexpr std::int64_t PEER_SILENT_MS = 5000;
// Steps a side may lead the peer (round trip allowed for) before it holds back a step.
constexpr int MAX_STEP_ADVANTAGE = 2;
// How far an input packet's sequence number may lie past the newest one seen: this many, plus
// one for each millisecond since (a side sends at most one a frame). A packet past that is
// refused, so one forged number cannot make the loss count absurd.
constexpr std::uint32_t MAX_SEQUENCE_JUMP = 256;

// The input delay suggested for a round trip: about half of it in 1/60 s steps, within
// 0..MAX_INPUT_DELAY (a negative round trip, not measured yet, suggests the default).
[[nodiscard]] int suggestedInputDelay(int roundTripMs);

// Answers a ping on the link with its pong (same time, same session).
void answerPing(PacketLink& link, const Packet& ping);
// The round trip a pong gives at nowMs, folded into `smoothed` (negative: none yet) with the
// weight of the new sample; false for a pong that is none of ours.
bool foldRoundTrip(const Packet& pong, std::int64_t nowMs, double weight, double& smoothed);

struct SessionSettings {
    int side = 0;                          // 0: this side is the host (left), 1: the guest (right)
    std::uint32_t session = 0;             // the handshake's session id
    int inputDelay = DEFAULT_INPUT_DELAY;  // clamped to 0..MAX_INPUT_DELAY
    int firstStep = 0;                     // the step the match starts at
};

class RollbackSession {
public:
    // Step `step` has both inputs final and the game's confirmed history passed it.
    using ConfirmedStep = std::function<void(int step, StepInput left, StepInput right)>;

    // The game is in its start state (the state before settings.firstStep); both stay owned
    // by the caller and must outlive the session.
    RollbackSession(RollbackGame& game, PacketLink& link, const SessionSettings& settings);

    // Called once for each step, in order, as soon as both of its inputs are known.
    void onConfirmedStep(ConfirmedStep callback) { confirmed_ = std::move(callback); }

    // One frame: takes what arrived, rolls back and re-simulates where the prediction was
    // wrong, simulates the steps due by nowMs (1/60 s each) with localInput as this side's
    // input for the step `inputDelay` ahead, and sends this side's inputs. Does nothing once
    // the session ended.
    void update(std::int64_t nowMs, StepInput localInput);
    // After this side's match ended (decided): keeps sending its inputs and answering, without
    // simulating, so the peer can confirm the ending too. Call once a frame while the next
    // screen shows.
    void linger(std::int64_t nowMs);
    // Tells the peer this side leaves and ends the session (Cancelled). Over ENet, disconnect
    // the link after it (EnetLink::disconnect), so the bye goes out before the connection ends.
    void leave();

    // OnlineEnd::None while it runs; PeerLeft, PeerSilent, Desync or Cancelled after.
    [[nodiscard]] OnlineEnd end() const { return end_; }
    // With Desync: the step whose confirmed states differ.
    [[nodiscard]] int desyncStep() const { return desyncStep_; }
    // The step simulated next: the game's state is the state before it.
    [[nodiscard]] int currentStep() const { return step_; }
    // Every step before this one is confirmed.
    [[nodiscard]] int confirmedStep() const { return confirmedUpTo_; }
    [[nodiscard]] const ConnectionStats& stats() const { return stats_; }
    // Milliseconds since anything valid came from the peer, by the time of the last update.
    [[nodiscard]] std::int64_t silentForMs() const { return lastNow_ - lastHeard_; }
    // This side's checksums of its confirmed states, by step (a multiple of CHECKSUM_INTERVAL).
    [[nodiscard]] const std::map<int, std::uint32_t>& confirmedChecksums() const { return ownChecksums_; }

private:
    void receiveAll(std::int64_t nowMs);
    void handle(const Packet& packet, std::int64_t nowMs);
    void takeInputs(const InputsMessage& message);
    void rollBack(std::int64_t nowMs);
    void simulate(int step, bool resimulating);
    void confirm();
    void sendInputs();
    void sendChecksums();
    [[nodiscard]] bool canAdvance() const;
    [[nodiscard]] bool shouldHoldBack() const;
    [[nodiscard]] StepInput remoteInputFor(int step) const;
    [[nodiscard]] StepInput localInputAt(int step) const;
    [[nodiscard]] bool sequencePlausible(std::uint32_t sequence, std::int64_t nowMs) const;
    void noteLoss(std::uint32_t sequence, std::int64_t nowMs);
    void finish(OnlineEnd end);

    RollbackGame& game_;
    PacketLink& link_;
    SessionSettings settings_;
    ConfirmedStep confirmed_;
    OnlineEnd end_ = OnlineEnd::None;
    int desyncStep_ = -1;

    int step_ = 0;           // next step to simulate
    int confirmedUpTo_ = 0;  // steps below it are confirmed and reported
    // Inputs from settings_.firstStep on: this side's, the peer's with which were received,
    // and the peer's input each simulated step used.
    std::vector<StepInput> local_;
    std::vector<StepInput> remote_;
    std::vector<bool> remoteKnown_;
    std::vector<StepInput> remoteUsed_;
    int remoteContiguous_ = 0;  // the peer's inputs below this step are all here
    int firstWrong_ = -1;       // the earliest simulated step whose prediction was wrong

    std::map<int, std::uint32_t> pendingChecksums_;  // saved unconfirmed states' checksums
    std::map<int, std::uint32_t> ownChecksums_;
    std::map<int, std::uint32_t> peerChecksums_;
    struct ChecksumToSend {
        int step;
        std::uint32_t checksum;
        int copiesLeft;
    };
    std::deque<ChecksumToSend> checksumsToSend_;

    bool started_ = false;
    std::int64_t lastNow_ = 0;
    std::int64_t lastHeard_ = 0;
    std::int64_t lastPing_ = 0;
    double stepClock_ = 0;  // ms of time not yet turned into steps
    int peerStep_ = -1;     // the newest step the peer reported simulating next
    int lastHoldBack_ = -1000;
    std::uint32_t sequence_ = 0;
    int peerAck_ = -1;

    // Loss count: the gaps below the highest sequence seen, less the late packets that filled
    // one within the window.
    bool anySequence_ = false;
    std::uint32_t highestSequence_ = 0;
    std::int64_t highestSequenceAt_ = 0;
    std::uint64_t seenWindow_ = 0;  // bit k: highestSequence_ - k was seen
    std::int64_t lost_ = 0;
    double smoothedRtt_ = -1;
    std::deque<std::int64_t> rollbackTimes_;  // when each rollback of the last second came
    ConnectionStats stats_;
};
