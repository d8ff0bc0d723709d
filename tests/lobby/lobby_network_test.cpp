// The lobby server and its clients over ENet on 127.0.0.1, in this process: quick match for a
// hundred, two thousand clients making, joining and leaving rooms, and a relayed match with a
// spectator. The server's port is the system's choice; every wait is a bounded poll.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "lobby_server.h"
#include "net/lobby_client.h"
#include "net/rollback_session.h"
#include "support/net/toy_game.h"

namespace {

// Runs a lobby server and its clients from one loop over loopback and checks that the two sides of
// each match agree. NetLobby owns the server and starts clients aimed at its port; pump serves the
// server and polls the clients in turn until a condition holds. Tests therefore go in steps: start
// clients, pump until they reach a stage, act, and pump again so that the packets travel. Times
// come from the steady clock, which a change of the system time cannot move.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct NetLobby {
    explicit NetLobby(int connectsPerMinute = 1000000) {
        LobbyServerOptions options;
        options.connectsPerAddressPerMinute = connectsPerMinute;
        options.bind = "127.0.0.1";
        // Port 0 lets the system pick a free port, which client() then asks the server for. Test
        // processes running side by side do not collide.
        options.port = 0;
        // 4095 is the most peers one ENet host can hold.
        options.maxClients = 4095;
        options.logRooms = false;
        options.limits.clientsPerAddress = 4095;
        options.limits.codeTriesPerMinute = 100000;
        options.limits.maxRooms = 4095;
        // The sessions here run on a virtual clock far faster than the wall's, which the room's
        // relay budget counts by; the budget itself is the rules' test's.
        options.limits.relayBytesPerSecond = 1 << 30;
        std::string error;
        server = LobbyServer::open(options, error);
        // An ASSERT cannot return from a constructor, so the failure is only recorded here and
        // each test asserts on the server before using it.
        EXPECT_TRUE(server) << error;
    }
    std::unique_ptr<LobbyClient> client(LobbyRequest request, const std::string& code = "",
                                        bool direct = true) {
        LobbyOptions o;
        o.lobbyHost = "127.0.0.1";
        o.lobbyPort = server->port();
        o.request = request;
        o.code = code;
        o.identity = {"1.0.0", "crc32:1"};
        // These two values are the ones that tests look for later in the guest's result, where
        // they show that the host's settings crossed over.
        o.randomState = 99;
        o.look = 1;
        o.tryDirect = direct;
        std::string error;
        auto c = LobbyClient::start(o, error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    // Serves and polls everyone until `done` or the time is up; false when it ran out.
    template <typename Clients, typename Done>
    bool pump(Clients& clients, Done done, std::int64_t withinMs) {
        // The deadline is fixed once, so slow rounds do not lengthen the wait. The condition is
        // checked after a full round, when the packets of that round have been handled.
        const std::int64_t until = nowMs() + withinMs;
        while (nowMs() < until) {
            // A timeout of 0 makes the server return at once, which lets one thread drive both
            // ends.
            server->serviceOnce(0);
            // The container may hold owning or plain pointers, and empty entries are skipped.
            for (auto& c : clients)
                if (c) c->poll(nowMs());
            if (done()) return true;
            // A short sleep keeps the wait from using a whole processor.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::unique_ptr<LobbyServer> server;
};

// Empty entries count as having arrived, and so does an empty list, so callers fill the list
// first.
bool allIn(const std::vector<std::unique_ptr<LobbyClient>>& clients, LobbyStage stage) {
    return std::all_of(clients.begin(), clients.end(),
                       [&](const auto& c) { return !c || c->stage() == stage; });
}

}  // namespace

TEST(LobbyNetwork, QuickMatchPairsAHundredWaitingClientsIntoFiftyMatches) {
    NetLobby lobby;
    ASSERT_TRUE(lobby.server);
    std::vector<std::unique_ptr<LobbyClient>> clients;
    for (int i = 0; i < 100; ++i) clients.push_back(lobby.client(LobbyRequest::QuickMatch));
    ASSERT_TRUE(lobby.pump(
        clients, [&] { return allIn(clients, LobbyStage::Ready); }, 30000))
        << "waiting in the lobby: " << lobby.server->stats().waitingQuick;
    // Grouping by session number proves the pairing: fifty groups of exactly two leave no client
    // alone and no session shared by two matches.
    std::map<std::uint32_t, std::vector<LobbyClient*>> matches;
    for (auto& c : clients) matches[c->result().session].push_back(c.get());
    ASSERT_EQ(matches.size(), 50u);
    for (const auto& [session, pair] : matches) {
        ASSERT_EQ(pair.size(), 2u) << "session " << session;
        // Unequal answers mean that exactly one of the two is the host.
        EXPECT_NE(pair[0]->isHost(), pair[1]->isHost());
        EXPECT_EQ(pair[0]->result().randomState, 99u);
        EXPECT_EQ(pair[0]->path(), MatchPath::Direct);
        EXPECT_EQ(pair[0]->path(), pair[1]->path());
    }
    const LobbyStats stats = lobby.server->stats();
    EXPECT_EQ(stats.pairs, 50u);
    EXPECT_EQ(stats.waitingQuick, 0u);
}

TEST(LobbyNetwork, TwoThousandClientsMakeJoinAndLeaveRooms) {
    NetLobby lobby;
    ASSERT_TRUE(lobby.server);
    const std::int64_t began = nowMs();
    constexpr int ROOMS = 1000;
    std::vector<std::unique_ptr<LobbyClient>> hosts, guests;
    for (int i = 0; i < ROOMS; ++i) hosts.push_back(lobby.client(LobbyRequest::CreateRoom));
    ASSERT_TRUE(lobby.pump(
        hosts, [&] { return allIn(hosts, LobbyStage::Waiting); }, 60000));
    // A set merges equal codes, so a size of 1000 means that no two open rooms share one.
    std::set<std::string> codes;
    for (auto& h : hosts) codes.insert(h->roomCode());
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(ROOMS));
    // Half the guests join over the relay, so both paths carry their load.
    for (int i = 0; i < ROOMS; ++i)
        guests.push_back(lobby.client(LobbyRequest::JoinRoom, hosts[i]->roomCode(), i % 2));
    // Plain pointers to both lists, which keep the ownership: the hosts come first, then the
    // guests. The packet counters below use the same order.
    std::vector<LobbyClient*> everyone;
    for (auto* list : {&hosts, &guests})
        for (auto& c : *list) everyone.push_back(c.get());
    ASSERT_TRUE(lobby.pump(
        everyone,
        [&] {
            // The same test as allIn, which takes owning pointers and does not fit this list.
            return std::all_of(everyone.begin(), everyone.end(),
                               [](LobbyClient* c) { return c->stage() == LobbyStage::Ready; });
        },
        60000))
        << "paired so far: " << lobby.server->stats().pairs;
    EXPECT_EQ(lobby.server->stats().rooms, static_cast<std::size_t>(ROOMS));
    // A loaded machine may take longer than the punching window for some pairs: those are
    // relayed, as they would be at home, but both sides always agree.
    int direct = 0;
    for (int i = 0; i < ROOMS; ++i) {
        ASSERT_EQ(hosts[i]->result().session, guests[i]->result().session);
        EXPECT_EQ(guests[i]->path(), hosts[i]->path()) << i;
        // Guests with an even number were told not to try the direct path. That is enough to relay
        // the match, although their hosts would have tried.
        if (i % 2 == 0) {
            EXPECT_EQ(guests[i]->path(), MatchPath::Relayed) << i;
        }
        // Adds 1 for a direct pair. Only odd numbers can get here with one, so the sum is at most
        // 500.
        direct += guests[i]->path() == MatchPath::Direct;
    }
    EXPECT_GT(direct, 0);
    // One packet each way in every room, then everyone leaves.
    for (int i = 0; i < ROOMS; ++i) {
        hosts[i]->send({1, 2, 3}, Delivery::Reliable);
        guests[i]->send({4, 5}, Delivery::Reliable);
    }
    // One counter for each entry of everyone. The wait wants exactly 1 in each, so a packet that
    // is lost leaves a 0 and the time runs out.
    std::vector<int> got(2 * ROOMS, 0);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(lobby.pump(
        everyone,
        [&] {
            for (std::size_t i = 0; i < everyone.size(); ++i)
                while (everyone[i]->receive(bytes)) ++got[i];
            return std::all_of(got.begin(), got.end(), [](int n) { return n == 1; });
        },
        30000));
    // Leaving is a message as well, so the server has to be pumped until its rooms and clients are
    // both down to 0.
    for (auto* c : everyone) c->disconnect();
    ASSERT_TRUE(lobby.pump(
        everyone,
        [&] {
            const LobbyStats s = lobby.server->stats();
            return s.rooms == 0 && s.clients == 0;
        },
        30000))
        << "rooms left: " << lobby.server->stats().rooms << ", clients: " << lobby.server->stats().clients;
    std::printf(
        "lobby load: 2000 clients made, joined and left 1000 rooms in %lld ms (%d direct of 500 that "
        "tried)\n",
        static_cast<long long>(nowMs() - began), direct);
}

TEST(LobbyNetwork, ARelayedMatchCarriesGamePacketsAndAWatcherGetsTheStreamFromItsStart) {
    NetLobby lobby;
    ASSERT_TRUE(lobby.server);
    std::vector<std::unique_ptr<LobbyClient>> clients;
    // The host refuses the direct path while the guest below allows it, so one unwilling side is
    // enough for a relayed match.
    clients.push_back(lobby.client(LobbyRequest::CreateRoom, "", false));
    ASSERT_TRUE(lobby.pump(
        clients, [&] { return !clients[0]->roomCode().empty(); }, 5000));
    const std::string code = clients[0]->roomCode();
    EXPECT_EQ(clients[0]->codeValidSeconds(), 600);
    // A typed code in lower case with a dash finds the room.
    std::string typed = code.substr(0, 3) + "-" + code.substr(3);
    // With the dash put in above, a code such as ABCDEF is typed as abc-def. The cast is needed
    // because tolower is undefined for negative values, which a plain char may have.
    for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    clients.push_back(lobby.client(LobbyRequest::JoinRoom, typed, true));
    ASSERT_TRUE(lobby.pump(
        clients, [&] { return allIn(clients, LobbyStage::Ready); }, 10000));
    LobbyClient& host = *clients[0];
    LobbyClient& guest = *clients[1];
    EXPECT_TRUE(host.isHost());
    EXPECT_EQ(host.path(), MatchPath::Relayed);
    EXPECT_EQ(guest.path(), MatchPath::Relayed);
    EXPECT_EQ(guest.result().randomState, 99u);
    EXPECT_EQ(guest.result().look, 1);
    EXPECT_EQ(guest.result().session, host.result().session);

    // The game's packets both ways, reliable ones in order.
    for (std::uint8_t i = 0; i < 20; ++i) {
        host.send({i}, Delivery::Reliable);
        // The guest's numbers start at 100, so a packet delivered to the wrong side would show at
        // once.
        guest.send({static_cast<std::uint8_t>(100 + i)}, Delivery::Reliable);
        // Nobody is watching yet. These twenty packets have to be kept for a watcher who comes
        // later.
        host.sendToSpectators({i, i});
    }
    std::vector<std::uint8_t> bytes, atGuest, atHost;
    ASSERT_TRUE(lobby.pump(
        clients,
        [&] {
            while (guest.receive(bytes)) atGuest.push_back(bytes[0]);
            while (host.receive(bytes)) atHost.push_back(bytes[0]);
            // The sizes are checked first because the loop below indexes both lists up to 19; it
            // then checks the order.
            return atGuest.size() == 20 && atHost.size() == 20;
        },
        10000));
    for (std::uint8_t i = 0; i < 20; ++i) {
        EXPECT_EQ(atGuest[i], i);
        EXPECT_EQ(atHost[i], 100 + i);
    }

    // Adding to the vector may move its pointers, but host and guest refer to the clients
    // themselves and stay valid.
    clients.push_back(lobby.client(LobbyRequest::WatchRoom, code));
    LobbyClient& watcher = *clients[2];
    std::vector<std::uint8_t> seen;
    ASSERT_TRUE(lobby.pump(
        clients,
        [&] {
            if (watcher.stage() == LobbyStage::Watching && seen.size() == 20) host.sendToSpectators({20, 20});
            while (watcher.receiveSpectated(bytes)) seen.push_back(bytes[0]);
            return seen.size() == 21 && host.spectators() == 1;
        },
        10000))
        << "spectated " << seen.size();
    // Numbers 0 to 19 were sent before the watcher joined and 20 after it had caught up, so one
    // unbroken count covers both the kept part and the live part.
    for (std::uint8_t i = 0; i <= 20; ++i) EXPECT_EQ(seen[i], i);

    // The host goes: the guest's relayed link and the watcher's stream close.
    host.disconnect();
    ASSERT_TRUE(lobby.pump(
        clients, [&] { return guest.closed() && watcher.closed(); }, 10000));
}

TEST(LobbyNetwork, AWrongCodeIsRefusedAndAnAbsentLobbyNamedInTime) {
    NetLobby lobby;
    ASSERT_TRUE(lobby.server);
    std::vector<std::unique_ptr<LobbyClient>> clients;
    // The code has the right form but no room has it, so it takes the server's answer to fail the
    // join and the watch.
    clients.push_back(lobby.client(LobbyRequest::JoinRoom, "ABCDEF"));
    clients.push_back(lobby.client(LobbyRequest::WatchRoom, "ABCDEF"));
    ASSERT_TRUE(lobby.pump(
        clients, [&] { return allIn(clients, LobbyStage::Failed); }, 5000));
    for (auto& c : clients) {
        EXPECT_EQ(c->refusal(), LobbyRefusal::WrongCode);
        EXPECT_EQ(c->failure().message, "the lobby refused: no room has that code");
    }
    std::string error;
    LobbyOptions typo;
    typo.lobbyHost = "127.0.0.1";
    typo.request = LobbyRequest::JoinRoom;
    // It differs from the code above by a 0 in place of D, and that makes it malformed: start
    // returns nothing and gives the reason without asking the server.
    typo.code = "ABC0EF";
    EXPECT_FALSE(LobbyClient::start(typo, error));
    EXPECT_NE(error.find("not a room code"), std::string::npos) << error;

    // Nothing listens there: the client says so after LOBBY_CONNECT_MS, by its clock.
    LobbyOptions nowhere;
    nowhere.lobbyHost = "127.0.0.1";
    nowhere.lobbyPort = 9;
    auto lost = LobbyClient::start(nowhere, error);
    ASSERT_TRUE(lost);
    // The client is given invented times, so the whole timeout passes without waiting. The first
    // poll sets the start; one millisecond before the limit it is still connecting, and at the
    // limit itself it fails.
    lost->poll(0);
    lost->poll(LOBBY_CONNECT_MS - 1);
    EXPECT_EQ(lost->stage(), LobbyStage::Connecting);
    lost->poll(LOBBY_CONNECT_MS);
    EXPECT_EQ(lost->stage(), LobbyStage::Failed);
    EXPECT_EQ(lost->failure().reason, OnlineEnd::ConnectFailed);
}

TEST(LobbyNetwork, AnAddressOpensOnlySoManyConnectionsAMinute) {
    // ENet answers a CONNECT (and resends the answer) to its source, which may be forged: past
    // the limit the lobby answers that address nothing, so it cannot be turned on a victim.
    NetLobby lobby(3);
    ASSERT_TRUE(lobby.server);
    std::vector<std::unique_ptr<LobbyClient>> clients;
    for (int i = 0; i < 3; ++i) clients.push_back(lobby.client(LobbyRequest::CreateRoom));
    ASSERT_TRUE(lobby.pump(
        clients, [&] { return allIn(clients, LobbyStage::Waiting); }, 5000));
    clients.push_back(lobby.client(LobbyRequest::CreateRoom));
    // Here running out of time is the expected result: for the full 1500 ms the fourth client
    // hears nothing and stays at connecting.
    EXPECT_FALSE(lobby.pump(
        clients, [&] { return clients[3]->stage() != LobbyStage::Connecting; }, 1500));
    EXPECT_EQ(lobby.server->stats().clients, 3u);
}

// The rollback session runs over the lobby's link as over an EnetLink, on either path: the
// sessions on a virtual clock, the packets through the lobby or straight between the two.
TEST(LobbyNetwork, CarriesARollbackSessionToTheSameHistoryDirectAndRelayed) {
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "relayed");
        NetLobby lobby;
        ASSERT_TRUE(lobby.server);
        std::vector<std::unique_ptr<LobbyClient>> clients;
        clients.push_back(lobby.client(LobbyRequest::CreateRoom, "", direct));
        ASSERT_TRUE(lobby.pump(
            clients, [&] { return !clients[0]->roomCode().empty(); }, 5000));
        clients.push_back(lobby.client(LobbyRequest::JoinRoom, clients[0]->roomCode(), direct));
        ASSERT_TRUE(lobby.pump(
            clients, [&] { return allIn(clients, LobbyStage::Ready); }, 10000));
        // Without this the direct round could quietly run over the relay and test the same path
        // twice.
        ASSERT_EQ(clients[1]->path(), direct ? MatchPath::Direct : MatchPath::Relayed);
        ToyGame games[2];
        std::unique_ptr<RollbackSession> sessions[2];
        for (int side = 0; side < 2; ++side) {
            SessionSettings settings;
            settings.side = side;
            // Both sides get the number that the lobby gave their match.
            settings.session = clients[side]->result().session;
            sessions[side] = std::make_unique<RollbackSession>(games[side], *clients[side], settings);
        }
        // The virtual clock moves 17 ms a round, close to sixty steps a second. The slower side
        // decides when 600 steps are reached, and the limit of 20000 leaves room for about 1177
        // rounds.
        for (std::int64_t t = 0;
             t < 20000 && std::min(sessions[0]->confirmedStep(), sessions[1]->confirmedStep()) < 600;
             t += 17) {
            lobby.server->serviceOnce(0);
            for (int side = 0; side < 2; ++side) {
                // The link runs on real time while the session gets the virtual t; the two clocks
                // must not be mixed up.
                clients[side]->poll(nowMs());
                // The inputs change every 230 ms on side 0 and every 170 ms on side 1, so the
                // sides change at different moments. At t = 510 side 0 sends 2 and side 1 sends 3.
                sessions[side]->update(t, static_cast<StepInput>((t / (side ? 170 : 230)) % 40));
            }
        }
        for (int side = 0; side < 2; ++side) {
            ASSERT_EQ(sessions[side]->end(), OnlineEnd::None);
            ASSERT_GE(sessions[side]->confirmedStep(), 600);
            EXPECT_EQ(sessions[side]->stats().packetsDropped, 0);
            EXPECT_EQ(games[side].fault(), "");
        }
        // Just the first 600 steps are compared, since both sides have confirmed those; later ones
        // may still rest on predicted input.
        for (int s = 0; s < 600; ++s) ASSERT_EQ(games[0].history()[s], games[1].history()[s]) << "step " << s;
        // Relayed bytes must appear in the relayed round and stay at 0 in the direct one, where
        // the game's packets bypass the lobby.
        EXPECT_EQ(lobby.server->stats().relayedBytes > 0, !direct);
    }
}
