// Fuzzes the lobby: any bytes are read by its packet reader or refused, never a bad read, and a
// packet it reads writes back to the very same bytes. Then the same input, cut into packets from
// four connections on two addresses, goes through the lobby's rules: whatever it answers must be
// a packet its clients can read, and it never speaks to a connection it was not told of.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lobby_rooms.h"

namespace {

struct Checked : LobbyOutput {
    void send(ClientId to, const std::vector<std::uint8_t>& bytes, bool) override {
        LobbyPacket p;
        if (to < 1 || to > 4 || readLobbyPacket(bytes.data(), bytes.size(), p) != PacketError::None) {
            std::fprintf(stderr, "the lobby sent what no client reads, or to a stranger\n");
            std::abort();
        }
    }
    void disconnect(ClientId) override {}
};

void roundTrip(const std::uint8_t* data, std::size_t size) {
    LobbyPacket packet;
    if (readLobbyPacket(data, size, packet) != PacketError::None) return;
    const std::vector<std::uint8_t> written = writeLobbyPacket(packet);
    if (written.size() != size || !std::equal(written.begin(), written.end(), data)) {
        std::fprintf(stderr, "a lobby packet read does not write back to its bytes\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    roundTrip(data, size);
    // Each packet: a byte naming the connection and how the clock moves, a byte of length, then
    // the packet.
    Checked out;
    std::uint32_t seed = 1;
    LobbyLimits limits;
    limits.roomSeconds = 10;
    LobbyRooms rooms(limits, out, [&](std::uint8_t* b, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            b[i] = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    });
    std::int64_t now = 0;
    for (ClientId id = 1; id <= 4; ++id)
        (void)rooms.connected(id, {id <= 2 ? 0x0100000Au : 0x0200000Au, 1000}, now);
    std::size_t at = 0;
    while (at + 2 <= size) {
        const ClientId who = 1 + data[at] % 4;
        now += (data[at] >> 2) * 250;
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        rooms.received(who, data + at + 2, length, (data[at] & 0x80) != 0, now);
        rooms.tick(now);
        if ((data[at] & 0x7C) == 0x7C) {  // now and then one goes and comes back
            rooms.disconnected(who, now);
            (void)rooms.connected(who, {who <= 2 ? 0x0100000Au : 0x0200000Au, 1000}, now);
        }
        at += 2 + length;
    }
    return 0;
}
