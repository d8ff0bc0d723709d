// The rollback session. Invariant: a step is simulated only while the peer's inputs are all
// known up to at most ROLLBACK_RING - 2 steps before it, so the earliest step a late input can
// change is never more than ROLLBACK_RING - 1 steps back and its saved state is still kept.
#include "net/rollback_session.h"

#include <algorithm>
#include <climits>

namespace {

constexpr double STEP_MS = 1000.0 / 60.0;
// After a long frame the session catches up at most this many steps at once; the rest of the
// time is dropped (the peer waits for this side through its own holding back).
constexpr int MAX_STEPS_PER_UPDATE = 8;
constexpr std::int64_t PING_INTERVAL_MS = 250;
// Steps between two held-back steps, so a side that leads closes the gap over a few seconds
// without a visible stutter.
constexpr int HOLD_BACK_SPACING = 8;
// Each checksum goes out unreliably this many times, a frame apart: nothing of the match rides
// on ENet's reliable resends, whose growing timeouts end a connection under steady loss. A
// checkpoint whose copies were all lost is only not compared; the next one still is.
constexpr int CHECKSUM_COPIES = 3;

}  // namespace

void answerPing(PacketLink& link, const Packet& ping) {
    Packet pong = simplePacket(PacketKind::Pong, ping.session);
    pong.time = ping.time;
    link.send(writePacket(pong), Delivery::Unreliable);
}

bool foldRoundTrip(const Packet& pong, std::int64_t nowMs, double weight, double& smoothed) {
    const std::uint32_t rtt = static_cast<std::uint32_t>(nowMs) - pong.time;
    if (rtt > 60000) return false;  // not one of ours
    smoothed = smoothed < 0 ? rtt : smoothed * (1 - weight) + rtt * weight;
    return true;
}

int suggestedInputDelay(int roundTripMs) {
    if (roundTripMs < 0) return DEFAULT_INPUT_DELAY;
    const int steps = static_cast<int>(roundTripMs / 2.0 / STEP_MS + 0.5);
    return std::clamp(steps, 0, MAX_INPUT_DELAY);
}

// The clamps work on the session's own copy of the settings. Capping the first step at half of
// MAX_PACKET_STEP leaves at least 8388608 steps to play before readers would refuse the step
// numbers.
RollbackSession::RollbackSession(RollbackGame& game, PacketLink& link, const SessionSettings& settings)
    : game_(game), link_(link), settings_(settings) {
    settings_.inputDelay = std::clamp(settings_.inputDelay, 0, MAX_INPUT_DELAY);
    settings_.firstStep = std::clamp(settings_.firstStep, 0, MAX_PACKET_STEP / 2);
    // Input vectors are indexed by step minus firstStep, and all three counters name the next
    // step: to simulate, to confirm, and to receive from the peer.
    step_ = confirmedUpTo_ = remoteContiguous_ = settings_.firstStep;
    // The first `inputDelay` steps have no input of this side: nothing pressed.
    local_.assign(static_cast<std::size_t>(settings_.inputDelay), 0);
    stats_.inputDelay = settings_.inputDelay;
}

void RollbackSession::update(std::int64_t nowMs, StepInput localInput) {
    if (end_ != OnlineEnd::None) return;
    if (!started_) {
        started_ = true;
        lastNow_ = lastHeard_ = nowMs;
        lastPing_ = nowMs - PING_INTERVAL_MS;
    }
    receiveAll(nowMs);
    if (firstWrong_ >= 0 && end_ == OnlineEnd::None) rollBack(nowMs);
    if (end_ == OnlineEnd::None) confirm();
    if (end_ != OnlineEnd::None) return;
    if (link_.closed()) return finish(OnlineEnd::PeerLeft);
    if (nowMs - lastHeard_ > PEER_SILENT_MS) return finish(OnlineEnd::PeerSilent);

    stepClock_ += static_cast<double>(std::max<std::int64_t>(0, nowMs - lastNow_));
    lastNow_ = nowMs;
    int ran = 0;
    while (stepClock_ >= STEP_MS) {
        if (ran == MAX_STEPS_PER_UPDATE || !canAdvance()) {
            // Waiting for the peer: the step goes as soon as its inputs allow, no debt builds.
            stepClock_ = STEP_MS;
            break;
        }
        stepClock_ -= STEP_MS;
        if (shouldHoldBack()) {
            lastHoldBack_ = step_;
            continue;
        }
        local_.push_back(localInput & 511);  // the input for step_ + inputDelay
        simulate(step_, false);
        ++step_;
        ++ran;
        confirm();
        if (end_ != OnlineEnd::None) return;
    }
    sendInputs();
    sendChecksums();
    if (nowMs - lastPing_ >= PING_INTERVAL_MS) {
        Packet ping = simplePacket(PacketKind::Ping, settings_.session);
        ping.time = static_cast<std::uint32_t>(nowMs);
        link_.send(writePacket(ping), Delivery::Unreliable);
        lastPing_ = nowMs;
    }
    while (!rollbackTimes_.empty() && rollbackTimes_.front() <= nowMs - 1000) rollbackTimes_.pop_front();
    stats_.rollbacksPerSecond = static_cast<double>(rollbackTimes_.size());
}

void RollbackSession::linger(std::int64_t nowMs) {
    if (end_ != OnlineEnd::None) return;
    std::vector<std::uint8_t> bytes;
    PacketExpectation expect;
    expect.session = settings_.session;
    expect.receiverStep = step_;
    expect.newestSentStep = settings_.firstStep + static_cast<int>(local_.size()) - 1;
    Packet packet;
    while (link_.receive(bytes)) {
        if (readPacket(bytes.data(), bytes.size(), expect, packet) != PacketError::None) continue;
        if (packet.kind == PacketKind::Inputs) peerAck_ = std::max(peerAck_, packet.inputs.ack);
        if (packet.kind == PacketKind::Ping) handle(packet, nowMs);
        if (packet.kind == PacketKind::Bye) return finish(OnlineEnd::PeerLeft);
    }
    sendInputs();
    sendChecksums();
}

// Says goodbye reliably, then ends the session. After any end it does nothing, so the first reason
// stands.
void RollbackSession::leave() {
    if (end_ != OnlineEnd::None) return;
    link_.send(writePacket(simplePacket(PacketKind::Bye, settings_.session)), Delivery::Reliable);
    finish(OnlineEnd::Cancelled);
}

void RollbackSession::finish(OnlineEnd end) { end_ = end; }

void RollbackSession::receiveAll(std::int64_t nowMs) {
    std::vector<std::uint8_t> bytes;
    PacketExpectation expect;
    expect.session = settings_.session;
    Packet packet;
    while (end_ == OnlineEnd::None && link_.receive(bytes)) {
        expect.receiverStep = step_;
        expect.newestSentStep = settings_.firstStep + static_cast<int>(local_.size()) - 1;
        if (readPacket(bytes.data(), bytes.size(), expect, packet) != PacketError::None ||
            (packet.kind == PacketKind::Inputs && !sequencePlausible(packet.inputs.sequence, nowMs))) {
            ++stats_.packetsDropped;
            continue;
        }
        lastHeard_ = nowMs;
        handle(packet, nowMs);
    }
}

void RollbackSession::handle(const Packet& packet, std::int64_t nowMs) {
    switch (packet.kind) {
        case PacketKind::Inputs:
            noteLoss(packet.inputs.sequence, nowMs);
            peerAck_ = std::max(peerAck_, packet.inputs.ack);
            peerStep_ = std::max(peerStep_, packet.inputs.senderStep);
            takeInputs(packet.inputs);
            break;
        case PacketKind::Checksum: {
            const auto own = ownChecksums_.find(packet.checksum.step);
            if (own == ownChecksums_.end()) {
                peerChecksums_[packet.checksum.step] = packet.checksum.checksum;
            } else if (own->second != packet.checksum.checksum) {
                desyncStep_ = packet.checksum.step;
                finish(OnlineEnd::Desync);
            }
            break;
        }
        case PacketKind::Ping:
            answerPing(link_, packet);
            break;
        case PacketKind::Pong:
            if (foldRoundTrip(packet, nowMs, 0.125, smoothedRtt_))
                stats_.roundTripMs = static_cast<int>(smoothedRtt_ + 0.5);
            break;
        case PacketKind::Bye:
            finish(OnlineEnd::PeerLeft);
            break;
        case PacketKind::Hello:
        case PacketKind::Welcome:
        case PacketKind::Refuse:
        case PacketKind::Lobby:
        case PacketKind::Start:
            break;  // a late copy of the handshake, or the lobby's (another session id)
    }
}

// Stores new inputs and finds the earliest step that was simulated with a wrong guess. The first
// value received for a step stays; repeats are skipped. The rollback itself waits until all
// waiting packets are read, so several late packets cost one.
void RollbackSession::takeInputs(const InputsMessage& message) {
    for (std::size_t i = 0; i < message.inputs.size(); ++i) {
        const int step = message.firstStep + static_cast<int>(i);
        // remoteContiguous_ starts at firstStep and never falls, so this also keeps the index
        // below from going negative.
        if (step < remoteContiguous_) continue;  // known already
        const auto index = static_cast<std::size_t>(step - settings_.firstStep);
        if (remote_.size() <= index) {
            remote_.resize(index + 1, 0);
            remoteKnown_.resize(index + 1, false);
        }
        if (remoteKnown_[index]) continue;
        const StepInput input = message.inputs[i];
        remote_[index] = input;
        remoteKnown_[index] = true;
        // A late input that matches the guess needs no rollback. A step below step_ has been
        // simulated, so its remoteUsed_ entry exists.
        if (step < step_ && remoteUsed_[index] != input)
            firstWrong_ = firstWrong_ < 0 ? step : std::min(firstWrong_, step);
    }
    // Moves over gaps that have just been filled: with 5 and 7 known and 6 arriving, the counter
    // goes from 6 to 8.
    while (static_cast<std::size_t>(remoteContiguous_ - settings_.firstStep) < remoteKnown_.size() &&
           remoteKnown_[static_cast<std::size_t>(remoteContiguous_ - settings_.firstStep)])
        ++remoteContiguous_;
}

void RollbackSession::rollBack(std::int64_t nowMs) {
    const int from = firstWrong_;
    firstWrong_ = -1;
    game_.loadState(from);
    for (int step = from; step < step_; ++step) simulate(step, true);
    game_.rollbackFinished();
    stats_.longestRollback = std::max(stats_.longestRollback, step_ - from);
    rollbackTimes_.push_back(nowMs);
}

void RollbackSession::simulate(int step, bool resimulating) {
    game_.saveState(step);
    // A replay overwrites a pending checksum with the corrected one. One already sent is left
    // alone, or a rollback starting at that very step would send it twice.
    if (step % CHECKSUM_INTERVAL == 0 && ownChecksums_.count(step) == 0) {
        // The state before a checkpoint step: kept until every input before it is final.
        pendingChecksums_[step] = game_.checksum();
    }
    const auto index = static_cast<std::size_t>(step - settings_.firstStep);
    const StepInput remote = remoteInputFor(step);
    if (remoteUsed_.size() <= index) remoteUsed_.resize(index + 1, 0);
    // Remembers what was really used, guess or not, for takeInputs() to compare with the input
    // that arrives.
    remoteUsed_[index] = remote;
    const StepInput local = localInputAt(step);
    if (settings_.side == 0)
        game_.advance(step, local, remote, resimulating);
    else
        game_.advance(step, remote, local, resimulating);
}

StepInput RollbackSession::localInputAt(int step) const {
    return local_[static_cast<std::size_t>(step - settings_.firstStep)];
}

// Guesses that the peer keeps holding the same buttons: with inputs known up to step 7, step 9
// gets that of step 7. With none known at all, nothing is pressed.
StepInput RollbackSession::remoteInputFor(int step) const {
    // The real input when it is here, or the newest one known before the step (all are known
    // below remoteContiguous_, so the search stops there).
    for (int s = step; s >= settings_.firstStep; --s) {
        const auto index = static_cast<std::size_t>(s - settings_.firstStep);
        if (index < remoteKnown_.size() && remoteKnown_[index]) return remote_[index];
        if (s < remoteContiguous_) break;
    }
    return 0;
}

// With the peer's inputs known below step 10, step 24 may run (25 - 10 = 15) but step 25 may not,
// so step 10 can still be restored.
bool RollbackSession::canAdvance() const { return step_ + 1 - remoteContiguous_ <= ROLLBACK_RING - 1; }

bool RollbackSession::shouldHoldBack() const {
    if (peerStep_ < 0 || smoothedRtt_ < 0 || step_ - lastHoldBack_ < HOLD_BACK_SPACING) return false;
    // The reported step is half a round trip old. At 100 ms that is 50 ms or 3 steps, so a peer
    // that reported 200 is taken to be at 203.
    const double peerNow = peerStep_ + smoothedRtt_ / 2 / STEP_MS;
    return step_ - peerNow > MAX_STEP_ADVANTAGE;
}

void RollbackSession::confirm() {
    const int upTo = std::min(remoteContiguous_, step_);
    for (; confirmedUpTo_ < upTo; ++confirmedUpTo_) {
        if (!confirmed_) continue;
        const int step = confirmedUpTo_;
        const StepInput local = localInputAt(step);
        const StepInput remote = remote_[static_cast<std::size_t>(step - settings_.firstStep)];
        if (settings_.side == 0)
            confirmed_(step, local, remote);
        else
            confirmed_(step, remote, local);
    }
    while (!pendingChecksums_.empty() && pendingChecksums_.begin()->first <= confirmedUpTo_) {
        const auto [step, checksum] = *pendingChecksums_.begin();
        pendingChecksums_.erase(pendingChecksums_.begin());
        ownChecksums_[step] = checksum;
        // Sent before comparing, so the peer learns of a mismatch too.
        checksumsToSend_.push_back({step, checksum, CHECKSUM_COPIES});
        sendChecksums();
        const auto peer = peerChecksums_.find(step);
        if (peer == peerChecksums_.end()) continue;
        const bool equal = peer->second == checksum;
        peerChecksums_.erase(peer);
        if (!equal) {
            desyncStep_ = step;
            return finish(OnlineEnd::Desync);
        }
    }
}

void RollbackSession::sendChecksums() {
    for (auto& pending : checksumsToSend_) {
        Packet packet = simplePacket(PacketKind::Checksum, settings_.session);
        packet.checksum = {pending.step, pending.checksum};
        link_.send(writePacket(packet), Delivery::Unreliable);
        --pending.copiesLeft;
    }
    while (!checksumsToSend_.empty() && checksumsToSend_.front().copiesLeft <= 0)
        checksumsToSend_.pop_front();
}

void RollbackSession::sendInputs() {
    const int count = static_cast<int>(local_.size());
    if (count == 0) return;
    const int newest = settings_.firstStep + count - 1;
    // When everything is acknowledged the newest input is sent again: the reader refuses an empty
    // run, and the packet also carries the ack and this side's step.
    const int from = std::clamp(peerAck_ + 1, settings_.firstStep, newest);
    const int n = std::min(newest - from + 1, MAX_INPUT_RUN);
    Packet packet = simplePacket(PacketKind::Inputs, settings_.session);
    packet.inputs.sequence = sequence_++;
    packet.inputs.firstStep = from;
    packet.inputs.ack = remoteContiguous_ - 1;
    packet.inputs.senderStep = step_;
    const auto begin = local_.begin() + (from - settings_.firstStep);
    packet.inputs.inputs.assign(begin, begin + n);
    link_.send(writePacket(packet), Delivery::Unreliable);
}

bool RollbackSession::sequencePlausible(std::uint32_t sequence, std::int64_t nowMs) const {
    if (!anySequence_) return sequence <= MAX_SEQUENCE_JUMP;
    if (sequence <= highestSequence_) return true;
    const std::int64_t allowed =
        static_cast<std::int64_t>(MAX_SEQUENCE_JUMP) + std::max<std::int64_t>(0, nowMs - highestSequenceAt_);
    return static_cast<std::int64_t>(sequence - highestSequence_) <= allowed;
}

void RollbackSession::noteLoss(std::uint32_t sequence, std::int64_t nowMs) {
    if (!anySequence_) {
        anySequence_ = true;
        lost_ = sequence;  // the first packets never came
        highestSequence_ = sequence;
        highestSequenceAt_ = nowMs;
        seenWindow_ = 1;
    } else if (sequence > highestSequence_) {
        const std::uint32_t shift = sequence - highestSequence_;
        lost_ += shift - 1;
        seenWindow_ = shift >= 64 ? 1 : (seenWindow_ << shift) | 1;
        highestSequence_ = sequence;
        highestSequenceAt_ = nowMs;
    } else {
        const std::uint32_t back = highestSequence_ - sequence;
        if (back < 64 && (seenWindow_ & (std::uint64_t{1} << back)) == 0) {
            seenWindow_ |= std::uint64_t{1} << back;
            --lost_;  // late, not lost
        }
    }
    stats_.packetsLost = static_cast<int>(std::clamp<std::int64_t>(lost_, 0, INT_MAX));
}
