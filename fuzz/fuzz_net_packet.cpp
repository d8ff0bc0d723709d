// Fuzzes the network packet reader against a running session's and a handshake's expectations:
// any bytes are read or refused, never a bad read; a packet it reads is in range for the
// receiver and writes back to the very same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "net/packets.h"

namespace {

bool inRange(int step, const PacketExpectation& expect) {
    return step >= 0 && step <= MAX_PACKET_STEP && step <= expect.receiverStep + MAX_STEPS_AHEAD;
}

void check(const std::uint8_t* data, std::size_t size, const PacketExpectation& expect) {
    Packet packet;
    if (readPacket(data, size, expect, packet) != PacketError::None) return;
    if (packet.kind == PacketKind::Inputs) {
        const InputsMessage& m = packet.inputs;
        if (m.inputs.empty() || m.inputs.size() > static_cast<std::size_t>(MAX_INPUT_RUN) ||
            !inRange(m.firstStep, expect) ||
            !inRange(m.firstStep + static_cast<int>(m.inputs.size()) - 1, expect) ||
            !inRange(m.senderStep, expect) || m.ack < -1 || m.ack > expect.newestSentStep)
            std::abort();
        for (std::uint16_t input : m.inputs)
            if (input >= 512) std::abort();
    }
    if (packet.kind == PacketKind::Checksum &&
        (!inRange(packet.checksum.step, expect) || packet.checksum.step % CHECKSUM_INTERVAL != 0))
        std::abort();
    if (packet.kind == PacketKind::Pong && packet.heldUs > MAX_PONG_HELD_US) std::abort();
    std::vector<std::uint8_t> written = writePacket(packet);
    // A refusal is read from any protocol version but written with ours.
    if (packet.kind == PacketKind::Refuse && size > 1) written[1] = data[1];
    if (written.size() != size || !std::equal(written.begin(), written.end(), data)) {
        std::fprintf(stderr, "a packet read does not write back to its bytes\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(data, size, PacketExpectation{0, 0, -1});
    check(data, size, PacketExpectation{0x12345678u, 1000, 1001});
    // The session id the seeds carry.
    check(data, size, PacketExpectation{0x0000C0DEu, 40, 41});
    return 0;
}
