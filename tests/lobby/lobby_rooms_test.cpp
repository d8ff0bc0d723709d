// The lobby's rules on their own: rooms, codes, limits, the relay and the spectators, with the
// lobby's packets read back from what it sends.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "lobby_rooms.h"

namespace {

// One decoded packet with the reliable flag it was sent with, so a test can check both the content
// and the kind of delivery.
struct Sent {
    LobbyPacket packet;
    bool reliable;
};

// Stands in for the network. Each send is decoded at once, so a packet the reader rejects fails
// the test there and is not recorded.
struct Captured : LobbyOutput {
    std::map<ClientId, std::vector<Sent>> got;
    std::set<ClientId> letGo;
    void send(ClientId to, const std::vector<std::uint8_t>& bytes, bool reliable) override {
        LobbyPacket p;
        ASSERT_EQ(readLobbyPacket(bytes.data(), bytes.size(), p), PacketError::None);
        got[to].push_back({p, reliable});
    }
    void disconnect(ClientId client) override { letGo.insert(client); }
    // What the client was last sent, and everything it was sent since the last take.
    std::vector<Sent> take(ClientId c) { return std::exchange(got[c], {}); }
    // Returns the newest packet and drops the older ones too. A later take() or last() therefore
    // sees only what was sent after this call.
    LobbyPacket last(ClientId c) {
        EXPECT_FALSE(got[c].empty()) << "nothing sent to " << c;
        // back() on an empty vector is undefined, so an empty packet is returned once the failure
        // is recorded. ASSERT cannot be used here because the function returns a value.
        if (got[c].empty()) return {};
        LobbyPacket p = got[c].back().packet;
        got[c].clear();
        return p;
    }
};

constexpr std::uint32_t ADDRESS_A = 0x0100000Au;  // 10.0.0.1 in memory order
constexpr std::uint32_t ADDRESS_B = 0x0200000Au;

// The defaults give every client the same version and data, so two plain requests fit together and
// a test changes only the field it wants refused.
LobbyPacket request(LobbyKind kind, const std::string& code = "", const std::string& version = "1.0.0",
                    const std::string& data = "crc32:1") {
    LobbyPacket p;
    p.kind = kind;
    p.code = code;
    p.gameVersion = version;
    p.dataChecksum = data;
    // The same local endpoint goes into every request; the pairing test expects to find it again
    // in the other player's peerLocal.
    p.local = {0x0101A8C0u, 4000};
    return p;
}

struct Lobby {
    explicit Lobby(LobbyLimits limits = {})
        : rooms(limits, out, [this](std::uint8_t* b, std::size_t n) {
              // The low byte of each generator value is used. With the fixed seed the same bytes
              // come out on every run.
              for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(random());
          }) {}
    // The port is 1000 plus the id, so client 2 appears as port 1002 and its endpoint can be told
    // from the others. A failed ASSERT leaves only this helper, not the calling test.
    void connect(ClientId id, std::uint32_t address = ADDRESS_A) {
        ASSERT_TRUE(rooms.connected(id, {address, static_cast<std::uint16_t>(1000 + id)}, now));
    }
    // Goes through the real writer and hands the lobby raw bytes, so its own parsing is tested as
    // well. The current value of now is passed along; moving the clock has no effect until a call
    // like this or tick() delivers it.
    void say(ClientId id, const LobbyPacket& p, bool reliable = true) {
        const std::vector<std::uint8_t> bytes = writeLobbyPacket(p);
        rooms.received(id, bytes.data(), bytes.size(), reliable, now);
    }
    // A room made by `host`; its code.
    std::string create(ClientId host) {
        say(host, request(LobbyKind::Create));
        // last() also empties the host's queue, so a test that calls create() starts with nothing
        // pending for the host.
        const LobbyPacket room = out.last(host);
        EXPECT_EQ(room.kind, LobbyKind::Room);
        EXPECT_EQ(room.seconds, 600);
        return room.code;
    }
    // Only builds the packet; say() has to send it, which lets a test choose the sender and the
    // reliable flag.
    LobbyPacket relay(std::vector<std::uint8_t> payload) {
        LobbyPacket p;
        p.kind = LobbyKind::Relay;
        p.payload = std::move(payload);
        return p;
    }
    std::mt19937 random{7};
    Captured out;
    // Milliseconds. The clock moves only when a test adds to it, so limits and expiry can be
    // checked to the exact moment.
    std::int64_t now = 1000;
    // Declared last because members are built in declaration order: rooms receives out and a
    // callback that uses random, and both must already exist. It is also destroyed before them.
    LobbyRooms rooms;
};

// Checks the kind before reading the reason, because a reason byte means a LobbyRefusal only in a
// Refused packet.
LobbyRefusal refusalOf(const LobbyPacket& p) {
    EXPECT_EQ(p.kind, LobbyKind::Refused);
    return static_cast<LobbyRefusal>(p.reason);
}

}  // namespace

TEST(LobbyRooms, CodesAreSixLettersOfTheAlphabetEachEquallyLikely) {
    Lobby lobby;
    std::map<char, int> letters;
    std::set<std::string> codes;
    // 3100 codes of six letters make 18600 letters, or 600 for each of 31. The standard deviation
    // is about 24, so the bounds 150 away lie some six deviations out.
    for (int i = 0; i < 3100; ++i) {
        const std::string code = lobby.rooms.newCode();
        ASSERT_TRUE(isRoomCode(code)) << code;
        codes.insert(code);
        for (char c : code) ++letters[c];
    }
    EXPECT_EQ(letters.size(), ROOM_CODE_LETTERS);
    for (const auto& [letter, count] : letters) {  // 600 expected each; far outside 450..750 is a bias
        EXPECT_GT(count, 450) << letter;
        EXPECT_LT(count, 750) << letter;
    }
    // At most nine repeats among 3100 codes are accepted. With 31 letters there are about 887
    // million codes, so even one repeat would be rare.
    EXPECT_GT(codes.size(), 3090u);
    // Spaces and the dash are dropped and letters raised, so a code typed by hand still matches.
    // The bad ones below have the wrong length or contain 0, 1, I, L or O, and come back empty.
    EXPECT_EQ(normaliseRoomCode(" abc-def "), "ABCDEF");
    for (const char* bad : {"ABCDE", "ABCDEFG", "ABCDE0", "ABCDEI", "ABCDEL", "ABCDEO", "ABCDE1", ""})
        EXPECT_EQ(normaliseRoomCode(bad), "") << bad;
}

TEST(LobbyRooms, JoiningNeedsTheCodeTheVersionAndTheData) {
    Lobby lobby;
    lobby.connect(1);
    lobby.connect(2, ADDRESS_B);
    lobby.connect(3, ADDRESS_B);
    const std::string code = lobby.create(1);
    std::string wrong = code;
    // Swaps the first letter for another valid one. The code stays well formed, so it is refused
    // because no room has it and not because of its shape.
    wrong[0] = wrong[0] == 'A' ? 'B' : 'A';
    // theirs is the room's own version or checksum, which the refusal must report so the guest can
    // see what differs.
    struct Case {
        LobbyPacket ask;
        LobbyRefusal refusal;
        std::string theirs;
    };
    const Case refused[] = {
        {request(LobbyKind::Join, wrong), LobbyRefusal::WrongCode, ""},
        {request(LobbyKind::Join, code, "0.9.0"), LobbyRefusal::Version, "1.0.0"},
        {request(LobbyKind::Join, code, "1.0.0", "crc32:2"), LobbyRefusal::Data, "crc32:1"},
        {request(LobbyKind::Watch, code, "0.9.0"), LobbyRefusal::Version, "1.0.0"},
    };
    // The same client asks each time, which also shows that a refusal leaves it free to try again.
    for (const Case& c : refused) {
        lobby.say(2, c.ask);
        const LobbyPacket answer = lobby.out.last(2);
        EXPECT_EQ(refusalOf(answer), c.refusal);
        // A Data refusal is checked by its checksum, the others by their version. For WrongCode
        // the version must be empty, as there is no room to take it from.
        EXPECT_EQ(c.refusal == LobbyRefusal::Data ? answer.dataChecksum : answer.gameVersion, c.theirs);
    }
    EXPECT_TRUE(lobby.out.take(1).empty()) << "the host heard of refused guests";

    lobby.say(2, request(LobbyKind::Join, code));
    const LobbyPacket toHost = lobby.out.last(1), toGuest = lobby.out.last(2);
    ASSERT_EQ(toHost.kind, LobbyKind::Paired);
    ASSERT_EQ(toGuest.kind, LobbyKind::Paired);
    EXPECT_EQ(toHost.role, 0);
    EXPECT_EQ(toGuest.role, 1);
    EXPECT_NE(toHost.session, 0u);
    EXPECT_EQ(toHost.session, toGuest.session);
    EXPECT_EQ(toHost.token, toGuest.token);
    // Each side gets the other's public endpoint as given to connected(): the host sees port 1002
    // and the guest port 1001.
    EXPECT_EQ(toHost.peerPublic, (LobbyEndpoint{ADDRESS_B, 1002}));
    EXPECT_EQ(toGuest.peerPublic, (LobbyEndpoint{ADDRESS_A, 1001}));
    EXPECT_EQ(toGuest.peerLocal, (LobbyEndpoint{0x0101A8C0u, 4000}));

    lobby.say(3, request(LobbyKind::Join, code));
    EXPECT_EQ(refusalOf(lobby.out.last(3)), LobbyRefusal::RoomFull);
    // Client 2 is already in a room, so it may not open a second one.
    lobby.say(2, request(LobbyKind::Create));
    EXPECT_EQ(refusalOf(lobby.out.last(2)), LobbyRefusal::Busy);
}

TEST(LobbyRooms, CodeTriesConnectionsAndRoomsAreLimited) {
    LobbyLimits limits;
    limits.maxRooms = 3;
    limits.clientsPerAddress = 4;
    Lobby lobby(limits);
    // The host sits on the other address, so it uses up none of the four places that clients 2 to
    // 5 fill.
    lobby.connect(1, ADDRESS_B);
    const std::string code = lobby.create(1);
    for (ClientId id = 2; id <= 5; ++id) lobby.connect(id);
    // Calls connected() directly because the connect() helper asserts success. The fifth client of
    // the address must be refused, told why and let go.
    EXPECT_FALSE(lobby.rooms.connected(6, {ADDRESS_A, 9}, lobby.now));
    EXPECT_EQ(refusalOf(lobby.out.last(6)), LobbyRefusal::TooManyClients);
    EXPECT_TRUE(lobby.out.letGo.count(6));
    lobby.rooms.disconnected(6, lobby.now);

    // Ten tries a minute from one address, right or wrong, then none until time gives one back.
    for (int i = 0; i < 10; ++i) {
        // Clients 2 and 3 take turns, five tries each, so the limit is reached only if tries are
        // counted by address and not by client.
        lobby.say(2 + i % 2, request(LobbyKind::Join, "AAAAAA"));
        EXPECT_EQ(refusalOf(lobby.out.last(2 + i % 2)), LobbyRefusal::WrongCode);
    }
    // The right code is refused as well, so going on guessing past the limit reveals nothing about
    // which codes exist.
    lobby.say(2, request(LobbyKind::Join, code));
    EXPECT_EQ(refusalOf(lobby.out.last(2)), LobbyRefusal::TooManyTries);
    std::vector<std::uint8_t> junk(40, 0x53);
    lobby.rooms.received(2, junk.data(), junk.size(), true, lobby.now);
    EXPECT_TRUE(lobby.out.take(2).empty()) << "junk past the limit is still answered";
    // Ten tries a minute means one comes back every 6000 ms, just enough for the join that
    // follows.
    lobby.now += 6000;
    lobby.say(2, request(LobbyKind::Join, code));
    EXPECT_EQ(lobby.out.last(2).kind, LobbyKind::Paired);

    // Together with the room of client 1 these two reach maxRooms. Client 5 is then refused for
    // Create and for Quick, and the count must stay at three.
    lobby.create(3);
    lobby.create(4);
    lobby.say(5, request(LobbyKind::Create));
    EXPECT_EQ(refusalOf(lobby.out.last(5)), LobbyRefusal::LobbyFull);
    lobby.say(5, request(LobbyKind::Quick));
    EXPECT_EQ(refusalOf(lobby.out.last(5)), LobbyRefusal::LobbyFull);
    EXPECT_EQ(lobby.rooms.stats().rooms, 3u);
}

TEST(LobbyRooms, TheRelayCarriesOnlyBetweenTheRoomsPlayersWithinItsBudget) {
    LobbyLimits limits;
    limits.relayBytesPerSecond = 4096;
    Lobby lobby(limits);
    for (ClientId id = 1; id <= 3; ++id) lobby.connect(id);
    const std::string code = lobby.create(1);
    // With no guest yet the payload must go nowhere, and it must not come back to its sender
    // either.
    lobby.say(1, lobby.relay({1, 2, 3}));
    EXPECT_TRUE(lobby.out.take(1).empty());  // nobody to relay to yet
    lobby.say(2, request(LobbyKind::Join, code));
    lobby.out.take(1);
    lobby.out.take(2);

    lobby.say(3, lobby.relay({9}));  // not in the room
    for (ClientId id = 1; id <= 3; ++id) EXPECT_TRUE(lobby.out.take(id).empty()) << id;
    // One payload goes each way with a different flag, since the relay must keep the sender's
    // choice of reliable or unreliable.
    lobby.say(1, lobby.relay({1, 2, 3}), false);
    lobby.say(2, lobby.relay({4, 5}), true);
    const std::vector<Sent> toGuest = lobby.out.take(2), toHost = lobby.out.take(1);
    ASSERT_EQ(toGuest.size(), 1u);
    ASSERT_EQ(toHost.size(), 1u);
    EXPECT_EQ(toGuest[0].packet.payload, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(toGuest[0].reliable);
    EXPECT_EQ(toHost[0].packet.payload, (std::vector<std::uint8_t>{4, 5}));
    EXPECT_TRUE(toHost[0].reliable);

    // A flood gets a second's budget through, then the rest is dropped until time refills it.
    for (int i = 0; i < 20; ++i) lobby.say(1, lobby.relay(std::vector<std::uint8_t>(1000, 7)));
    // Of 4096 bytes a second the small payloads above used a few, so four packets of 1000 fit and
    // a fifth does not. The other sixteen count as 16000 dropped bytes.
    EXPECT_EQ(lobby.out.take(2).size(), 4u);
    EXPECT_EQ(lobby.rooms.stats().relayDroppedBytes, 16000u);
    // Half a second refills 2048 bytes. With the remainder of under 100 that is enough for two
    // more packets, not three.
    lobby.now += 500;
    for (int i = 0; i < 20; ++i) lobby.say(1, lobby.relay(std::vector<std::uint8_t>(1000, 7)));
    EXPECT_EQ(lobby.out.take(2).size(), 2u);
}

TEST(LobbyRooms, SpectatorsGetTheHostsStreamFromItsStartAndEightAtMost) {
    Lobby lobby;
    // Odd and even ids alternate between the addresses, so each holds six of the twelve clients.
    for (ClientId id = 1; id <= 12; ++id) lobby.connect(id, id % 2 ? ADDRESS_A : ADDRESS_B);
    const std::string code = lobby.create(1);
    lobby.say(2, request(LobbyKind::Join, code));
    lobby.out.take(2);
    LobbyPacket piece;
    piece.kind = LobbyKind::Spectate;
    for (std::uint8_t i = 1; i <= 3; ++i) {
        piece.payload = {i};
        lobby.say(1, piece);
        lobby.say(2, piece);  // only the host's stream counts
    }
    lobby.out.take(1);
    // Client 3 comes late and must get Watching first and then the three earlier pieces in order.
    // Had the guest's pieces counted, there would be seven packets instead of four.
    lobby.say(3, request(LobbyKind::Watch, code));
    std::vector<Sent> seen = lobby.out.take(3);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].packet.kind, LobbyKind::Watching);
    // Watching takes index 0, so piece i stands at index i.
    for (std::uint8_t i = 1; i <= 3; ++i) EXPECT_EQ(seen[i].packet.payload, std::vector<std::uint8_t>{i});
    EXPECT_EQ(lobby.out.last(1).count, 1);
    piece.payload = {4};
    lobby.say(1, piece);
    seen = lobby.out.take(3);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].packet.payload, std::vector<std::uint8_t>{4});
    EXPECT_TRUE(lobby.out.take(2).empty()) << "the guest got the spectators' stream";

    // Seven more join client 3, which makes eight; client 11 would be the ninth and is refused.
    for (ClientId id = 4; id <= 10; ++id) lobby.say(id, request(LobbyKind::Watch, code));
    EXPECT_EQ(lobby.out.last(1).count, 8);
    lobby.say(11, request(LobbyKind::Watch, code));
    EXPECT_EQ(refusalOf(lobby.out.last(11)), LobbyRefusal::RoomFull);
    lobby.say(3, lobby.relay({1}));  // a spectator cannot reach the players
    EXPECT_TRUE(lobby.out.take(1).empty());
    EXPECT_TRUE(lobby.out.take(2).empty());
    // The host hears the new count when a spectator leaves, not only when one arrives.
    lobby.rooms.disconnected(4, lobby.now);
    EXPECT_EQ(lobby.out.last(1).count, 7);
}

TEST(LobbyRooms, CodesRunOutAfterTenMinutesOrWhenTheMatchIsOver) {
    Lobby lobby;
    for (ClientId id = 1; id <= 6; ++id) lobby.connect(id, id <= 3 ? ADDRESS_A : ADDRESS_B);
    const std::string lonely = lobby.create(1);
    const std::string played = lobby.create(2);
    lobby.say(4, request(LobbyKind::Join, played));
    lobby.out.take(2);
    lobby.out.take(4);

    // Both rooms were opened at the same time. One second before the ten minutes a tick must do
    // nothing; at exactly 600 seconds the unpaired room closes.
    lobby.now += 599000;
    lobby.rooms.tick(lobby.now);
    EXPECT_TRUE(lobby.out.take(1).empty());
    lobby.now += 1000;
    lobby.rooms.tick(lobby.now);
    const LobbyPacket expired = lobby.out.last(1);
    EXPECT_EQ(expired.kind, LobbyKind::Closed);
    EXPECT_EQ(expired.reason, static_cast<std::uint8_t>(LobbyClosed::Expired));
    lobby.say(5, request(LobbyKind::Join, lonely));
    EXPECT_EQ(refusalOf(lobby.out.last(5)), LobbyRefusal::WrongCode);
    // The paired room goes on relaying; only its code is gone.
    lobby.say(6, request(LobbyKind::Watch, played));
    EXPECT_EQ(refusalOf(lobby.out.last(6)), LobbyRefusal::WrongCode);
    lobby.say(2, lobby.relay({1}));
    EXPECT_EQ(lobby.out.take(4).size(), 1u);

    // A room opened after the others expired has a fresh code, so the refusal further down comes
    // from the Leave packet and not from age.
    const std::string next = lobby.create(3);
    lobby.say(5, request(LobbyKind::Join, next));
    lobby.out.take(3);
    LobbyPacket over;
    over.kind = LobbyKind::Leave;
    over.reason = 1;
    lobby.say(5, over);
    lobby.say(6, request(LobbyKind::Watch, next));
    EXPECT_EQ(refusalOf(lobby.out.last(6)), LobbyRefusal::WrongCode);
    lobby.rooms.disconnected(5, lobby.now);  // a player gone: the other hears it
    const LobbyPacket left = lobby.out.last(3);
    EXPECT_EQ(left.kind, LobbyKind::Closed);
    EXPECT_EQ(left.reason, static_cast<std::uint8_t>(LobbyClosed::PeerLeft));
    // The lonely room expired and the last one lost a player, so only the room of clients 2 and 4
    // is left.
    EXPECT_EQ(lobby.rooms.stats().rooms, 1u);
}

TEST(LobbyRooms, QuickMatchPairsTheNextWaitingPlayerWithTheSameVersionAndData) {
    LobbyLimits limits;
    // All hundred clients share one address, so the limit for an address has to be out of the way.
    limits.clientsPerAddress = 1000;
    Lobby lobby(limits);
    std::map<std::uint32_t, std::vector<ClientId>> sessions;
    for (ClientId id = 1; id <= 100; ++id) {
        lobby.connect(id);
        // Odd and even ids carry different data. The pairs must be 1 with 3, 2 with 4, 5 with 7
        // and so on, hence the difference of two below.
        lobby.say(id, request(LobbyKind::Quick, "", "1.0.0", id % 2 ? "crc32:1" : "crc32:2"));
    }
    // Ids are visited in rising order, so ids[0] is the smaller and the subtraction cannot wrap.
    for (ClientId id = 1; id <= 100; ++id)
        for (const Sent& s : lobby.out.take(id))
            if (s.packet.kind == LobbyKind::Paired) sessions[s.packet.session].push_back(id);
    ASSERT_EQ(sessions.size(), 50u);
    for (const auto& [session, ids] : sessions) {
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_EQ(ids[0] % 2, ids[1] % 2) << "paired across data";
        EXPECT_EQ(ids[1] - ids[0], 2u) << "not paired with the next one waiting";
    }
    EXPECT_EQ(lobby.rooms.stats().waitingQuick, 0u);
    // One waiting who leaves is never paired.
    lobby.connect(101);
    lobby.connect(102);
    lobby.say(101, request(LobbyKind::Quick));
    lobby.rooms.disconnected(101, lobby.now);
    lobby.say(102, request(LobbyKind::Quick));
    // Client 102 asks with the same version and data as 101, so it would be paired at once if 101
    // were still on the waiting list.
    for (const Sent& s : lobby.out.take(102)) EXPECT_NE(s.packet.kind, LobbyKind::Paired);
    EXPECT_EQ(lobby.rooms.stats().waitingQuick, 1u);
}

TEST(LobbyRooms, AStreamTooLongToKeepStillReachesItsSpectatorsButNoLateOne) {
    LobbyLimits limits;
    limits.spectatorLogBytes = 3;
    Lobby lobby(limits);
    for (ClientId id = 1; id <= 4; ++id) lobby.connect(id);
    const std::string code = lobby.create(1);
    lobby.say(2, request(LobbyKind::Join, code));
    lobby.say(3, request(LobbyKind::Watch, code));
    lobby.out.take(3);
    LobbyPacket piece;
    piece.kind = LobbyKind::Spectate;
    piece.payload = {1, 2};
    lobby.say(1, piece);
    // Two pieces of two bytes make four, one more than the log may keep. The spectator already
    // watching still gets both.
    lobby.say(1, piece);  // past the three bytes kept
    EXPECT_EQ(lobby.out.take(3).size(), 2u);
    // The start of the stream can no longer be replayed, so a newcomer is refused rather than
    // shown a stream with a gap.
    lobby.say(4, request(LobbyKind::Watch, code));
    EXPECT_EQ(refusalOf(lobby.out.last(4)), LobbyRefusal::TooLong);
    EXPECT_LT(lobby.rooms.heldBytes(), 4096u);
}
