// Two peers of a real online match in one process, each with its own match and rollback
// session, over the simulated network on a virtual clock: whatever the network does, every
// confirmed state's checksum is the same on both and the same as an offline run of the two input
// streams they agreed on, and so is the match's result.
#include "fight/match_world.h"
#include "support/online_fixture.h"

#include "fight/match_recording.h"
#include "fight/match_recording_file.h"
#include "fight/match_rollback_game.h"
#include "net/rollback_session.h"
#include "net/simulated_link.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

namespace {

constexpr int STEPS = 10020;  // a multiple of the checksum interval, past 10,000
constexpr int LOOK = 1;
constexpr std::uint32_t START = 7;

// One machine: its match, its session and the streams its session confirmed.
struct MatchPeer {
    MatchPeer(PacketLink& link, int side, const InputScript& script)
        : side(side), script(script), game(LOOK, RandomState{START}, sounds) {
        SessionSettings settings;
        settings.side = side;
        settings.session = 0x5E55u;
        settings.inputDelay = DEFAULT_INPUT_DELAY;
        session = std::make_unique<RollbackSession>(game, link, settings);
        session->onConfirmedStep([this](int, StepInput left, StepInput right) {
            confirmed.push_back({static_cast<InputMask>(left), static_cast<InputMask>(right)});
        });
    }
    // One frame of this machine: its scripted hand for the step its input is for.
    void frame(std::int64_t now) {
        const std::size_t at = static_cast<std::size_t>(session->currentStep() + DEFAULT_INPUT_DELAY);
        session->update(now, at < script.size() ? script[at][side] : 0);
    }

    int side;
    const InputScript& script;
    LoggingSoundOutput sounds;
    MatchRollbackGame game;
    std::unique_ptr<RollbackSession> session;
    InputScript confirmed;
};

struct NetworkCase {
    const char* name;
    NetworkConditions conditions;
};

void PrintTo(const NetworkCase& c, std::ostream* out) { *out << c.name; }

NetworkConditions net(int delay, double loss, double reordering = 0, double duplication = 0) {
    NetworkConditions c;
    c.delayMs = delay;
    c.jitterMs = 20;
    c.loss = loss;
    c.reordering = reordering;
    c.duplication = duplication;
    c.seed = static_cast<std::uint32_t>(delay * 100 + loss * 1000) + 1;
    return c;
}

class OnlinePeers : public OnlineMatchTest, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(OnlinePeers, ConfirmedStatesAgreeWithEachOtherAndAnOfflineRun) {
    const InputScript script = randomInputs(START, STEPS + 64);
    SimulatedNetwork network(GetParam().conditions);
    MatchPeer host(network.side(0), 0, script);
    MatchPeer guest(network.side(1), 1, script);
    // Both draw 60 frames a second, the guest 7 ms after the host.
    for (std::int64_t now = 0; now < 1000LL * STEPS / 20; ++now) {
        if (host.session->confirmedStep() > STEPS && guest.session->confirmedStep() > STEPS) break;
        network.setTime(now);
        if (now * 60 / 1000 != (now - 1) * 60 / 1000) host.frame(now);
        if ((now - 7) * 60 / 1000 != (now - 8) * 60 / 1000) guest.frame(now);
    }
    for (const MatchPeer* peer : {&host, &guest}) {
        ASSERT_EQ(peer->session->end(), OnlineEnd::None) << "went apart at " << peer->session->desyncStep();
        ASSERT_GT(peer->session->confirmedStep(), STEPS);
    }
    host.confirmed.resize(STEPS);
    guest.confirmed.resize(STEPS);
    ASSERT_EQ(host.confirmed, guest.confirmed);

    // The offline run of the agreed streams: the checksum before each step, and the result.
    const std::vector<std::uint32_t> after = straightRun(LOOK, RandomState{START}, host.confirmed, false);
    EXPECT_GT(gMatch.boutCount, 0) << "the steps did not reach a second bout";
    const std::vector<std::string> offlineResult = matchResultLines(currentMatchResult(MatchEnd::Decided));
    endMatch();

    const auto& hostSums = host.session->confirmedChecksums();
    const auto& guestSums = guest.session->confirmedChecksums();
    int compared = 0;
    for (int step = CHECKSUM_INTERVAL; step <= STEPS; step += CHECKSUM_INTERVAL) {
        const auto h = hostSums.find(step), g = guestSums.find(step);
        ASSERT_TRUE(h != hostSums.end() && g != guestSums.end()) << "no checksum of step " << step;
        ASSERT_EQ(h->second, g->second) << "step " << step;
        ASSERT_EQ(h->second, after[static_cast<std::size_t>(step - 1)]) << "step " << step;
        ++compared;
    }
    EXPECT_EQ(compared, STEPS / CHECKSUM_INTERVAL);

    // Each side's state after the last step, kept in its ring, ends the match as offline.
    for (MatchPeer* peer : {&host, &guest}) {
        ASSERT_LT(peer->session->currentStep() - STEPS, ROLLBACK_RING);
        peer->game.loadState(STEPS);
        EXPECT_EQ(peer->game.checksum(), after.back());
        EXPECT_EQ(matchResultLines(currentMatchResult(MatchEnd::Decided)), offlineResult);
    }
    if (GetParam().conditions.delayMs >= 50) {
        EXPECT_GT(host.session->stats().longestRollback, 2);
    }
    host.game.makeLive();
}

INSTANTIATE_TEST_SUITE_P(
    Networks, OnlinePeers,
    ::testing::Values(NetworkCase{"d0_loss0", net(0, 0)}, NetworkCase{"d0_loss5", net(0, 0.05)},
                      NetworkCase{"d0_loss10", net(0, 0.10)}, NetworkCase{"d50_loss0", net(50, 0)},
                      NetworkCase{"d50_loss5", net(50, 0.05)}, NetworkCase{"d50_loss10", net(50, 0.10)},
                      NetworkCase{"d150_loss0", net(150, 0)}, NetworkCase{"d150_loss5", net(150, 0.05)},
                      NetworkCase{"d150_loss10", net(150, 0.10)},
                      NetworkCase{"d50_loss5_reorder_dup", net(50, 0.05, 0.1, 0.1)},
                      NetworkCase{"d150_loss10_reorder_dup", net(150, 0.10, 0.1, 0.1)}),
    [](const ::testing::TestParamInfo<NetworkCase>& info) { return info.param.name; });

// A decided match ends on both sides. The side that confirms the ending first stops stepping
// there (it goes on to the rematch's lobby, its session only lingering), so the other side's
// predicted steps past the ending are never confirmed: it ends by the state kept after its
// confirmed steps, which has left the fight too. The host kicks again and again while the guest
// walks into the kicks, which decides the match in about a minute.
TEST_F(OnlineMatchTest, ADecidedMatchEndsOnBothSidesThoughOneRanAhead) {
    constexpr int STEPS_MOST = 60 * 240;
    InputScript script(STEPS_MOST);
    for (int s = 0; s < STEPS_MOST; ++s)
        script[static_cast<std::size_t>(s)] = {static_cast<InputMask>(s % 20 < 10 ? 272 : 0), 1};
    SimulatedNetwork network(net(50, 0));
    MatchPeer host(network.side(0), 0, script);
    MatchPeer guest(network.side(1), 1, script);
    MatchPeer* peers[2] = {&host, &guest};
    bool ended[2] = {false, false};
    std::vector<std::string> results[2];
    for (std::int64_t now = 0; now < 1000LL * STEPS_MOST / 60 && !(ended[0] && ended[1]); ++now) {
        network.setTime(now);
        for (int side = 0; side < 2; ++side) {
            if ((now - 7 * side) * 60 / 1000 == (now - 7 * side - 1) * 60 / 1000) continue;
            MatchPeer& peer = *peers[side];
            if (ended[side]) {
                peer.session->linger(now);
                continue;
            }
            peer.frame(now);
            peer.game.makeLive();
            const int confirmed = peer.session->confirmedStep();
            if (gMatch.leaveFight &&
                (confirmed >= peer.session->currentStep() || peer.game.leftFightBefore(confirmed))) {
                ended[side] = true;
                results[side] = matchResultLines(currentMatchResult(MatchEnd::Decided));
            }
        }
    }
    ASSERT_TRUE(ended[0] && ended[1]) << "host " << ended[0] << ", guest " << ended[1];
    EXPECT_EQ(results[0], results[1]);
    EXPECT_NE(std::find(results[0].begin(), results[0].end(), "bouts-won 2 0"), results[0].end())
        << ::testing::PrintToString(results[0]);
    host.game.makeLive();
}

}  // namespace
