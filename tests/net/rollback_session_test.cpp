// Two rollback sessions over the simulated network, each with its own toy game, on a virtual
// clock: their confirmed histories agree with each other and with an offline run of the same
// inputs, and the ways a match ends (desync, silence, bye) reach both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/rollback_session.h"
#include "net/simulated_link.h"
#include "support/net/toy_game.h"

namespace {

// Held inputs that change now and then, from a seeded generator: a player's scripted hands.
class ScriptedHands {
public:
    // The same seed gives the same inputs on each run, so a failing match can be repeated exactly.
    explicit ScriptedHands(std::uint32_t seed) : state_(seed) {}
    StepInput next() {
        // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus. Its low bits
        // repeat after short periods, so the code below takes its values from higher ones.
        state_ = state_ * 1664525u + 1013904223u;
        // The top four bits give 0 to 15, and 0, 1 or 2 bring a new input: 3 chances in 16, so an
        // input is held for about five calls on average. The mask limits it to 0 to 63.
        if ((state_ >> 28) < 3) held_ = static_cast<StepInput>((state_ >> 8) & 63);
        return held_;
    }

private:
    std::uint32_t state_;
    StepInput held_ = 0;
};

// One side: its game, its session, the inputs it was given for each step and the confirmed
// streams it reported.
struct Peer {
    Peer(PacketLink& link, int side, int inputDelay) : hands(side == 0 ? 17u : 91u), delay(inputDelay) {
        SessionSettings settings;
        settings.side = side;
        settings.session = 0xC0FFEEu;
        settings.inputDelay = inputDelay;
        session = std::make_unique<RollbackSession>(game, link, settings);
        session->onConfirmedStep([this](int step, StepInput left, StepInput right) {
            if (step != static_cast<int>(confirmedLeft.size())) outOfOrder = true;
            confirmedLeft.push_back(left);
            confirmedRight.push_back(right);
        });
        given.assign(static_cast<std::size_t>(inputDelay), 0);
    }
    void frame(std::int64_t now) {
        const StepInput input = hands.next();
        const int before = session->currentStep();
        session->update(now, input);
        for (int s = before; s < session->currentStep(); ++s) given.push_back(input);
    }

    // Declared before the session, which is built on it, so the game is destroyed after the
    // session.
    ToyGame game;
    ScriptedHands hands;
    int delay;
    std::unique_ptr<RollbackSession> session;
    std::vector<StepInput> given;  // this side's input for each step
    std::vector<StepInput> confirmedLeft, confirmedRight;
    bool outOfOrder = false;
};

// Both peers on one virtual clock, each drawing at 60 frames a second, the guest 7 ms after the
// host, until `until` says stop (or a virtual eleven minutes passed).
struct Match {
    explicit Match(const NetworkConditions& conditions, int inputDelay = DEFAULT_INPUT_DELAY)
        : network(conditions), host(network.side(0), 0, inputDelay), guest(network.side(1), 1, inputDelay) {}

    void run(const std::function<bool()>& until, bool guestRuns = true) {
        for (; now < 700000 && !until(); ++now) {
            network.setTime(now);
            if (now * 60 / 1000 != (now - 1) * 60 / 1000) host.frame(now);
            if (guestRuns && (now - 7) * 60 / 1000 != (now - 8) * 60 / 1000) guest.frame(now);
        }
    }

    // Declared before the peers, which hold links into it, so it is built first and destroyed
    // last.
    SimulatedNetwork network;
    Peer host;
    Peer guest;
    std::int64_t now = 0;
};

struct NetworkCase {
    const char* name;
    NetworkConditions conditions;
};

class SessionOverNetwork : public ::testing::TestWithParam<NetworkCase> {};

constexpr int STEPS = 10000;

TEST_P(SessionOverNetwork, ConfirmedHistoryMatchesBothPeersAndAnOfflineRun) {
    Match match(GetParam().conditions);
    match.run([&] {
        return match.host.session->confirmedStep() >= STEPS &&
               match.guest.session->confirmedStep() >= STEPS;
    });
    for (const Peer* peer : {&match.host, &match.guest}) {
        ASSERT_EQ(peer->session->end(), OnlineEnd::None) << "desync at " << peer->session->desyncStep();
        ASSERT_GE(peer->session->confirmedStep(), STEPS);
        EXPECT_EQ(peer->game.fault(), "");
        EXPECT_FALSE(peer->outOfOrder);
        EXPECT_LE(peer->session->stats().longestRollback, ROLLBACK_RING - 1);
    }

    // Both reported the same streams, and each is what that side was given.
    std::vector<StepInput> left = match.host.confirmedLeft, right = match.host.confirmedRight;
    left.resize(STEPS);
    right.resize(STEPS);
    for (int s = 0; s < STEPS; ++s) {
        ASSERT_EQ(match.guest.confirmedLeft[s], left[s]) << "step " << s;
        ASSERT_EQ(match.guest.confirmedRight[s], right[s]) << "step " << s;
        ASSERT_EQ(match.host.given[s], left[s]) << "step " << s;
        ASSERT_EQ(match.guest.given[s], right[s]) << "step " << s;
    }

    // Every confirmed state equals the offline run's, on both sides.
    const std::vector<std::uint32_t> offline = offlineHistory(left, right);
    for (const Peer* peer : {&match.host, &match.guest})
        for (int s = 0; s < STEPS; ++s) ASSERT_EQ(peer->game.history()[s], offline[s]) << "step " << s;

    // The checksums the sessions exchanged are those states' checksums.
    const auto& hostSums = match.host.session->confirmedChecksums();
    const auto& guestSums = match.guest.session->confirmedChecksums();
    EXPECT_GE(hostSums.size(), static_cast<std::size_t>(STEPS / CHECKSUM_INTERVAL));
    for (const auto& [step, sum] : hostSums) {
        if (step == 0 || step > STEPS) continue;
        EXPECT_EQ(sum, offline[step - 1]) << "step " << step;
        const auto other = guestSums.find(step);
        if (other != guestSums.end()) {
            EXPECT_EQ(other->second, sum) << "step " << step;
        }
    }

    const NetworkConditions& c = GetParam().conditions;
    if (c.delayMs >= 50) {
        EXPECT_GT(match.host.game.rollbacks(), 0);
    }
    if (c.loss > 0) {
        EXPECT_GT(match.host.session->stats().packetsLost, 0);
    }
    EXPECT_EQ(match.host.session->stats().packetsDropped, 0);
    EXPECT_GT(match.host.session->stats().roundTripMs, 2 * c.delayMs - 2 * c.jitterMs - 20);
}

NetworkConditions net(int delay, int jitter, double loss, double reordering = 0, double duplication = 0) {
    NetworkConditions c;
    c.delayMs = delay;
    c.jitterMs = jitter;
    c.loss = loss;
    c.reordering = reordering;
    c.duplication = duplication;
    // The seed follows from the conditions, so each case repeats its own pattern: net(50, 20,
    // 0.05) gives 50000 + 5 + 0 + 7 = 50012. Jitter and duplication do not enter, so "perfect" and
    // "d0_loss0" share the seed 7.
    c.seed = static_cast<std::uint32_t>(delay * 1000 + loss * 100 + reordering * 10 + 7);
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Networks, SessionOverNetwork,
    ::testing::Values(NetworkCase{"perfect", net(0, 0, 0)}, NetworkCase{"d0_loss0", net(0, 20, 0)},
                      NetworkCase{"d0_loss5", net(0, 20, 0.05)}, NetworkCase{"d0_loss10", net(0, 20, 0.10)},
                      NetworkCase{"d50_loss0", net(50, 20, 0)}, NetworkCase{"d50_loss5", net(50, 20, 0.05)},
                      NetworkCase{"d50_loss10", net(50, 20, 0.10)},
                      NetworkCase{"d150_loss0", net(150, 20, 0)},
                      NetworkCase{"d150_loss5", net(150, 20, 0.05)},
                      NetworkCase{"d150_loss10", net(150, 20, 0.10)},
                      NetworkCase{"d50_loss5_reorder_dup", net(50, 20, 0.05, 0.1, 0.1)},
                      NetworkCase{"d150_loss10_reorder_dup", net(150, 20, 0.10, 0.1, 0.1)}),
    [](const ::testing::TestParamInfo<NetworkCase>& info) { return info.param.name; });

TEST(RollbackSession, EachInputDelayKeepsBothSidesEqual) {
    for (int delay = 0; delay <= MAX_INPUT_DELAY; ++delay) {
        Match match(net(50, 20, 0.05), delay);
        match.run([&] {
            return match.host.session->confirmedStep() >= 600 && match.guest.session->confirmedStep() >= 600;
        });
        ASSERT_EQ(match.host.session->end(), OnlineEnd::None) << "delay " << delay;
        EXPECT_EQ(match.host.session->stats().inputDelay, delay);
        for (int s = 0; s < 600; ++s)
            ASSERT_EQ(match.host.game.history()[s], match.guest.game.history()[s])
                << "delay " << delay << " step " << s;
        for (int s = 0; s < delay; ++s) EXPECT_EQ(match.host.confirmedLeft[s], 0) << "delay " << delay;
    }
}

TEST(RollbackSession, APausedPeerIsWaitedForNotOutrun) {
    Match match(net(50, 20, 0.05));
    match.run([&] { return match.now >= 3000; });
    const std::int64_t pauseEnd = match.now + 1500;
    match.run([&] { return match.now >= pauseEnd; }, false);
    // The host stalled instead of running ahead further than a rollback can reach.
    EXPECT_LE(match.host.session->currentStep() - match.guest.session->currentStep(),
              ROLLBACK_RING - 1 + DEFAULT_INPUT_DELAY);
    match.run([&] { return match.now >= pauseEnd + 10000; });
    for (const Peer* peer : {&match.host, &match.guest}) {
        ASSERT_EQ(peer->session->end(), OnlineEnd::None);
        EXPECT_EQ(peer->game.fault(), "");
    }
    // Level again after the catch-up: the host held back steps until the guest caught up.
    EXPECT_LE(std::abs(match.host.session->currentStep() - match.guest.session->currentStep()), 6);
    const int common = std::min(match.host.session->confirmedStep(), match.guest.session->confirmedStep());
    ASSERT_GT(common, 600);
    for (int s = 0; s < common; ++s)
        ASSERT_EQ(match.host.game.history()[s], match.guest.game.history()[s]) << "step " << s;
}

TEST(RollbackSession, ADriftingGameIsCaughtAtTheNextCheckpointOnBothSides) {
    Match match(net(50, 20, 0.05));
    match.guest.game.driftAt = 1000;
    // The two sides may find out at different times, so the run goes on until both have ended.
    match.run([&] {
        return match.host.session->end() != OnlineEnd::None && match.guest.session->end() != OnlineEnd::None;
    });
    for (const Peer* peer : {&match.host, &match.guest}) {
        EXPECT_EQ(peer->session->end(), OnlineEnd::Desync);
        EXPECT_EQ(peer->session->desyncStep(), 1020);  // the first checkpoint after the drift
    }
}

TEST(RollbackSession, SilenceOfFiveSecondsEndsTheMatch) {
    Match match(net(50, 20, 0));
    match.run([&] { return match.now >= 2000; });
    const std::int64_t guestStopped = match.now;
    match.run([&] { return match.now >= guestStopped + 5000; }, false);
    EXPECT_EQ(match.host.session->end(), OnlineEnd::None);  // the last packets arrived ~50 ms late
    match.run([&] { return match.host.session->end() != OnlineEnd::None; }, false);
    EXPECT_EQ(match.host.session->end(), OnlineEnd::PeerSilent);
    // Silence counts from the last packet received. That one may come 50 ms delay and 20 ms jitter
    // after the guest stopped, and the host sees the limit only at its next frame, up to 17 ms
    // later: 7087 ms at most when the guest stops at 2000.
    EXPECT_LE(match.now, guestStopped + 5000 + 50 + 20 + 17);
}

TEST(RollbackSession, ByeEndsTheMatchForThePeer) {
    Match match(net(50, 20, 0.10));
    match.run([&] { return match.now >= 2000; });
    match.guest.session->leave();
    // The side that leaves ends at once as Cancelled, without waiting for an answer; the other
    // side reports PeerLeft.
    EXPECT_EQ(match.guest.session->end(), OnlineEnd::Cancelled);
    match.run([&] { return match.host.session->end() != OnlineEnd::None; });
    EXPECT_EQ(match.host.session->end(), OnlineEnd::PeerLeft);
    // The bye has to get through on a network that loses packets, and by 2087 ms: one delay, the
    // jitter and one frame.
    EXPECT_LE(match.now, 2000 + 50 + 20 + 17);
}

TEST(RollbackSession, AClosedConnectionEndsTheMatchAsLeft) {
    Match match(net(50, 20, 0));
    match.run([&] { return match.now >= 1000; });
    // No bye is sent here; the closed link alone has to give the same end as a leaving peer.
    match.network.close();
    match.run([&] { return match.host.session->end() != OnlineEnd::None; });
    EXPECT_EQ(match.host.session->end(), OnlineEnd::PeerLeft);
}

TEST(RollbackSession, ForeignAndBrokenPacketsAreDroppedAndCounted) {
    Match match(net(50, 20, 0));
    match.run([&] { return match.now >= 1000; });
    // From "the guest's" end: another session's bye, a short packet, junk, a step far ahead.
    PacketLink& guestEnd = match.network.side(1);
    guestEnd.send(writePacket(simplePacket(PacketKind::Bye, 0xBADu)), Delivery::Unreliable);
    guestEnd.send({PACKET_MAGIC, PROTOCOL_VERSION}, Delivery::Unreliable);
    guestEnd.send(std::vector<std::uint8_t>(40, 0xAB), Delivery::Unreliable);
    Packet ahead = simplePacket(PacketKind::Checksum, 0xC0FFEEu);
    ahead.checksum = {MAX_PACKET_STEP / CHECKSUM_INTERVAL * CHECKSUM_INTERVAL, 1};
    guestEnd.send(writePacket(ahead), Delivery::Unreliable);
    // A well-formed input packet whose sequence number jumped far ahead: refused, so the loss
    // count stays what this side really missed (it once read 2147482979).
    Packet jump = simplePacket(PacketKind::Inputs, 0xC0FFEEu);
    jump.inputs.sequence = 0x7FFFFFFFu;
    jump.inputs.firstStep = 0;
    jump.inputs.senderStep = 1;
    jump.inputs.inputs = {0};
    guestEnd.send(writePacket(jump), Delivery::Unreliable);
    match.run([&] { return match.now >= 3000; });
    EXPECT_EQ(match.host.session->end(), OnlineEnd::None);
    EXPECT_EQ(match.host.session->stats().packetsDropped, 5);
    EXPECT_EQ(match.host.session->stats().packetsLost, 0);
    EXPECT_EQ(match.guest.session->stats().packetsDropped, 0);
}

TEST(RollbackSession, TheRoundTripLeavesOutTheFrameEachSideWaitsBeforeReading) {
    // Pings are read and answered once a frame: without the held time and the pong's own wait
    // the panel read up to two frames (33 ms) too much.
    for (const int delay : {0, 7, 25, 50, 100}) {
        Match match(net(delay, 0, 0));
        match.run([&] { return match.now >= 3000; });
        for (const Peer* peer : {&match.host, &match.guest})
            EXPECT_NEAR(peer->session->stats().roundTripMs, 2 * delay, 2) << delay << " ms one way";
    }
}

TEST(RollbackSession, APongIsFoldedOnlyWhenItsHeldTimeFitsTheTrip) {
    struct Case {
        const char* name;
        std::uint32_t sentMs, heldUs;
        std::int64_t nowMs, ageUs;
        bool folded;
        double rtt;
    } const cases[] = {
        {"plain", 1000, 0, 1100, 0, true, 100},
        {"held_and_waited", 1000, 12000, 1120, 8000, true, 100},
        {"held_all_of_it", 1000, 100000, 1100, 0, true, 0},
        {"held_past_the_trip", 1000, 100001, 1100, 0, false, 0},
        {"waited_past_the_trip", 1000, 0, 1100, 100001, false, 0},
        {"clock_wrapped", 0xFFFFFFF0u, 0, 0x100000000LL + 0x30, 0, true, 64},
        {"not_ours", 5000, 0, 1000, 0, false, 0},
    };
    for (const Case& c : cases) {
        Packet pong = simplePacket(PacketKind::Pong, 1);
        pong.time = c.sentMs;
        pong.heldUs = c.heldUs;
        double smoothed = -1;
        EXPECT_EQ(foldRoundTrip(pong, c.nowMs, c.ageUs, 0.5, smoothed), c.folded) << c.name;
        if (c.folded) {
            EXPECT_NEAR(smoothed, c.rtt, 1e-9) << c.name;
        }
    }
}

TEST(RollbackSession, TheSuggestedDelayIsHalfTheRoundTripInStepsWithinTheLimits) {
    const struct {
        int roundTrip, delay;
    } cases[] = {{-1, DEFAULT_INPUT_DELAY},
                 {0, 0},
                 {16, 0},
                 {17, 1},
                 {33, 1},
                 {50, 2},
                 {100, 3},
                 {116, 3},
                 {117, 4},
                 {200, 4},
                 {5000, 4}};
    for (const auto& c : cases) EXPECT_EQ(suggestedInputDelay(c.roundTrip), c.delay) << c.roundTrip << " ms";
}

// Ten minutes at a 200 ms round trip and 15 % loss: the match keeps going to the end, level.
TEST(RollbackSession, TenMinutesAtTwoHundredMillisecondsAndFifteenPercentLoss) {
    constexpr int TEN_MINUTES = 36000;
    Match match(net(100, 10, 0.15));
    match.run([&] {
        return match.host.session->confirmedStep() >= TEN_MINUTES &&
               match.guest.session->confirmedStep() >= TEN_MINUTES;
    });
    for (const Peer* peer : {&match.host, &match.guest}) {
        ASSERT_EQ(peer->session->end(), OnlineEnd::None);
        ASSERT_GE(peer->session->confirmedStep(), TEN_MINUTES);
        EXPECT_EQ(peer->game.fault(), "");
    }
    // The loss count is near what the network dropped toward the host (each way 15 %).
    const int lost = match.host.session->stats().packetsLost;
    EXPECT_GT(lost, 0);
    EXPECT_LE(lost, match.network.lostPackets());
    for (int s = 0; s < TEN_MINUTES; ++s)
        ASSERT_EQ(match.host.game.history()[s], match.guest.game.history()[s]) << "step " << s;
}

}  // namespace
