// The packet reader: every kind reads back what was written, and each way a packet can be
// broken or foreign is refused with its reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/packets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Its four bytes all differ, so a swapped byte order shows up in the layout test as anything but
// 78 56 34 12.
constexpr std::uint32_t SESSION = 0x12345678u;
// A match under way at step 1000. Steps up to 1000 + MAX_STEPS_AHEAD are accepted, and an ack may
// name step 1001 at most: the table of refusals sends 1002.
const PacketExpectation RUNNING{SESSION, 1000, 1001};
// No session is agreed yet, so the id is 0 and -1 stands for no step. Packets of a running match
// are refused with Session under this expectation.
const PacketExpectation HANDSHAKE{0, 0, -1};

// Overwrites a field in place, lowest byte first, to plant values after writing. The caller must
// make sure that at + 4 bytes exist. Writing 0xFFFFFFFF over a step makes it read as -1.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The defaults fit RUNNING, so a case changes only the number it is about. The run covers steps
// first to first + count - 1.
Packet inputsPacket(int first, int count, int ack = 990, int senderStep = 1001) {
    Packet p = simplePacket(PacketKind::Inputs, SESSION);
    // The top bit is set, so the sequence number has to survive as an unsigned 32-bit value.
    p.inputs.sequence = 0xFEDCBA98u;
    p.inputs.firstStep = first;
    p.inputs.ack = ack;
    p.inputs.senderStep = senderStep;
    // The remainder keeps each value within the nine bits the reader accepts, while neighbours
    // still differ: 0, 37, 74, and at i = 14, 518 becomes 6.
    for (int i = 0; i < count; ++i) p.inputs.inputs.push_back(static_cast<std::uint16_t>((i * 37) % 512));
    return p;
}

// The step is passed through unchecked. The reader wants a multiple of CHECKSUM_INTERVAL, so 990
// passes and 31 is refused.
Packet checksumPacket(int step) {
    Packet p = simplePacket(PacketKind::Checksum, SESSION);
    p.checksum = {step, 0xDEADBEEFu};
    return p;
}

Packet timePacket(PacketKind kind) {
    Packet p = simplePacket(kind, SESSION);
    p.time = 0x80000001u;
    // 16667 microseconds is about one frame at 60 frames a second. A ping keeps the default held
    // time.
    if (kind == PacketKind::Pong) p.heldUs = 16667;
    return p;
}

// An empty vector may hand over a null pointer with size 0, so the reader has to judge the size
// before it looks at a byte.
PacketError read(const Bytes& bytes, const PacketExpectation& expect, Packet& out) {
    return readPacket(bytes.data(), bytes.size(), expect, out);
}

// Each case brings its own expectation, because the handshake kinds and the match kinds are not
// accepted under the same one.
struct GoodCase {
    const char* name;
    Packet packet;
    PacketExpectation expect;
};

TEST(Packets, EveryKindReadsBackAsWritten) {
    // Several cases sit exactly on a limit. The full run starts at 1000 + MAX_STEPS_AHEAD -
    // MAX_INPUT_RUN + 1 and has MAX_INPUT_RUN inputs, so its last step is exactly 1000 +
    // MAX_STEPS_AHEAD, the furthest one allowed.
    const GoodCase cases[] = {
        {"hello", helloPacket("1.0.0", "crc32:0123abcd"), HANDSHAKE},
        {"hello_longest", helloPacket(std::string(HANDSHAKE_TEXT_MAX, 'v'), "none"), HANDSHAKE},
        {"welcome", welcomePacket(SESSION, {0xCAFEBABEu, 1, 0}), HANDSHAKE},
        {"refuse_version", refusePacket(RefuseReason::Version, "1.2.3", "none"), HANDSHAKE},
        {"refuse_data", refusePacket(RefuseReason::Data, "1.0.0", "crc32:ffffffff"), HANDSHAKE},
        {"refuse_busy", refusePacket(RefuseReason::Busy, "1.0.0", "none"), HANDSHAKE},
        {"inputs_one", inputsPacket(1001, 1), RUNNING},
        {"inputs_full_run", inputsPacket(1000 + MAX_STEPS_AHEAD - MAX_INPUT_RUN + 1, MAX_INPUT_RUN),
         RUNNING},
        {"inputs_first_steps", inputsPacket(0, 3, -1, 0), PacketExpectation{SESSION, 0, -1}},
        {"checksum", checksumPacket(990), RUNNING},
        {"ping", timePacket(PacketKind::Ping), RUNNING},
        {"pong", timePacket(PacketKind::Pong), RUNNING},
        {"pong_held_longest",
         [] {
             Packet p = timePacket(PacketKind::Pong);
             // The longest held time still accepted; one microsecond more is refused with Field in
             // the other table.
             p.heldUs = MAX_PONG_HELD_US;
             return p;
         }(),
         RUNNING},
        {"bye", simplePacket(PacketKind::Bye, SESSION), RUNNING},
        {"lobby",
         [] {
             Packet p = simplePacket(PacketKind::Lobby, SESSION);
             // A delay of 4 is the highest that passes, as the other table plants a 5 in the same
             // field and expects Field.
             p.lobby = {3, 4, LobbyState::Ready};
             return p;
         }(),
         RUNNING},
        {"start",
         [] {
             Packet p = simplePacket(PacketKind::Start, SESSION);
             p.start = {3, 0xFEEDu, 0x1234u};
             return p;
         }(),
         RUNNING},
    };
    for (const GoodCase& c : cases) {
        const Bytes bytes = writePacket(c.packet);
        // A fresh packet for each case, so nothing read earlier can make a missing field look
        // right.
        Packet back;
        // An assertion, not an expectation: after a refusal the comparisons below would say
        // nothing about the packet.
        ASSERT_EQ(read(bytes, c.expect, back), PacketError::None) << c.name;
        EXPECT_EQ(back.kind, c.packet.kind) << c.name;
        EXPECT_EQ(back.session, c.packet.session) << c.name;
        // Writing the packet again compares every field the layout carries, including the time,
        // lobby and start values that have no line of their own here.
        EXPECT_EQ(writePacket(back), bytes) << c.name;
        // The comparisons from here on go against the original packet, which also catches a value
        // the writer itself dropped; equal bytes alone would not.
        EXPECT_EQ(back.hello.gameVersion, c.packet.hello.gameVersion) << c.name;
        EXPECT_EQ(back.inputs.inputs, c.packet.inputs.inputs) << c.name;
        EXPECT_EQ(back.inputs.ack, c.packet.inputs.ack) << c.name;
        EXPECT_EQ(back.heldUs, c.packet.heldUs) << c.name;
    }
}

// Spells the bytes out, since a writer and reader that changed their order together would still
// pass the round trip. The header takes eight bytes: magic, protocol, kind, reserved byte and
// session. The step and the checksum follow.
TEST(Packets, LayoutIsLittleEndianWithAFixedHeader) {
    const Bytes bytes = writePacket(checksumPacket(30));
    EXPECT_EQ(bytes, (Bytes{PACKET_MAGIC, PROTOCOL_VERSION, 5, 0, 0x78, 0x56, 0x34, 0x12, 30, 0, 0, 0, 0xEF,
                            0xBE, 0xAD, 0xDE}));
}

struct BadCase {
    const char* name;
    Packet packet;
    // Runs on the finished bytes and may change their number, so it can produce packets the writer
    // would not.
    std::function<void(Bytes&)> spoil;
    PacketExpectation expect;
    PacketError error;
};

TEST(Packets, BrokenAndForeignPacketsAreRefusedWithTheirReason) {
    // For cases where the packet's own values or the expectation are already what gets refused.
    const auto same = [](Bytes&) {};
    // Offsets follow the layout: an input run has its first step at byte 12, its count at 24 and
    // two bytes per input from 25. Two inputs make 29 bytes, so a planted count of 3, which needs
    // 31, is a Size error. A 2 in byte 26 sets bit 9 of the first input, one past the nine
    // allowed. The case past MAX_PACKET_STEP expects that very step, so the window ahead cannot be
    // what refuses it.
    const BadCase cases[] = {
        // The frame.
        {"empty", simplePacket(PacketKind::Bye, SESSION), [](Bytes& b) { b.clear(); }, RUNNING,
         PacketError::Size},
        {"short_header", simplePacket(PacketKind::Bye, SESSION), [](Bytes& b) { b.resize(7); }, RUNNING,
         PacketError::Size},
        {"magic", simplePacket(PacketKind::Bye, SESSION), [](Bytes& b) { b[0] = 'T'; }, RUNNING,
         PacketError::Magic},
        {"protocol", helloPacket("1.0.0", "none"), [](Bytes& b) { b[1] = PROTOCOL_VERSION + 1; }, HANDSHAKE,
         PacketError::Version},
        {"kind_zero", simplePacket(PacketKind::Bye, SESSION), [](Bytes& b) { b[2] = 0; }, RUNNING,
         PacketError::Kind},
        {"kind_eleven", simplePacket(PacketKind::Bye, SESSION), [](Bytes& b) { b[2] = 11; }, RUNNING,
         PacketError::Kind},
        {"reserved_byte", simplePacket(PacketKind::Bye, SESSION), [](Bytes& b) { b[3] = 1; }, RUNNING,
         PacketError::Field},
        {"bye_longer", simplePacket(PacketKind::Bye, SESSION), [](Bytes& b) { b.push_back(0); }, RUNNING,
         PacketError::Size},
        {"welcome_shorter", welcomePacket(SESSION, {}), [](Bytes& b) { b.pop_back(); }, HANDSHAKE,
         PacketError::Size},
        {"checksum_longer", checksumPacket(30), [](Bytes& b) { b.push_back(0); }, RUNNING,
         PacketError::Size},
        // Sessions.
        {"other_session", simplePacket(PacketKind::Bye, SESSION + 1), same, RUNNING, PacketError::Session},
        {"inputs_in_handshake", inputsPacket(0, 1, -1, 0), same, HANDSHAKE, PacketError::Session},
        {"hello_after_handshake", helloPacket("1.0.0", "none"), same, RUNNING, PacketError::Session},
        {"hello_with_session", helloPacket("1.0.0", "none"), [](Bytes& b) { b[4] = 1; }, HANDSHAKE,
         PacketError::Session},
        {"welcome_without_session", welcomePacket(0, {}), same, HANDSHAKE, PacketError::Session},
        // An input run's count against its size and range.
        {"run_count_zero", inputsPacket(1000, 1), [](Bytes& b) { b[24] = 0; }, RUNNING, PacketError::Field},
        {"run_count_past_max", inputsPacket(1000, 1), [](Bytes& b) { b[24] = MAX_INPUT_RUN + 1; }, RUNNING,
         PacketError::Field},
        {"run_count_above_size", inputsPacket(1000, 2), [](Bytes& b) { b[24] = 3; }, RUNNING,
         PacketError::Size},
        {"run_count_below_size", inputsPacket(1000, 3), [](Bytes& b) { b[24] = 2; }, RUNNING,
         PacketError::Size},
        {"input_bits_past_nine", inputsPacket(1000, 1), [](Bytes& b) { b[26] = 2; }, RUNNING,
         PacketError::Field},
        // Steps.
        {"run_far_ahead", inputsPacket(1000 + MAX_STEPS_AHEAD + 1, 1), same, RUNNING, PacketError::Step},
        {"run_ends_far_ahead", inputsPacket(1000 + MAX_STEPS_AHEAD - 1, 3), same, RUNNING,
         PacketError::Step},
        {"run_negative", inputsPacket(1000, 1), [](Bytes& b) { put32(b, 12, 0xFFFFFFFFu); }, RUNNING,
         PacketError::Step},
        {"run_past_max_step", inputsPacket(1000, 1), [](Bytes& b) { put32(b, 12, MAX_PACKET_STEP + 1u); },
         PacketExpectation{SESSION, MAX_PACKET_STEP, MAX_PACKET_STEP}, PacketError::Step},
        {"sender_far_ahead", inputsPacket(1000, 1, 990, 1000 + MAX_STEPS_AHEAD + 1), same, RUNNING,
         PacketError::Step},
        {"ack_below_none", inputsPacket(1000, 1, -2), same, RUNNING, PacketError::Step},
        {"ack_of_unsent_step", inputsPacket(1000, 1, 1002), same, RUNNING, PacketError::Step},
        {"checksum_off_interval", checksumPacket(31), same, RUNNING, PacketError::Step},
        {"checksum_far_ahead", checksumPacket(1200), same, RUNNING, PacketError::Step},
        {"welcome_first_step", welcomePacket(SESSION, {1, 0, MAX_PACKET_STEP + 1}), same, HANDSHAKE,
         PacketError::Step},
        // Handshake fields.
        {"welcome_look", welcomePacket(SESSION, {}), [](Bytes& b) { b[12] = 2; }, HANDSHAKE,
         PacketError::Field},
        {"refuse_reason", refusePacket(RefuseReason::Data, "1", "none"), [](Bytes& b) { b[8] = 4; },
         HANDSHAKE, PacketError::Field},
        {"lobby_delay", simplePacket(PacketKind::Lobby, SESSION), [](Bytes& b) { b[12] = 5; }, RUNNING,
         PacketError::Field},
        {"lobby_state", simplePacket(PacketKind::Lobby, SESSION), [](Bytes& b) { b[13] = 3; }, RUNNING,
         PacketError::Field},
        {"pong_held_past_a_second", timePacket(PacketKind::Pong),
         [](Bytes& b) { put32(b, 12, MAX_PONG_HELD_US + 1); }, RUNNING, PacketError::Field},
        {"pong_without_held", timePacket(PacketKind::Pong), [](Bytes& b) { b.resize(12); }, RUNNING,
         PacketError::Size},
        {"start_without_session", simplePacket(PacketKind::Start, SESSION), same, RUNNING,
         PacketError::Field},
        {"text_unterminated", helloPacket("1.0.0", "none"),
         [](Bytes& b) { std::fill(b.begin() + 8, b.begin() + 32, 'x'); }, HANDSHAKE, PacketError::Field},
        {"text_control_byte", helloPacket("1.0.0", "none"), [](Bytes& b) { b[9] = '\n'; }, HANDSHAKE,
         PacketError::Field},
        {"text_bytes_after_end", helloPacket("1.0.0", "none"), [](Bytes& b) { b[40] = 'x'; }, HANDSHAKE,
         PacketError::Field},
    };
    for (const BadCase& c : cases) {
        Bytes bytes = writePacket(c.packet);
        c.spoil(bytes);
        Packet out;
        // The read is repeated only to name the actual error when the check fails.
        EXPECT_EQ(read(bytes, c.expect, out), c.error)
            << c.name << ": " << packetErrorName(read(bytes, c.expect, out));
    }
}

// A hello with another protocol number is refused with Version, but a refusal must stay readable,
// or a side with a different protocol could not learn why it was turned away.
TEST(Packets, ARefusalReadsWhateverProtocolSentIt) {
    Bytes bytes = writePacket(refusePacket(RefuseReason::Version, "2.0.0", "none"));
    bytes[1] = PROTOCOL_VERSION + 3;
    Packet out;
    ASSERT_EQ(read(bytes, HANDSHAKE, out), PacketError::None);
    EXPECT_EQ(out.refuse.gameVersion, "2.0.0");
}

TEST(Packets, TheWriterCutsWhatTheLayoutCannotHold) {
    Packet out;
    ASSERT_EQ(read(writePacket(helloPacket(std::string(40, 'a'), "none")), HANDSHAKE, out),
              PacketError::None);
    EXPECT_EQ(out.hello.gameVersion, std::string(HANDSHAKE_TEXT_MAX, 'a'));
    // Five inputs too many would be refused with Field if the count went out uncut. Expecting step
    // 1100 instead of 1000 leaves room for the run's last step.
    ASSERT_EQ(read(writePacket(inputsPacket(1000, MAX_INPUT_RUN + 5)),
                   PacketExpectation{SESSION, 1100, 1001}, out),
              PacketError::None);
    EXPECT_EQ(out.inputs.inputs.size(), static_cast<std::size_t>(MAX_INPUT_RUN));
}

}  // namespace
