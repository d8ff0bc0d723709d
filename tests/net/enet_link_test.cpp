// The ENet link on the loopback address, host and guest in one process and polled in turn: the
// handshake, its refusals, a busy host, a guest that finds no host, forged CONNECTs, and a long
// match through a lossy relay.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>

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

const PeerIdentity GAME{"1.0.0", "crc32:0badf00d"};

TEST(EnetLink, HandshakeGivesBothTheSessionAndTheHostsStart) {
    Pair pair(GAME, GAME);
    ASSERT_TRUE(pair.host && pair.guest);
    ASSERT_EQ(pair.host->state(), LinkState::Ready);
    ASSERT_EQ(pair.guest->state(), LinkState::Ready);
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
        if (atHost.empty()) pair.host->receive(atHost);
        if (atGuest.empty()) pair.guest->receive(atGuest);
    }
    EXPECT_EQ(atHost, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(atGuest, (std::vector<std::uint8_t>{4, 5}));
    pair.guest->disconnect();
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

// The guest fails with the reason; the host notes the refusal and goes on hosting: the next
// guest, with the right game, is welcomed.
TEST_P(EnetRefusal, TheGuestFailsWithTheReasonAndTheHostKeepsHosting) {
    const RefusalCase& c = GetParam();
    Pair pair(GAME, c.guest);
    ASSERT_TRUE(pair.host && pair.guest);
    ASSERT_EQ(pair.guest->state(), LinkState::Failed);
    EXPECT_EQ(pair.guest->failure().reason, c.reason) << pair.guest->failure().message;
    EXPECT_EQ(pair.guest->failure().ours, c.guestHas);
    EXPECT_EQ(pair.guest->failure().theirs, c.hostHas);
    EXPECT_EQ(pair.host->state(), LinkState::Listening);
    EXPECT_EQ(pair.host->refusals(), 1);
    EXPECT_EQ(pair.host->lastRefusal().reason, c.reason);
    EXPECT_EQ(pair.host->lastRefusal().ours, c.hostHas);
    EXPECT_EQ(pair.host->lastRefusal().theirs, c.guestHas);

    std::string error;
    auto next = EnetLink::join("127.0.0.1", pair.host->port(), GAME, error);
    ASSERT_NE(next, nullptr) << error;
    pollBoth(*pair.host, *next);
    EXPECT_EQ(pair.host->state(), LinkState::Ready);
    EXPECT_EQ(next->state(), LinkState::Ready);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, EnetRefusal,
    ::testing::Values(
        RefusalCase{"version", {"1.0.1", "crc32:0badf00d"}, OnlineEnd::VersionRefused, "1.0.0", "1.0.1"},
        // The version is named first when both differ.
        RefusalCase{"version_and_data", {"0.9.0", "none"}, OnlineEnd::VersionRefused, "1.0.0", "0.9.0"},
        RefusalCase{
            "data", {"1.0.0", "crc32:12345678"}, OnlineEnd::DataRefused, "crc32:0badf00d", "crc32:12345678"},
        RefusalCase{"loose_data", {"1.0.0", "none"}, OnlineEnd::DataRefused, "crc32:0badf00d", "none"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A port nobody listens on: one a host had a moment ago.
std::uint16_t closedPort() {
    std::string error;
    auto probe = EnetLink::host(0, GAME, 1, 0, error);
    return probe ? probe->port() : 1;
}

// The guest tries again every CONNECT_TIMEOUT_MS and gives up when CONNECT_BUDGET_MS are spent,
// by the clock it is given.
TEST(EnetLink, JoiningAClosedPortRetriesWithinTheBudgetThenFailsCleanly) {
    std::string error;
    auto guest = EnetLink::join("127.0.0.1", closedPort(), GAME, error);
    ASSERT_NE(guest, nullptr) << error;
    const std::int64_t start = nowMs();
    while (nowMs() - start < 100) guest->poll(start);
    EXPECT_EQ(guest->state(), LinkState::Connecting);
    EXPECT_EQ(guest->attempt(), 1);
    for (std::int64_t t = start; t <= start + CONNECT_BUDGET_MS; t += 250) {
        guest->poll(t);
        ASSERT_EQ(guest->state(), LinkState::Connecting) << t - start;
        EXPECT_EQ(guest->connectingForMs(), t - start);
    }
    EXPECT_EQ(guest->attempt(), 3);
    guest->poll(start + CONNECT_BUDGET_MS + 1);
    ASSERT_EQ(guest->state(), LinkState::Failed);
    EXPECT_EQ(guest->failure().reason, OnlineEnd::ConnectFailed);
    std::vector<std::uint8_t> bytes;
    guest->send({1}, Delivery::Reliable);
    EXPECT_FALSE(guest->receive(bytes));
}

TEST(EnetLink, CancellingWhileConnectingFailsAsCancelled) {
    std::string error;
    auto guest = EnetLink::join("127.0.0.1", closedPort(), GAME, error);
    ASSERT_NE(guest, nullptr) << error;
    guest->poll(nowMs());
    guest->cancel();
    EXPECT_EQ(guest->state(), LinkState::Failed);
    EXPECT_EQ(guest->failure().reason, OnlineEnd::Cancelled);
}

// Two sessions over a real ENet connection (the sessions on a virtual clock, the packets on the
// loopback): the ids, channels and layouts meet, and the confirmed histories agree.
TEST(EnetLink, CarriesARollbackSessionToTheSameHistory) {
    Pair pair(GAME, GAME);
    ASSERT_TRUE(pair.host && pair.guest);
    ASSERT_EQ(pair.guest->state(), LinkState::Ready);
    ToyGame games[2];
    std::unique_ptr<RollbackSession> sessions[2];
    EnetLink* links[2] = {pair.host.get(), pair.guest.get()};
    for (int side = 0; side < 2; ++side) {
        SessionSettings settings;
        settings.side = side;
        settings.session = links[side]->result().session;
        sessions[side] = std::make_unique<RollbackSession>(games[side], *links[side], settings);
    }
    std::int64_t t = 0;
    for (; t < 20000 && std::min(sessions[0]->confirmedStep(), sessions[1]->confirmedStep()) < 600; t += 17) {
        for (int side = 0; side < 2; ++side) {
            links[side]->poll(nowMs());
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
    const std::int64_t start = nowMs();
    while (sessions[0]->end() == OnlineEnd::None && nowMs() - start < 2000) sessions[0]->update(t, 0);
    EXPECT_EQ(sessions[0]->end(), OnlineEnd::PeerLeft);
}

// A client that connects and sends junk instead of a hello is counted, then let go after the
// handshake's time; the host goes on listening and welcomes the next guest meanwhile.
TEST(EnetLink, AHostDropsAGuestThatNeverSaysHelloAndKeepsListening) {
    std::string error;
    auto host = EnetLink::host(0, GAME, 5, 0, error);
    ASSERT_NE(host, nullptr) << error;
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = host->port();
    ENetHost* raw = enet_host_create(nullptr, 1, 2, 0, 0);
    ASSERT_NE(raw, nullptr);
    raw->checksum = enet_crc32;
    ENetPeer* peer = enet_host_connect(raw, &address, 2, 0);
    ENetEvent event;
    std::int64_t start = nowMs();
    bool connected = false;
    while (!connected && nowMs() - start < 2000) {
        host->poll(start);
        while (enet_host_service(raw, &event, 0) > 0) connected |= event.type == ENET_EVENT_TYPE_CONNECT;
    }
    ASSERT_TRUE(connected);
    const char junk[] = "not a hello at all";
    enet_peer_send(peer, 0, enet_packet_create(junk, sizeof junk, ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(raw);
    while (host->droppedPackets() == 0 && nowMs() - start < 2000) host->poll(start);
    EXPECT_EQ(host->droppedPackets(), 1);
    EXPECT_EQ(host->state(), LinkState::Listening);

    // A real guest is welcomed while the silent one still holds its slot.
    auto guest = EnetLink::join("127.0.0.1", host->port(), GAME, error);
    ASSERT_NE(guest, nullptr) << error;
    pollBoth(*host, *guest);
    EXPECT_EQ(host->state(), LinkState::Ready);
    EXPECT_EQ(guest->state(), LinkState::Ready);

    // The silent one is let go once its time is up, and hears the disconnect.
    host->poll(start + CONNECT_TIMEOUT_MS + 1);
    EXPECT_EQ(host->connectionsLetGo(), 1);
    bool dropped = false;
    start = nowMs();
    while (!dropped && nowMs() - start < 2000) {
        host->poll(nowMs() + CONNECT_TIMEOUT_MS + 1);
        while (enet_host_service(raw, &event, 0) > 0) dropped |= event.type == ENET_EVENT_TYPE_DISCONNECT;
    }
    EXPECT_TRUE(dropped);
    enet_host_destroy(raw);
}

// A second guest while the first is welcomed is refused as busy, and the match link is untouched.
TEST(EnetLink, ASecondGuestIsToldTheHostIsBusy) {
    Pair pair(GAME, GAME);
    ASSERT_TRUE(pair.host && pair.guest);
    ASSERT_EQ(pair.host->state(), LinkState::Ready);
    std::string error;
    auto second = EnetLink::join("127.0.0.1", pair.host->port(), GAME, error);
    ASSERT_NE(second, nullptr) << error;
    pollBoth(*pair.host, *second);
    ASSERT_EQ(second->state(), LinkState::Failed);
    EXPECT_EQ(second->failure().reason, OnlineEnd::HostBusy);
    EXPECT_EQ(pair.host->state(), LinkState::Ready);
    EXPECT_EQ(pair.host->lastRefusal().reason, OnlineEnd::HostBusy);
    EXPECT_FALSE(pair.host->closed());
    pair.guest->send({9}, Delivery::Reliable);
    std::vector<std::uint8_t> got;
    const std::int64_t start = nowMs();
    while (got.empty() && nowMs() - start < 2000) {
        pair.guest->poll(nowMs());
        pair.host->receive(got);
    }
    EXPECT_EQ(got, (std::vector<std::uint8_t>{9}));

    // After the match the host listens again on the same port and welcomes a new guest.
    pair.host->listenAgain(77);
    EXPECT_EQ(pair.host->state(), LinkState::Listening);
    auto third = EnetLink::join("127.0.0.1", pair.host->port(), GAME, error);
    ASSERT_NE(third, nullptr) << error;
    pollBoth(*pair.host, *third);
    EXPECT_EQ(third->state(), LinkState::Ready);
    EXPECT_EQ(third->result().randomState, 77u);
}

// A UDP socket on the loopback address, closed with the test.
struct UdpSocket {
    UdpSocket() {
        fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any);
        socklen_t size = sizeof any;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&any), &size);
        port = ntohs(any.sin_port);
    }
    ~UdpSocket() { ::close(fd); }
    void sendTo(std::uint16_t to, const void* data, std::size_t size) const {
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        target.sin_port = htons(to);
        ::sendto(fd, data, size, 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
    }
    // The next datagram waiting, and the port it came from; false when none is.
    bool receive(std::vector<std::uint8_t>& bytes, std::uint16_t& from) const {
        bytes.resize(2048);
        sockaddr_in source{};
        socklen_t size = sizeof source;
        const ssize_t n = ::recvfrom(fd, bytes.data(), bytes.size(), MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&source), &size);
        if (n < 0) return false;
        bytes.resize(static_cast<std::size_t>(n));
        from = ntohs(source.sin_port);
        return true;
    }
    int fd = -1;
    std::uint16_t port = 0;
};

// An ENet CONNECT from nobody: 48 bytes as ENet sends it without a checksum, 52 with the CRC32
// the game's hosts ask for (anyone can compute it: it needs no reply).
std::vector<std::uint8_t> forgedConnect(std::uint32_t connectId, bool withChecksum) {
    std::vector<std::uint8_t> bytes;
    auto u8 = [&](std::uint8_t v) { bytes.push_back(v); };
    auto u16 = [&](std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v >> 8)), u8(static_cast<std::uint8_t>(v));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v >> 16)), u16(static_cast<std::uint16_t>(v));
    };
    u16(ENET_PROTOCOL_MAXIMUM_PEER_ID | ENET_PROTOCOL_HEADER_FLAG_SENT_TIME);
    u16(1234);
    if (withChecksum) u32(0);
    u8(ENET_PROTOCOL_COMMAND_CONNECT | ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
    u8(0xFF);
    u16(1);
    u16(0);
    u8(0xFF);
    u8(0xFF);
    for (std::uint32_t v : {1392u, 32768u, 2u, 0u, 0u, 5000u, 2u, 2u, connectId, 0u}) u32(v);
    if (withChecksum) {
        ENetBuffer buffer{bytes.data(), bytes.size()};
        const enet_uint32 sum = enet_crc32(&buffer, 1);
        std::memcpy(&bytes[4], &sum, 4);
    }
    return bytes;
}

// Forged CONNECTs keep coming, each with a new id, far faster than slots free up by their
// timeout: a real guest still joins at once, and the host lets the forged ones go.
TEST(EnetLink, ForgedConnectsKeepComingAndARealGuestStillJoins) {
    std::string error;
    auto host = EnetLink::host(0, GAME, 5, 0, error);
    ASSERT_NE(host, nullptr) << error;
    UdpSocket forger;
    EXPECT_EQ(forgedConnect(1, false).size(), 52u);  // the 48-byte command behind the 4-byte header
    std::uint32_t id = 1;
    auto flood = [&](int count) {
        for (int i = 0; i < count; ++i, ++id) {
            const auto bytes = forgedConnect(id, (id & 1) != 0);
            forger.sendTo(host->port(), bytes.data(), bytes.size());
        }
    };
    // A few seconds even on a loaded machine under the sanitizers; alone it takes well under one.
    const std::int64_t start = nowMs();
    for (int i = 0; i < 40; ++i) {
        flood(4);
        host->poll(nowMs());
    }
    auto guest = EnetLink::join("127.0.0.1", host->port(), GAME, error);
    ASSERT_NE(guest, nullptr) << error;
    while (!(settled(*host) && settled(*guest)) && nowMs() - start < 8000) {
        flood(2);
        host->poll(nowMs());
        guest->poll(nowMs());
    }
    EXPECT_EQ(host->state(), LinkState::Ready);
    EXPECT_EQ(guest->state(), LinkState::Ready);
    EXPECT_GE(host->connectionsLetGo(), 40);  // the ones with a good checksum took slots
}

TEST(SplitHostPort, TakesAHostAndAnOptionalPort) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        std::uint16_t port;
    };
    for (const Case& c :
         {Case{"example.org", true, "example.org", DEFAULT_ONLINE_PORT},
          Case{"10.0.0.2:9000", true, "10.0.0.2", 9000}, Case{"h:65535", true, "h", 65535},
          Case{"h:1", true, "h", 1}, Case{"", false, "", 0}, Case{":7340", false, "", 0},
          Case{"h:", false, "", 0}, Case{"h:0", false, "", 0}, Case{"h:65536", false, "", 0},
          Case{"h:12a", false, "", 0}, Case{"h:-1", false, "", 0}, Case{"h:0000080", false, "", 0}}) {
        std::string host, error;
        std::uint16_t port = 0;
        EXPECT_EQ(splitHostPort(c.text, host, port, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        } else {
            EXPECT_NE(error, "") << c.text;
        }
    }
}

}  // namespace

namespace {

// A lossy path between a guest and a host on the loopback address: every datagram either way is
// held for its delay (plus jitter) or lost, by a seeded generator, on the clock pump() is given
// (the delays in its units). It notes how late it sent what it held.
class LossyRelay {
public:
    LossyRelay(std::uint16_t hostPort, std::int64_t delay, int jitter, double loss)
        : hostPort_(hostPort), delay_(delay), jitter_(jitter), loss_(loss) {}
    std::uint16_t port() const { return socket_.port; }
    // The mean of how long after its due time each held datagram went on.
    double meanLateness() const { return sent_ == 0 ? 0.0 : static_cast<double>(lateness_) / sent_; }
    void pump(std::int64_t now) {
        std::vector<std::uint8_t> bytes;
        std::uint16_t from = 0;
        while (socket_.receive(bytes, from)) {
            const bool fromHost = from == hostPort_;
            if (!fromHost) guestPort_ = from;
            if (chance_(random_) < loss_) continue;
            const std::int64_t due = now + delay_ + static_cast<int>(random_() % (2 * jitter_ + 1)) - jitter_;
            queue_.push_back({due, fromHost ? guestPort_ : hostPort_, bytes});
        }
        for (std::size_t i = 0; i < queue_.size();) {
            if (queue_[i].due > now) {
                ++i;
                continue;
            }
            socket_.sendTo(queue_[i].to, queue_[i].bytes.data(), queue_[i].bytes.size());
            lateness_ += now - queue_[i].due;
            ++sent_;
            queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

private:
    struct Held {
        std::int64_t due;
        std::uint16_t to;
        std::vector<std::uint8_t> bytes;
    };
    UdpSocket socket_;
    std::uint16_t hostPort_, guestPort_ = 0;
    std::int64_t delay_;
    int jitter_;
    double loss_;
    std::int64_t lateness_ = 0;
    long sent_ = 0;
    std::mt19937 random_{20270101};
    std::uniform_real_distribution<double> chance_{0.0, 1.0};
    std::vector<Held> queue_;
};

}  // namespace

// Ten minutes of a match at a 200 ms round trip with 15 % loss each way, over real sockets
// through the relay, on a virtual clock that ENet shares (enet_time_set), so it runs in seconds:
// ENet's throttle never silences a side, nothing ends the match, and both histories agree.
TEST(EnetLink, TenMinutesThroughALossyRelayKeepBothSidesTogether) {
    enet_time_set(0);
    std::string error;
    auto host = EnetLink::host(0, GAME, 99, 0, error);
    ASSERT_NE(host, nullptr) << error;
    LossyRelay relay(host->port(), 100, 10, 0.15);
    auto guest = EnetLink::join("127.0.0.1", relay.port(), GAME, error);
    ASSERT_NE(guest, nullptr) << error;
    EnetLink* links[2] = {host.get(), guest.get()};
    std::int64_t t = 0;
    for (; t < CONNECT_BUDGET_MS && !(settled(*host) && settled(*guest)); ++t) {
        enet_time_set(static_cast<enet_uint32>(t));
        relay.pump(t);
        if (t % 16 == 0)
            for (EnetLink* link : links) link->poll(t);
    }
    ASSERT_EQ(host->state(), LinkState::Ready);
    ASSERT_EQ(guest->state(), LinkState::Ready);

    constexpr int TEN_MINUTES = 36000;
    ToyGame games[2];
    std::unique_ptr<RollbackSession> sessions[2];
    for (int side = 0; side < 2; ++side) {
        SessionSettings settings;
        settings.side = side;
        settings.session = links[side]->result().session;
        sessions[side] = std::make_unique<RollbackSession>(games[side], *links[side], settings);
    }
    std::int64_t lastProgress = t;
    int lastConfirmed = 0, longestStall = 0;
    const std::int64_t end = t + 700000;
    for (; t < end && std::min(sessions[0]->confirmedStep(), sessions[1]->confirmedStep()) < TEN_MINUTES;
         ++t) {
        enet_time_set(static_cast<enet_uint32>(t));
        relay.pump(t);
        for (int side = 0; side < 2; ++side) {
            if ((t + side * 7) * 60 / 1000 == (t + side * 7 - 1) * 60 / 1000) continue;  // 60 frames a second
            links[side]->poll(t);
            sessions[side]->update(t, static_cast<StepInput>((t / (side ? 170 : 230)) % 40));
        }
        const int confirmed = std::min(sessions[0]->confirmedStep(), sessions[1]->confirmedStep());
        if (confirmed != lastConfirmed) {
            longestStall = std::max(longestStall, static_cast<int>(t - lastProgress));
            lastProgress = t;
            lastConfirmed = confirmed;
        }
    }
    enet_time_set(static_cast<enet_uint32>(nowMs()));
    for (int side = 0; side < 2; ++side) {
        ASSERT_EQ(sessions[side]->end(), OnlineEnd::None)
            << "side " << side << " at step " << sessions[side]->currentStep() << ", refused "
            << sessions[side]->stats().packetsDropped << ", other side " << sessions[1 - side]->currentStep()
            << " ended " << static_cast<int>(sessions[1 - side]->end());
        ASSERT_GE(sessions[side]->confirmedStep(), TEN_MINUTES);
        EXPECT_GT(sessions[side]->stats().packetsLost, 0);
        EXPECT_EQ(sessions[side]->stats().packetsDropped, 0);
    }
    EXPECT_LT(longestStall, 1500) << "ms without a confirmed step";
    for (int s = 0; s < TEN_MINUTES; ++s)
        ASSERT_EQ(games[0].history()[s], games[1].history()[s]) << "step " << s;
}

// The round trip the connection panel shows, over real ENet through a relay that holds every
// datagram 45 ms, with both sides reading their link once a frame at 60 frames a second (the
// guest 7 ms after the host), as the game does: a ping and its pong each wait in the receiving
// kernel until that side's next frame, and the reading leaves those waits out.
TEST(EnetLink, TheRoundTripLeavesOutTheWaitForEachSidesNextFrame) {
    std::string error;
    auto host = EnetLink::host(0, GAME, 3, 0, error);
    ASSERT_NE(host, nullptr) << error;
    constexpr std::int64_t DELAY_US = 45000;
    LossyRelay relay(host->port(), DELAY_US, 0, 0.0);  // on the steady clock in microseconds
    auto guest = EnetLink::join("127.0.0.1", relay.port(), GAME, error);
    ASSERT_NE(guest, nullptr) << error;
    EnetLink* links[2] = {host.get(), guest.get()};
    const auto steadyUs = [] {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    };
    ToyGame games[2];
    std::unique_ptr<RollbackSession> sessions[2];
    const std::int64_t start = steadyUs();
    std::int64_t nextFrame[2] = {start, start + 7000};
    for (std::int64_t now = start; now - start < 5000000; now = steadyUs()) {
        relay.pump(now);
        for (int side = 0; side < 2; ++side) {
            if (now < nextFrame[side]) continue;
            nextFrame[side] += 16667;
            links[side]->poll(now / 1000);
            if (!sessions[side] && links[side]->state() == LinkState::Ready) {
                SessionSettings settings;
                settings.side = side;
                settings.session = links[side]->result().session;
                sessions[side] = std::make_unique<RollbackSession>(games[side], *links[side], settings);
            }
            if (sessions[side]) sessions[side]->update(now / 1000, 0);
        }
        if (sessions[0] && sessions[1] && std::min(sessions[0]->currentStep(), sessions[1]->currentStep()) > 150)
            break;
        // Only the relay is awake between frames: the sides' datagrams wait in their sockets.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(sessions[0] && sessions[1]) << "the handshake did not finish";
    const double trueMs = 2.0 * (DELAY_US + relay.meanLateness()) / 1000.0;
    for (int side = 0; side < 2; ++side) {
        ASSERT_EQ(sessions[side]->end(), OnlineEnd::None);
        EXPECT_NEAR(sessions[side]->stats().roundTripMs, trueMs, 2.0) << "side " << side;
    }
}
