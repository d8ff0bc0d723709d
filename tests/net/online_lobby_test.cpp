// The lobby over the simulated network: the round trip and the suggested delay, both ready
// starts the match on both sides with the host's random state and a new id, the rematch is a
// lobby of the next match, and leaving reaches the other side.
#include <gtest/gtest.h>

#include "net/online_lobby.h"
#include "net/rollback_session.h"
#include "net/simulated_link.h"

namespace {

struct Lobbies {
    Lobbies(int delayMs, std::uint32_t match, std::uint32_t random = 4711)
        : network([&] {
              NetworkConditions c;
              c.delayMs = delayMs;
              c.loss = 0.1;
              c.seed = 5;
              return c;
          }()),
          host(network.side(0), {true, 0xABCu, match, 2, false, random}),
          guest(network.side(1), {false, 0xABCu, match, 2, false, 0}) {}
    void run(std::int64_t ms) {
        for (std::int64_t end = now + ms; now < end; ++now) {
            network.setTime(now);
            if (now % 16 == 0) host.update(now);
            if (now % 16 == 5) guest.update(now);
        }
    }
    SimulatedNetwork network;
    OnlineLobby host, guest;
    std::int64_t now = 0;
};

TEST(OnlineLobby, MeasuresTheRoundTripAndSuggestsHalfOfItAsTheDelay) {
    Lobbies lobbies(50, 0);  // 100 ms round trip: 3 steps
    lobbies.run(3000);
    for (const OnlineLobby* lobby : {&lobbies.host, &lobbies.guest}) {
        EXPECT_NEAR(lobby->roundTripMs(), 108, 12);  // plus the frames each side waits
        EXPECT_EQ(lobby->suggestedDelay(), 3);
        EXPECT_EQ(lobby->inputDelay(), 3);  // taken while the player did not choose
        EXPECT_FALSE(lobby->started());
    }
    lobbies.guest.setInputDelay(1);  // changed: kept, whatever the suggestion
    lobbies.run(500);
    EXPECT_EQ(lobbies.guest.inputDelay(), 1);
}

TEST(OnlineLobby, BothReadyStartsTheMatchOnBothSidesWithTheHostsStart) {
    Lobbies lobbies(30, 0);
    lobbies.host.setReady(true);
    lobbies.run(1000);
    EXPECT_TRUE(lobbies.guest.peerReady());
    EXPECT_FALSE(lobbies.host.started());  // only when both are
    lobbies.guest.setReady(true);
    lobbies.run(1000);
    ASSERT_TRUE(lobbies.host.started());
    ASSERT_TRUE(lobbies.guest.started());
    EXPECT_EQ(lobbies.guest.start().randomState, 4711u);
    EXPECT_EQ(lobbies.guest.start().session, lobbies.host.start().session);
    EXPECT_NE(lobbies.host.start().session, 0xABCu);
}

TEST(OnlineLobby, ARematchNeedsBothAndGetsANewRandomStateAndId) {
    Lobbies first(30, 0, 11);
    first.host.setReady(true);
    first.guest.setReady(true);
    first.run(1000);
    ASSERT_TRUE(first.guest.started());

    Lobbies rematch(30, 1, 12);  // the next match's lobby
    rematch.guest.setReady(true);
    rematch.run(1000);
    EXPECT_FALSE(rematch.guest.started());  // the host has not chosen the rematch
    EXPECT_TRUE(rematch.host.peerReady());
    rematch.host.setReady(true);
    rematch.run(1000);
    ASSERT_TRUE(rematch.guest.started());
    EXPECT_EQ(rematch.guest.start().randomState, 12u);
    EXPECT_EQ(rematch.guest.start().match, 1u);
    EXPECT_NE(rematch.guest.start().session, first.guest.start().session);
}

TEST(OnlineLobby, LeavingReachesTheOtherSide) {
    Lobbies lobbies(30, 1);
    lobbies.run(200);
    lobbies.guest.leave();
    lobbies.run(500);
    EXPECT_TRUE(lobbies.host.peerLeft());
    EXPECT_FALSE(lobbies.host.started());
}

// The split: the lobby's packets (the connection's id) and the match's reach only their reader.
TEST(PacketSplit, GivesEachReaderItsOwnPackets) {
    SimulatedNetwork network({});
    PacketSplit split(network.side(1), 0xABCu);
    network.side(0).send(writePacket(simplePacket(PacketKind::Bye, 0x123u)), Delivery::Reliable);
    network.side(0).send(writePacket(simplePacket(PacketKind::Ping, 0xABCu)), Delivery::Reliable);
    network.setTime(10);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(split.lobbyView().receive(bytes));
    EXPECT_EQ(bytes[2], static_cast<std::uint8_t>(PacketKind::Ping));
    EXPECT_FALSE(split.lobbyView().receive(bytes));
    ASSERT_TRUE(split.matchView().receive(bytes));
    EXPECT_EQ(bytes[2], static_cast<std::uint8_t>(PacketKind::Bye));
}

}  // namespace
