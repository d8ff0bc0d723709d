// senvaro-lobby-probe: a client of the lobby without the game, for trying a lobby from a
// machine and for the tests. It asks as the game does (create, join, quick match, watch), prints
// the game's lines (the room code, the connection's path) and then, once paired, trades game
// pings and pongs over the match's link: the host pings, the guest answers, and the host also
// streams one piece per pong to the room's spectators.
//   senvaro-lobby-probe --lobby HOST[:PORT] (--create | --join CODE | --quick | --watch CODE)
//                       [--pings N] [--version TEXT] [--data TEXT] [--timeout SECONDS]
// Exit 0 when it did its part, 1 when the lobby refused or the other side never came, 2 on a
// bad command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "net/lobby_client.h"
#include "senvaro_version.h"

namespace {

// A steady clock: setting the machine's time during a run changes neither the timeout nor the
// round trips. Just differences between two readings mean something.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Returns the exit code, so main() can end with "return usage(...)".
int usage(const char* why) {
    std::fprintf(
        stderr,
        "senvaro-lobby-probe: %s\nusage: senvaro-lobby-probe --lobby HOST[:PORT] (--create | --join CODE | "
        "--quick | --watch CODE) [--pings N] [--version TEXT] [--data TEXT] [--timeout SECONDS]\n",
        why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Line buffering lets a script that reads the output through a pipe see the room code while
    // the probe still runs.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    LobbyOptions options;
    // The lobby brings two sides together when version and checksum are both equal. Two probes of
    // one build match by these defaults; any other partner needs its own values in --version and
    // --data.
    options.identity = {SENVARO_VERSION, "none"};
    options.randomState = 12345;
    std::string lobby;
    int pings = 50;
    long timeoutS = 60;
    bool asked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that lacks its value falls through to the last branch and is reported as
        // unexpected.
        const bool more = i + 1 < argc;
        // When several requests are given, the last one counts.
        if (a == "--create" || a == "--quick") {
            options.request = a == "--create" ? LobbyRequest::CreateRoom : LobbyRequest::QuickMatch;
            asked = true;
        } else if ((a == "--join" || a == "--watch") && more) {
            options.request = a == "--join" ? LobbyRequest::JoinRoom : LobbyRequest::WatchRoom;
            options.code = argv[++i];
            asked = true;
        } else if (a == "--lobby" && more) {
            lobby = argv[++i];
        } else if (a == "--pings" && more) {
            // std::atoi gives 0 for text that is no number, which becomes 1 here. At least one
            // pong is thus needed to finish, so the median below has a value to read.
            pings = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--version" && more) {
            options.identity.gameVersion = argv[++i];
        } else if (a == "--data" && more) {
            options.identity.dataChecksum = argv[++i];
        } else if (a == "--timeout" && more) {
            timeoutS = std::max(1, std::atoi(argv[++i]));
        } else {
            return usage(("unexpected argument \"" + a + "\"").c_str());
        }
    }
    if (lobby.empty() || !asked) return usage("give --lobby and one request");
    std::string error;
    if (!splitHostPort(lobby, options.lobbyHost, options.lobbyPort, error)) return usage(error.c_str());
    // Without a colon the text names no port, so the lobby's default one applies.
    if (lobby.find(':') == std::string::npos) options.lobbyPort = DEFAULT_LOBBY_PORT;
    auto client = LobbyClient::start(options, error);
    if (!client) {
        std::printf("[WARN] : %s\n", error.c_str());
        return 1;
    }
    const std::int64_t began = nowMs();
    bool saidCode = false, saidPath = false, watching = false;
    int pongs = 0, pieces = 0, pingsSent = 0;
    std::vector<int> roundTrips;
    std::int64_t lastPing = 0;
    std::vector<std::uint8_t> bytes;
    // The timeout spans the whole run, the wait for the other side included.
    while (nowMs() - began < timeoutS * 1000) {
        client->poll(nowMs());
        if (!saidCode && !client->roomCode().empty() && options.request == LobbyRequest::CreateRoom) {
            std::printf("[INFO] : room code %s\n", client->roomCode().c_str());
            saidCode = true;
        }
        if (client->stage() == LobbyStage::Failed) {
            std::printf("[WARN] : %s\n", client->failure().message.c_str());
            return 1;
        }
        // The pieces are drained before closed() is asked, so those that came in just ahead of the
        // end still count.
        if (client->stage() == LobbyStage::Watching) {
            if (!watching) std::printf("[INFO] : watching room %s\n", options.code.c_str());
            watching = true;
            while (client->receiveSpectated(bytes)) ++pieces;
            if (client->closed()) {
                std::printf("[INFO] : probe watched %d pieces\n", pieces);
                // Watching a room that streamed nothing counts as a failure.
                return pieces > 0 ? 0 : 1;
            }
        }
        if (client->stage() == LobbyStage::Ready) {
            if (!saidPath) {
                std::printf("[INFO] : connection %s\n",
                            client->path() == MatchPath::Direct ? "direct" : "relayed");
                saidPath = true;
            }
            const std::uint32_t session = client->result().session;
            // Empties the queue in each round; a packet that doesn't read as one of this session
            // is skipped.
            while (client->receive(bytes)) {
                PacketExpectation expect;
                expect.session = session;
                Packet p;
                if (readPacket(bytes.data(), bytes.size(), expect, p) != PacketError::None) continue;
                if (p.kind == PacketKind::Ping && !client->isHost()) {
                    Packet pong = simplePacket(PacketKind::Pong, session);
                    // The guest returns the host's own time, so the round trip is measured on one
                    // clock and the two machines' clocks needn't agree.
                    pong.time = p.time;
                    client->send(writePacket(pong), Delivery::Unreliable);
                } else if (p.kind == PacketKind::Pong && client->isHost()) {
                    ++pongs;
                    // Unsigned 32-bit subtraction stays right when the counter wraps: sent at
                    // 4294967290 and back at 4 makes 10 ms.
                    roundTrips.push_back(static_cast<int>(static_cast<std::uint32_t>(nowMs()) - p.time));
                    // Sixteen bytes that repeat the low byte of the pong count: the 257th piece is
                    // filled with 1.
                    client->sendToSpectators(std::vector<std::uint8_t>(16, static_cast<std::uint8_t>(pongs)));
                } else if (p.kind == PacketKind::Bye && !client->isHost()) {
                    // The host's bye is what makes the guest's run a success. The ten polls after
                    // disconnect() give the client a chance to act on it before the process ends.
                    std::printf("[INFO] : probe done: answered the host's pings\n");
                    client->disconnect();
                    for (int i = 0; i < 10; ++i) client->poll(nowMs());
                    return 0;
                }
            }
            // Asked after the queue is drained, so a guest whose bye came in together with the
            // close has already returned 0.
            if (client->closed()) {
                std::printf("[WARN] : the other side went before the probe was done\n");
                return 1;
            }
            // The goal is counted in pongs, because pings and pongs travel unreliably: a lost one
            // costs another ping, and pingsSent may end up above pongs.
            if (client->isHost() && pongs >= pings) {
                // Sorted for the median: of 50 round trips, index 25 is taken, so a few slow ones
                // hardly move the result.
                std::sort(roundTrips.begin(), roundTrips.end());
                std::printf("[INFO] : probe done: %d pongs for %d pings, round trip %d ms (lobby %d ms)\n",
                            pongs, pingsSent, roundTrips[roundTrips.size() / 2], client->lobbyRoundTripMs());
                // Sent reliably, unlike the pings, since a guest that misses it would report a
                // failure.
                client->send(writePacket(simplePacket(PacketKind::Bye, session)), Delivery::Reliable);
                client->matchOver();
                // The guest and the spectators get the bye and the stream before the host goes.
                const std::int64_t until = nowMs() + 1000;
                while (nowMs() < until) {
                    client->poll(nowMs());
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                client->disconnect();
                for (int i = 0; i < 10; ++i) client->poll(nowMs());
                return 0;
            }
            // Pings go out on time, without waiting for the last answer. With 50 of them the 49
            // gaps of 20 ms take about a second at the least.
            if (client->isHost() && nowMs() - lastPing >= 20) {
                lastPing = nowMs();
                Packet ping = simplePacket(PacketKind::Ping, session);
                ping.time = static_cast<std::uint32_t>(lastPing);
                client->send(writePacket(ping), Delivery::Unreliable);
                ++pingsSent;
            }
        }
        // Keeps the loop from taking a whole processor core while it waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("[WARN] : the probe ran out of its %ld s\n", timeoutS);
    return 1;
}
