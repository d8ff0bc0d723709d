// The lobby: its memory and CPU per client and the relay's throughput, measured on the real
// senvaro-lobby (a child process on 127.0.0.1, read from /proc) with real clients in this process,
// each beside the lobby's rules alone (LobbyRooms in this process, no network) as the floor, so the
// ratio is what ENet and the kernel add. Also how many matches one core relays at a match's rate,
// through a lobby with all its peer slots and through one with few (ENet walks every slot on each
// service call).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lobby_rooms.h"
#include "net/lobby_client.h"
#include "support/report.h"

namespace {

constexpr int CLIENTS = 2000;  // 1000 rooms
constexpr double RELAY_SECONDS = 2;
constexpr std::size_t RELAY_PAYLOAD = 60;         // about an input packet of a match
constexpr double MATCH_PACKETS_PER_SECOND = 120;  // both players' 60 a second
// Over the 2 s of a run this offers 80,000 packets, the load of about 333 matches at 120 packets a
// second each.
constexpr double RELAY_OFFERED_PER_SECOND = 40000;

double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Shares its clock with nowSeconds, so the time handed to the clients' poll never steps back when
// the system's date is changed.
std::int64_t nowMs() { return static_cast<std::int64_t>(nowSeconds() * 1000); }

// The child's resident memory (bytes) and CPU time (seconds) from /proc.
double residentBytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The kernel gives VmRSS in kB, hence the factor 1024. atof skips the blanks after the six
    // characters of the label and stops at the unit. A process that has gone yields 0.
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) * 1024;
    return 0;
}

double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Field 2 is the program's name in parentheses and may itself hold spaces or parentheses, so
    // counting starts behind the last one. Skipping ") " makes the first word read field 3, which
    // is why the loop below begins at 3.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());  // utime, stime
    // Clock ticks become seconds: at 100 ticks a second, 250 ticks are 2.5 s, and nothing shorter
    // than 10 ms shows.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Owns a lobby process: leaving the scope, also by an early return from main, stops it and waits
// for it, so no zombie stays behind. The check on pid matters because a failed fork leaves -1, and
// kill(-1) would signal every process this user may signal.
struct Child {
    pid_t pid = -1;
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// The real lobby on 127.0.0.1:port with `slots` peer slots and no limit in the bench's way.
pid_t startLobby(std::uint16_t port, int slots) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string p = std::to_string(port), s = std::to_string(slots);
        // All the clients come from one address, so the per-address limits have to admit 2000 of
        // them at once. The relay limit of 1 GiB a second is far above the 2.4 MB of payload that
        // relayRun offers each second.
        execl(SENVARO_LOBBY, SENVARO_LOBBY, "--config", "/dev/null", "--bind", "127.0.0.1", "--port",
              p.c_str(), "--clients-per-address", "4095", "--connects-per-address-per-minute", "1000000",
              "--max-clients", s.c_str(), "--code-tries-per-minute", "100000", "--relay-bytes-per-second",
              "1073741824", "--log-rooms", "0", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves out the exit handlers and the unflushed
        // output that the child inherited from the bench.
        _exit(127);
    }
    // Gives the child time to start, since main reads its idle memory and CPU right after this
    // returns.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return pid;
}

std::unique_ptr<LobbyClient> client(std::uint16_t port, LobbyRequest request, const std::string& code,
                                    bool direct) {
    LobbyOptions o;
    o.lobbyHost = "127.0.0.1";
    o.lobbyPort = port;
    o.request = request;
    o.code = code;
    // The same version and checksum strings go into the packets of rulesAlone, so the floor
    // handles the same identity as the real lobby.
    o.identity = {"1.0.0", "crc32:1"};
    o.tryDirect = direct;
    std::string error;
    auto c = LobbyClient::start(o, error);
    if (!c) std::fprintf(stderr, "bench_lobby: %s\n", error.c_str());
    return c;
}

// Polls each client once per round, then asks `done`; returns false when the time runs out first.
// With a `done` that is never true it simply keeps the clients served for a fixed time, as main
// does after the disconnects.
template <typename Done>
bool pump(const std::vector<LobbyClient*>& clients, Done done, double seconds) {
    const double until = nowSeconds() + seconds;
    while (nowSeconds() < until) {
        for (LobbyClient* c : clients) c->poll(nowMs());
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// The rules alone: what they hold per client, their time per client and per relayed packet.
struct Floor {
    double bytesPerClient = 0;
    double secondsPerClient = 0;
    double secondsPerRelay = 0;
};

// Keeps only the codes of the rooms made, for the joins.
struct CodesOutput : LobbyOutput {
    std::vector<std::string> codes;
    void send(ClientId, const std::vector<std::uint8_t>& bytes, bool) override {
        LobbyPacket p;
        // Comparing the raw kind byte first keeps packets of other kinds from being parsed, which
        // would add to the time rulesAlone measures.
        if (bytes[2] == static_cast<std::uint8_t>(LobbyKind::Room) &&
            readLobbyPacket(bytes.data(), bytes.size(), p) == PacketError::None)
            codes.push_back(p.code);
    }
    void disconnect(ClientId) override {}
};

Floor rulesAlone() {
    CodesOutput out;
    // A fixed seed gives the rules the same random bytes in each run.
    std::mt19937 random(1);
    LobbyLimits limits;
    limits.clientsPerAddress = 1 << 20;
    limits.codeTriesPerMinute = 1 << 20;
    limits.maxRooms = 1 << 20;
    limits.relayBytesPerSecond = 1 << 30;
    LobbyRooms rooms(limits, out, [&](std::uint8_t* b, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(random());
    });
    // Serialises the packet anew for each call, so the time per client includes writing it as well
    // as the rules' reading of it.
    const auto say = [&](ClientId id, const LobbyPacket& p) {
        const std::vector<std::uint8_t> bytes = writeLobbyPacket(p);
        rooms.received(id, bytes.data(), bytes.size(), true, 0);
    };
    LobbyPacket create;
    create.kind = LobbyKind::Create;
    create.gameVersion = "1.0.0";
    create.dataChecksum = "crc32:1";
    Floor floor;
    const double began = nowSeconds();
    for (ClientId id = 1; id <= CLIENTS / 2; ++id) {
        (void)rooms.connected(id, {0x0100007Fu, static_cast<std::uint16_t>(id)}, 0);
        say(id, create);
    }
    LobbyPacket join = create;
    join.kind = LobbyKind::Join;
    for (ClientId id = CLIENTS / 2 + 1; id <= CLIENTS; ++id) {
        (void)rooms.connected(id, {0x0100007Fu, static_cast<std::uint16_t>(id)}, 0);
        // Client 1001 takes codes[0] and client 2000 codes[999], so each room gets one guest. This
        // needs every create to have been answered before the joins begin.
        join.code = out.codes[id - CLIENTS / 2 - 1];
        say(id, join);
    }
    const double made = nowSeconds() - began;
    // Read while all the rooms are full, before the disconnects below empty them.
    floor.bytesPerClient = static_cast<double>(rooms.heldBytes()) / CLIENTS;
    // Relaying through the last room.
    LobbyPacket relay;
    relay.kind = LobbyKind::Relay;
    relay.payload.assign(RELAY_PAYLOAD, 7);
    // Written once outside the timed loop, so that only the handling of a received packet is
    // measured.
    const std::vector<std::uint8_t> bytes = writeLobbyPacket(relay);
    constexpr int RELAYS = 200000;
    const double relayBegan = nowSeconds();
    for (int i = 0; i < RELAYS; ++i) rooms.received(CLIENTS, bytes.data(), bytes.size(), false, i / 100);
    floor.secondsPerRelay = (nowSeconds() - relayBegan) / RELAYS;
    const double leaveBegan = nowSeconds();
    for (ClientId id = 1; id <= CLIENTS; ++id) rooms.disconnected(id, 0);
    // Adds the time to connect and join to the time to leave, without the relaying between them: 4
    // ms and 1 ms over 2000 clients would give 2.5 us.
    floor.secondsPerClient = (made + nowSeconds() - leaveBegan) / CLIENTS;
    return floor;
}

// One relayed pair sending at a steady rate through the lobby at `port`.
struct RelayRun {
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
    double seconds = 0;
    double cpu = 0;  // the lobby's, meanwhile
};

// `run` must come in zeroed, as sending catches up from run.sent. Both clients are started with
// tryDirect off, to keep their packets going through the lobby.
bool relayRun(std::uint16_t port, pid_t pid, RelayRun& run) {
    auto host = client(port, LobbyRequest::CreateRoom, "", false);
    if (!host) return false;
    std::vector<LobbyClient*> pair{host.get()};
    pump(
        pair, [&] { return !host->roomCode().empty(); }, 10);
    auto guest = client(port, LobbyRequest::JoinRoom, host->roomCode(), false);
    if (!guest) return false;
    pair.push_back(guest.get());
    if (!pump(
            pair, [&] { return host->stage() == LobbyStage::Ready && guest->stage() == LobbyStage::Ready; },
            10))
        return false;
    // Taken once both are ready, so that connecting and joining do not count as relay work.
    const double cpu0 = cpuSeconds(pid);
    const double began = nowSeconds();
    const std::vector<std::uint8_t> payload(RELAY_PAYLOAD, 7);
    std::vector<std::uint8_t> bytes;
    while (nowSeconds() - began < RELAY_SECONDS) {
        // Offered at a steady rate well inside what one process takes, so the CPU per packet is
        // the lobby's work and not a flood's drops.
        const auto due = static_cast<std::uint64_t>((nowSeconds() - began) * RELAY_OFFERED_PER_SECOND);
        // Sends what is missing up to the amount due: at 0.5 s that is 20,000 in total. A slow
        // round is made up by a larger burst in the next, which keeps the average rate.
        for (; run.sent < due; ++run.sent) host->send(payload, Delivery::Unreliable);
        host->poll(nowMs());
        guest->poll(nowMs());
        while (guest->receive(bytes)) ++run.received;
    }
    // Packets still under way at this point are not waited for and count as lost.
    run.seconds = nowSeconds() - began;
    run.cpu = cpuSeconds(pid) - cpu0;
    return true;
}

}  // namespace

int main() {
    bench::separateGameOutput();
    const Floor floor = rulesAlone();

    // Derived from the process id so that benches running side by side seldom meet: id 123456
    // gives 23456. The small lobby later takes the next port up.
    const auto port = static_cast<std::uint16_t>(20000 + getpid() % 20000);
    Child lobby;
    lobby.pid = startLobby(port, 4095);
    // Both idle figures must be read before the first client connects, as the per-client figures
    // are differences from them.
    const double idleBytes = residentBytes(lobby.pid);
    const double idleCpu = cpuSeconds(lobby.pid);

    // Every client connected and in a room: half create, half join by the codes.
    std::vector<std::unique_ptr<LobbyClient>> owned;
    // Borrowed pointers into `owned`. They stay valid while that vector grows, since only the
    // unique_ptrs move and not the clients.
    std::vector<LobbyClient*> hosts, everyone;
    for (int i = 0; i < CLIENTS / 2; ++i) {
        owned.push_back(client(port, LobbyRequest::CreateRoom, "", true));
        if (!owned.back()) return 1;
        hosts.push_back(owned.back().get());
    }
    // The guests join by these codes, so no guest can be made until every host has one.
    if (!pump(
            hosts,
            [&] {
                for (LobbyClient* h : hosts)
                    if (h->roomCode().empty()) return false;
                return true;
            },
            60)) {
        std::fprintf(stderr, "bench_lobby: the rooms were not all made\n");
        return 1;
    }
    for (int i = 0; i < CLIENTS / 2; ++i) {
        owned.push_back(client(port, LobbyRequest::JoinRoom, hosts[i]->roomCode(), true));
        if (!owned.back()) return 1;
    }
    for (auto& c : owned) everyone.push_back(c.get());
    if (!pump(
            everyone,
            [&] {
                for (LobbyClient* c : everyone)
                    if (c->stage() != LobbyStage::Ready) return false;
                return true;
            },
            60)) {
        std::fprintf(stderr, "bench_lobby: not every pair met\n");
        return 1;
    }
    const double fullBytes = residentBytes(lobby.pid);
    for (LobbyClient* c : everyone) c->disconnect();
    // The condition is never true, so this serves the clients for a full second and lets the
    // lobby's work on their leaving enter the CPU figure below.
    pump(
        everyone, [] { return false; }, 1.0);
    const double clientCpu = cpuSeconds(lobby.pid) - idleCpu;
    // From here the pointers in `hosts` dangle too and must not be used.
    owned.clear();
    everyone.clear();

    bench::printFigure("lobby: memory at start, 4095 peer slots (MiB)", idleBytes / (1 << 20), "MiB");
    bench::printFigure("lobby: memory per client (bytes)", (fullBytes - idleBytes) / CLIENTS, "B",
                       floor.bytesPerClient);
    bench::printFigure("lobby: CPU per client, connect to leave (us)", clientCpu / CLIENTS * 1e6, "us",
                       floor.secondsPerClient * 1e6);

    // The first run reuses the large lobby after its 2000 clients were told to leave, so its many
    // slots are there but mostly idle.
    RelayRun full, small;
    if (!relayRun(port, lobby.pid, full)) {
        std::fprintf(stderr, "bench_lobby: the relayed pair did not meet\n");
        return 1;
    }
    Child few;
    const auto fewPort = static_cast<std::uint16_t>(port + 1);
    few.pid = startLobby(fewPort, 64);
    if (!relayRun(fewPort, few.pid, small)) {
        std::fprintf(stderr, "bench_lobby: the relayed pair did not meet in the small lobby\n");
        return 1;
    }
    bench::printFigure("lobby: relayed packets per second (60 B, 40,000 offered)",
                       static_cast<double>(full.received) / full.seconds, "/s");
    bench::printFigure("lobby: relayed packets lost (%)",
                       full.sent ? 100.0 * (1.0 - double(full.received) / double(full.sent)) : 0, "%");
    // Divided by the packets that arrived, not those sent; with none received it stays 0, and the
    // match figures below then print 0 as well.
    const double perPacket = full.received ? full.cpu / double(full.received) : 0;
    const double perPacketFew = small.received ? small.cpu / double(small.received) : 0;
    bench::printFigure("lobby: CPU per relayed packet, 4095 slots (us)", perPacket * 1e6, "us",
                       floor.secondsPerRelay * 1e6);
    bench::printFigure("lobby: CPU per relayed packet, 64 slots (us)", perPacketFew * 1e6, "us",
                       floor.secondsPerRelay * 1e6);
    // At 5 us a packet one core relays 200,000 a second, which is 1666 matches.
    bench::printFigure("lobby: matches one core relays, 4095 slots",
                       perPacket > 0 ? 1 / perPacket / MATCH_PACKETS_PER_SECOND : 0, "");
    bench::printFigure("lobby: matches one core relays, 64 slots",
                       perPacketFew > 0 ? 1 / perPacketFew / MATCH_PACKETS_PER_SECOND : 0, "");
    return 0;
}
