// The ENet link on the loopback address, host and guest in one process and polled in turn: the
// handshake, its refusals on both sides, and a guest that finds no host.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "net/enet_link.h"
#include "net/rollback_session.h"
#include "support/net/toy_game.h"

namespace {

// Milliseconds on the steady clock, which never runs backwards. Its zero point is arbitrary, so a
// value means something only next to another reading or as the clock handed to poll().
std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Failed counts as settled too, so a refused handshake ends the wait at once instead of using up
// the full two seconds.
bool settled(const EnetLink& link) {
    return link.state() == LinkState::Ready || link.state() == LinkState::Failed;
}

// Polls both until both are Ready or Failed (or two seconds passed, which fails the caller's checks).
void pollBoth(EnetLink& host, EnetLink& guest) {
    const std::int64_t start = nowMs();
    // Both links live on this one thread, so neither may block for the other: each round gives
    // both a turn, and a handshake gets done over several rounds.
    while (!(settled(host) && settled(guest)) && nowMs() - start < 2000) {
        host.poll(nowMs());
        guest.poll(nowMs());
    }
    // A refusal reaches the other side after the refusing side failed: a few more rounds.
    for (int i = 0; i < 50; ++i) {
        host.poll(nowMs());
        guest.poll(nowMs());
    }
}

// Opens both ends and runs the whole handshake in the constructor. The fatal ASSERT macros cannot
// be used in a constructor, so a failed open only records a failure and leaves a null pointer;
// each test has to check both pointers before it uses them.
struct Pair {
    Pair(const PeerIdentity& hostSide, const PeerIdentity& guestSide) {
        std::string error;
        // Port 0 names no fixed port; the guest asks host->port() which one was taken. The random
        // state 0xABCDEF01 and the look 1 are what the handshake test expects to find at the
        // guest.
        host = EnetLink::host(0, hostSide, 0xABCDEF01u, 1, error);
        EXPECT_NE(host, nullptr) << error;
        if (!host) return;
        guest = EnetLink::join("127.0.0.1", host->port(), guestSide, error);
        EXPECT_NE(guest, nullptr) << error;
        if (guest) pollBoth(*host, *guest);
    }
    // Members are destroyed in reverse order, so the guest goes before the host it is connected
    // to.
    std::unique_ptr<EnetLink> host, guest;
};

const PeerIdentity kGame{"1.0.0", "crc32:0badf00d"};

TEST(EnetLink, HandshakeGivesBothTheSessionAndTheHostsStart) {
    Pair pair(kGame, kGame);
    ASSERT_TRUE(pair.host && pair.guest);
    ASSERT_EQ(pair.host->state(), LinkState::Ready);
    ASSERT_EQ(pair.guest->state(), LinkState::Ready);
    // Zero stands for "no session yet" in the packets, so a finished handshake has to give another
    // number.
    EXPECT_NE(pair.host->result().session, 0u);
    EXPECT_EQ(pair.guest->result().session, pair.host->result().session);
    EXPECT_EQ(pair.guest->result().randomState, 0xABCDEF01u);
    EXPECT_EQ(pair.guest->result().look, 1);

    // Both channels carry packets both ways afterwards; a disconnect closes the host's side.
    pair.guest->send({1, 2, 3}, Delivery::Unreliable);
    pair.host->send({4, 5}, Delivery::Reliable);
    std::vector<std::uint8_t> atHost, atGuest;
    const std::int64_t start = nowMs();
    while ((atHost.empty() || atGuest.empty()) && nowMs() - start < 2000) {
        // No poll() in this loop: after the handshake, receive() alone has to move the traffic.
        // Each side stops asking once it has its packet, so a later call cannot touch the bytes
        // kept for the comparison.
        if (atHost.empty()) pair.host->receive(atHost);
        if (atGuest.empty()) pair.guest->receive(atGuest);
    }
    EXPECT_EQ(atHost, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(atGuest, (std::vector<std::uint8_t>{4, 5}));
    pair.guest->disconnect();
    // The host notices the disconnect only while it is being driven, hence the receive() calls
    // with a buffer nobody reads. The limit of 3000 ms counts from the same start as the wait
    // above, which leaves this one about a second or more.
    std::vector<std::uint8_t> none;
    while (!pair.host->closed() && nowMs() - start < 3000) pair.host->receive(none);
    EXPECT_TRUE(pair.host->closed());
}

// hostHas and guestHas hold just the part the refusal is about: the two versions for
// VersionRefused, the two data strings for DataRefused.
struct RefusalCase {
    const char* name;
    PeerIdentity guest;
    OnlineEnd reason;
    std::string hostHas, guestHas;
};

class EnetRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(EnetRefusal, BothSidesFailWithTheReasonAndWhatEachHas) {
    const RefusalCase& c = GetParam();
    Pair pair(kGame, c.guest);
    ASSERT_TRUE(pair.host && pair.guest);
    for (const EnetLink* link : {pair.host.get(), pair.guest.get()}) {
        ASSERT_EQ(link->state(), LinkState::Failed);
        EXPECT_EQ(link->failure().reason, c.reason) << link->failure().message;
    }
    // The two reports mirror each other. In the case "version" the host has ours 1.0.0 and theirs
    // 1.0.1, the guest ours 1.0.1 and theirs 1.0.0.
    EXPECT_EQ(pair.host->failure().ours, c.hostHas);
    EXPECT_EQ(pair.host->failure().theirs, c.guestHas);
    EXPECT_EQ(pair.guest->failure().ours, c.guestHas);
    EXPECT_EQ(pair.guest->failure().theirs, c.hostHas);
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Refusals, EnetRefusal,
    ::testing::Values(
        RefusalCase{"version", {"1.0.1", "crc32:0badf00d"}, OnlineEnd::VersionRefused, "1.0.0", "1.0.1"},
        // The version is named first when both differ.
        RefusalCase{"version_and_data", {"0.9.0", "none"}, OnlineEnd::VersionRefused, "1.0.0", "0.9.0"},
        RefusalCase{"data", {"1.0.0", "crc32:12345678"}, OnlineEnd::DataRefused, "crc32:0badf00d", "crc32:12345678"},
        RefusalCase{"loose_data", {"1.0.0", "none"}, OnlineEnd::DataRefused, "crc32:0badf00d", "none"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A port nobody listens on: one a host had a moment ago.
std::uint16_t closedPort() {
    std::string error;
    auto probe = EnetLink::host(0, kGame, 1, 0, error);
    // The port is read before the probe is destroyed at the end of the function, and that
    // destruction gives the port up. Port 1 is the fallback when no host could be opened.
    return probe ? probe->port() : 1;
}

TEST(EnetLink, JoiningAClosedPortFailsCleanlyAfterTheTimeout) {
    std::string error;
    auto guest = EnetLink::join("127.0.0.1", closedPort(), kGame, error);
    ASSERT_NE(guest, nullptr) << error;
    const std::int64_t start = nowMs();
    while (nowMs() - start < 200) guest->poll(nowMs());
    // 200 ms of real polling must not be taken for a failure yet. The next poll then passes a time
    // just beyond the limit, so the test need not sit through the real timeout.
    EXPECT_EQ(guest->state(), LinkState::Connecting);
    guest->poll(start + CONNECT_TIMEOUT_MS + 1);  // the caller's clock decides the timeout
    ASSERT_EQ(guest->state(), LinkState::Failed);
    EXPECT_EQ(guest->failure().reason, OnlineEnd::ConnectFailed);
    std::vector<std::uint8_t> bytes;
    // A failed link still has to accept calls: the send goes nowhere and receive() reports that
    // there is no packet.
    guest->send({1}, Delivery::Reliable);
    EXPECT_FALSE(guest->receive(bytes));
}

TEST(EnetLink, CancellingWhileConnectingFailsAsCancelled) {
    std::string error;
    auto guest = EnetLink::join("127.0.0.1", closedPort(), kGame, error);
    ASSERT_NE(guest, nullptr) << error;
    guest->poll(nowMs());
    // No poll follows, so cancel() has to change the state by itself.
    guest->cancel();
    EXPECT_EQ(guest->state(), LinkState::Failed);
    EXPECT_EQ(guest->failure().reason, OnlineEnd::Cancelled);
}

// Two sessions over a real ENet connection (the sessions on a virtual clock, the packets on the
// loopback): the ids, channels and layouts meet, and the confirmed histories agree.
TEST(EnetLink, CarriesARollbackSessionToTheSameHistory) {
    Pair pair(kGame, kGame);
    ASSERT_TRUE(pair.host && pair.guest);
    ASSERT_EQ(pair.guest->state(), LinkState::Ready);
    ToyGame games[2];
    std::unique_ptr<RollbackSession> sessions[2];
    EnetLink* links[2] = {pair.host.get(), pair.guest.get()};
    for (int side = 0; side < 2; ++side) {
        SessionSettings settings;
        settings.side = side;
        // Both sessions take the id their own link agreed on. With different ids each would drop
        // the other's packets as foreign.
        settings.session = links[side]->result().session;
        sessions[side] = std::make_unique<RollbackSession>(games[side], *links[side], settings);
    }
    std::int64_t t = 0;
    // The limit allows about 1177 rounds of 17 ms for the 600 steps, so a stalled session ends the
    // loop and fails the checks below.
    for (; t < 20000 && std::min(sessions[0]->confirmedStep(), sessions[1]->confirmedStep()) < 600; t += 17) {
        for (int side = 0; side < 2; ++side) {
            links[side]->poll(nowMs());
            // The host's input changes every 230 ms and the guest's every 170 ms, both cycling
            // through 0 to 39. At t = 510 the host holds 510 / 230 = 2 and the guest 510 / 170 =
            // 3, so the sides change at different moments.
            sessions[side]->update(t, static_cast<StepInput>((t / (side ? 170 : 230)) % 40));
        }
    }
    for (int side = 0; side < 2; ++side) {
        ASSERT_EQ(sessions[side]->end(), OnlineEnd::None);
        ASSERT_GE(sessions[side]->confirmedStep(), 600);
        EXPECT_EQ(sessions[side]->stats().packetsDropped, 0);
    }
    for (int s = 0; s < 600; ++s) ASSERT_EQ(games[0].history()[s], games[1].history()[s]) << "step " << s;

    // Leaving: the bye and the disconnect reach the host.
    sessions[1]->leave();
    pair.guest->disconnect();
    // From here t stands still, so the host cannot end through silence on the virtual clock; only
    // the guest's leaving can end it.
    const std::int64_t start = nowMs();
    while (sessions[0]->end() == OnlineEnd::None && nowMs() - start < 2000) sessions[0]->update(t, 0);
    EXPECT_EQ(sessions[0]->end(), OnlineEnd::PeerLeft);
}

TEST(SplitHostPort, TakesAHostAndAnOptionalPort) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        std::uint16_t port;
    };
    // The cases sit on the edges: 65535 is the last valid port and 65536 is refused, as is 0.
    // "h:0000080" is refused although its digits amount to 80.
    for (const Case& c : {Case{"example.org", true, "example.org", DEFAULT_ONLINE_PORT},
                          Case{"10.0.0.2:9000", true, "10.0.0.2", 9000}, Case{"h:65535", true, "h", 65535},
                          Case{"h:1", true, "h", 1}, Case{"", false, "", 0}, Case{":7340", false, "", 0},
                          Case{"h:", false, "", 0}, Case{"h:0", false, "", 0}, Case{"h:65536", false, "", 0},
                          Case{"h:12a", false, "", 0}, Case{"h:-1", false, "", 0}, Case{"h:0000080", false, "", 0}}) {
        std::string host, error;
        std::uint16_t port = 0;
        EXPECT_EQ(splitHostPort(c.text, host, port, error), c.ok) << c.text;
        // After a refusal only the error text is checked; what host and port hold then is left
        // open.
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        } else {
            EXPECT_NE(error, "") << c.text;
        }
    }
}

}  // namespace
