// The packet layouts. The reader checks each packet's length against its kind before it reads a
// field, and no field is ever used as a length or an offset: an input run's count must match
// the packet's size exactly.
#include "net/packets.h"

#include "net/packet_bytes.h"

#include <algorithm>

namespace {

// Converts a Packet to bytes and back. writePacket puts an 8-byte header before the fields of the
// packet's kind; readPacket checks header, size and session in that order, then the fields, and
// returns the first error it meets. The size constants must agree with both switches, and
// PacketExpectation supplies the receiver's session and step limits. The small builders at the end
// fill a Packet ready for writePacket.
constexpr std::size_t TEXT_FIELD = HANDSHAKE_TEXT_FIELD;
// Two 24-byte text fields after the 8-byte header: 56 bytes.
constexpr std::size_t HELLO_SIZE = PACKET_HEADER_SIZE + 2 * TEXT_FIELD;
constexpr std::size_t WELCOME_SIZE = PACKET_HEADER_SIZE + 4 + 1 + 4;
constexpr std::size_t REFUSE_SIZE = PACKET_HEADER_SIZE + 1 + 2 * TEXT_FIELD;
// Sequence, first step, ack, sender's step and the count byte: 25 bytes with the header. Each
// input adds two, so a run of 3 takes 31.
constexpr std::size_t INPUTS_FIXED = PACKET_HEADER_SIZE + 4 + 4 + 4 + 4 + 1;
constexpr std::size_t CHECKSUM_SIZE = PACKET_HEADER_SIZE + 4 + 4;
constexpr std::size_t TIME_SIZE = PACKET_HEADER_SIZE + 4;
constexpr std::size_t PONG_SIZE = TIME_SIZE + 4;
constexpr std::size_t LOBBY_SIZE = PACKET_HEADER_SIZE + 4 + 1 + 1;
constexpr std::size_t START_SIZE = PACKET_HEADER_SIZE + 4 + 4 + 4;
// The highest kind byte readPacket lets through. A new kind needs this raised, a case in
// sizeOfKind and one in both the reader and the writer.
constexpr std::uint8_t LAST_KIND = 10;

// A step from the wire: in 0..MAX_PACKET_STEP and at most MAX_STEPS_AHEAD past the receiver.
bool stepInRange(std::uint32_t raw, const PacketExpectation& expect) {
    // The comparison is unsigned, so a negative step sent by a peer shows up as a huge number and
    // is refused here.
    if (raw > static_cast<std::uint32_t>(MAX_PACKET_STEP)) return false;
    // Done in 64 bits, so adding the allowance to receiverStep cannot overflow.
    return static_cast<std::int64_t>(raw) <= static_cast<std::int64_t>(expect.receiverStep) + MAX_STEPS_AHEAD;
}

std::size_t sizeOfKind(PacketKind kind) {
    switch (kind) {
        case PacketKind::Hello:
            return HELLO_SIZE;
        case PacketKind::Welcome:
            return WELCOME_SIZE;
        case PacketKind::Refuse:
            return REFUSE_SIZE;
        case PacketKind::Checksum:
            return CHECKSUM_SIZE;
        case PacketKind::Ping:
            return TIME_SIZE;
        case PacketKind::Pong:
            return PONG_SIZE;
        case PacketKind::Bye:
            return PACKET_HEADER_SIZE;
        case PacketKind::Inputs:
            return INPUTS_FIXED;  // plus the run
        case PacketKind::Lobby:
            return LOBBY_SIZE;
        case PacketKind::Start:
            return START_SIZE;
    }
    // No packet that reaches the size check is 0 bytes long, so a kind without a case is refused
    // there.
    return 0;
}

// These kinds are the ones accepted before a session id is agreed.
bool isHandshake(PacketKind kind) {
    return kind == PacketKind::Hello || kind == PacketKind::Welcome || kind == PacketKind::Refuse;
}

// Needs at least INPUTS_FIXED bytes, which readPacket has checked, so the count can be read before
// the exact length is known.
PacketError readInputs(ByteReader& in, std::size_t size, const PacketExpectation& expect, InputsMessage& out) {
    out.sequence = in.u32();
    const std::uint32_t first = in.u32();
    // An ack of -1 travels as 0xFFFFFFFF, and the cast turns it back into -1.
    const std::int32_t ack = static_cast<std::int32_t>(in.u32());
    const std::uint32_t senderStep = in.u32();
    const int count = in.u8();
    if (count < 1 || count > MAX_INPUT_RUN) return PacketError::Field;
    // Must come before the input loop, as ByteReader has no bounds check of its own.
    if (size != INPUTS_FIXED + 2 * static_cast<std::size_t>(count)) return PacketError::Size;
    // Checking both ends of the run covers the steps between: first 100 with count 3 tests 100 and
    // 102.
    if (!stepInRange(first, expect) || !stepInRange(first + static_cast<std::uint32_t>(count) - 1, expect) ||
        !stepInRange(senderStep, expect))
        return PacketError::Step;
    // A peer cannot acknowledge a step this side has not sent yet; -1 is the lowest ack accepted.
    if (ack < -1 || ack > expect.newestSentStep) return PacketError::Step;
    out.firstStep = static_cast<int>(first);
    out.ack = ack;
    out.senderStep = static_cast<int>(senderStep);
    out.inputs.resize(static_cast<std::size_t>(count));
    for (auto& input : out.inputs) {
        input = in.u16();
        if (input >= 512) return PacketError::Field;  // nine inputs
    }
    return PacketError::None;
}

}  // namespace

// Fields go into out as they are read, so after an error it may hold part of a packet. Messages of
// other kinds keep their old contents when out is reused, so use only what out.kind names, and
// only after None.
PacketError readPacket(const std::uint8_t* data, std::size_t size, const PacketExpectation& expect,
                       Packet& out) {
    if (data == nullptr || size < PACKET_HEADER_SIZE) return PacketError::Size;
    ByteReader in(data);
    if (in.u8() != PACKET_MAGIC) return PacketError::Magic;
    const std::uint8_t version = in.u8();
    const std::uint8_t kindByte = in.u8();
    // A kind unknown here may be a valid one in another protocol version, so a differing version
    // is reported first; kind 12 is a Kind error only when the versions match.
    if (kindByte < 1 || kindByte > LAST_KIND)
        return version != PROTOCOL_VERSION ? PacketError::Version : PacketError::Kind;
    const auto kind = static_cast<PacketKind>(kindByte);
    // Refuse is read across versions so that a side turned away for its version can still learn
    // why. Its layout therefore has to stay the same from version to version.
    if (version != PROTOCOL_VERSION && kind != PacketKind::Refuse) return PacketError::Version;
    if (in.u8() != 0) return PacketError::Field;
    out.kind = kind;
    out.session = in.u32();
    // Inputs only has to hold its fixed part here, and readInputs checks the exact length. After
    // this line every fixed field lies inside the data.
    if (kind == PacketKind::Inputs ? size < INPUTS_FIXED : size != sizeOfKind(kind)) return PacketError::Size;

    // An expected session of 0 means none is agreed yet, so only the handshake kinds may pass.
    if (expect.session == 0) {
        if (!isHandshake(kind)) return PacketError::Session;
        // Welcome must bring a session id, while Hello and Refuse must carry 0. A Hello with
        // session 5 compares false with false and is refused; with session 0 it passes.
        if ((kind == PacketKind::Welcome) == (out.session == 0)) return PacketError::Session;
    } else if (out.session != expect.session) {
        // Once a session is known its id must match for each kind, so a late Hello with session 0
        // stops here too.
        return PacketError::Session;
    }

    switch (kind) {
        case PacketKind::Hello:
            if (!in.text(out.hello.gameVersion) || !in.text(out.hello.dataChecksum))
                return PacketError::Field;
            return PacketError::None;
        case PacketKind::Welcome: {
            out.welcome.randomState = in.u32();
            const std::uint8_t look = in.u8();
            const std::uint32_t first = in.u32();
            if (look > 1) return PacketError::Field;
            if (first > static_cast<std::uint32_t>(MAX_PACKET_STEP)) return PacketError::Step;
            out.welcome.look = look;
            out.welcome.firstStep = static_cast<int>(first);
            return PacketError::None;
        }
        case PacketKind::Refuse: {
            const std::uint8_t reason = in.u8();
            // The range is checked before the cast, so the enum never holds a reason outside 1..3.
            if (reason < 1 || reason > 3) return PacketError::Field;
            out.refuse.reason = static_cast<RefuseReason>(reason);
            if (!in.text(out.refuse.gameVersion) || !in.text(out.refuse.dataChecksum))
                return PacketError::Field;
            return PacketError::None;
        }
        case PacketKind::Inputs:
            return readInputs(in, size, expect, out.inputs);
        case PacketKind::Checksum: {
            const std::uint32_t step = in.u32();
            out.checksum.checksum = in.u32();
            // Checksums are accepted only for steps that are multiples of CHECKSUM_INTERVAL, step
            // 0 included.
            if (!stepInRange(step, expect) || step % CHECKSUM_INTERVAL != 0) return PacketError::Step;
            out.checksum.step = static_cast<int>(step);
            return PacketError::None;
        }
        case PacketKind::Ping:
            out.time = in.u32();
            return PacketError::None;
        case PacketKind::Pong:
            out.time = in.u32();
            out.heldUs = in.u32();
            return out.heldUs > MAX_PONG_HELD_US ? PacketError::Field : PacketError::None;
        case PacketKind::Bye:
            return PacketError::None;
        case PacketKind::Lobby: {
            out.lobby.match = in.u32();
            const std::uint8_t delay = in.u8();
            const std::uint8_t state = in.u8();
            // The delay limit matches the writer's clamp: 4 passes, 5 is refused. Change the two
            // together.
            if (delay > 4 || state > 2) return PacketError::Field;
            out.lobby.inputDelay = delay;
            out.lobby.state = static_cast<LobbyState>(state);
            return PacketError::None;
        }
        case PacketKind::Start:
            out.start.match = in.u32();
            out.start.randomState = in.u32();
            out.start.session = in.u32();
            // Session 0 stands for no session in PacketExpectation, so a match could not exchange
            // inputs under it.
            if (out.start.session == 0) return PacketError::Field;
            return PacketError::None;
    }
    return PacketError::Kind;
}

// Fields must be written in the order readPacket reads them, since nothing in the bytes marks
// where one begins.
std::vector<std::uint8_t> writePacket(const Packet& packet) {
    ByteWriter out;
    out.u8(PACKET_MAGIC);
    out.u8(PROTOCOL_VERSION);
    out.u8(static_cast<std::uint8_t>(packet.kind));
    out.u8(0);
    out.u32(packet.session);
    switch (packet.kind) {
        case PacketKind::Hello:
            // Texts are cut to 23 characters, so a 30-character version arrives as its first 23.
            out.text(packet.hello.gameVersion);
            out.text(packet.hello.dataChecksum);
            break;
        case PacketKind::Welcome:
            out.u32(packet.welcome.randomState);
            // Any non-zero look goes out as 1, since the reader refuses larger values.
            out.u8(packet.welcome.look == 0 ? 0 : 1);
            out.u32(static_cast<std::uint32_t>(packet.welcome.firstStep));
            break;
        case PacketKind::Refuse:
            out.u8(static_cast<std::uint8_t>(packet.refuse.reason));
            out.text(packet.refuse.gameVersion);
            out.text(packet.refuse.dataChecksum);
            break;
        case PacketKind::Inputs: {
            const InputsMessage& m = packet.inputs;
            // A run that is too long keeps its earliest inputs, so firstStep still names the first
            // one sent. An empty run is written with count 0, which the reader refuses.
            const std::size_t count = std::min<std::size_t>(m.inputs.size(), MAX_INPUT_RUN);
            out.u32(m.sequence);
            out.u32(static_cast<std::uint32_t>(m.firstStep));
            out.u32(static_cast<std::uint32_t>(m.ack));
            out.u32(static_cast<std::uint32_t>(m.senderStep));
            out.u8(static_cast<std::uint8_t>(count));
            for (std::size_t i = 0; i < count; ++i) out.u16(m.inputs[i]);
            break;
        }
        case PacketKind::Checksum:
            out.u32(static_cast<std::uint32_t>(packet.checksum.step));
            out.u32(packet.checksum.checksum);
            break;
        case PacketKind::Ping:
            out.u32(packet.time);
            break;
        case PacketKind::Pong:
            out.u32(packet.time);
            // Capped at the limit the reader enforces; a longer wait is understated, but the pong
            // is not refused.
            out.u32(std::min(packet.heldUs, MAX_PONG_HELD_US));
            break;
        case PacketKind::Bye:
            break;
        case PacketKind::Lobby:
            out.u32(packet.lobby.match);
            // Clamped before the narrowing cast, or a delay of -1 would go out as 255.
            out.u8(static_cast<std::uint8_t>(std::clamp(packet.lobby.inputDelay, 0, 4)));
            out.u8(static_cast<std::uint8_t>(packet.lobby.state));
            break;
        case PacketKind::Start:
            out.u32(packet.start.match);
            out.u32(packet.start.randomState);
            out.u32(packet.start.session);
            break;
    }
    // bytes is a member of out, so a plain return would copy it; the move hands over the buffer.
    return std::move(out.bytes);
}

// The names are string literals, so the caller must not free them. A value without a case gives
// "unknown".
const char* packetErrorName(PacketError error) {
    switch (error) {
        case PacketError::None:
            return "none";
        case PacketError::Size:
            return "wrong size";
        case PacketError::Magic:
            return "not a game packet";
        case PacketError::Version:
            return "another protocol version";
        case PacketError::Kind:
            return "unknown kind";
        case PacketError::Session:
            return "another session";
        case PacketError::Step:
            return "step out of range";
        case PacketError::Field:
            return "field out of range";
    }
    return "unknown";
}

// Leaves the session at its default; a receiver without a session takes a hello only when that is
// 0.
Packet helloPacket(const std::string& gameVersion, const std::string& dataChecksum) {
    Packet p;
    p.kind = PacketKind::Hello;
    p.hello = {gameVersion, dataChecksum};
    return p;
}

// The session must not be 0, or the reader refuses the welcome.
Packet welcomePacket(std::uint32_t session, const WelcomeMessage& welcome) {
    Packet p;
    p.kind = PacketKind::Welcome;
    p.session = session;
    p.welcome = welcome;
    return p;
}

Packet refusePacket(RefuseReason reason, const std::string& gameVersion, const std::string& dataChecksum) {
    Packet p;
    p.kind = PacketKind::Refuse;
    p.refuse = {reason, gameVersion, dataChecksum};
    return p;
}

// Complete as it stands for Bye, which has no fields. For other kinds the caller fills in the
// message afterwards, as the lobby does for Ping, Lobby and Start.
Packet simplePacket(PacketKind kind, std::uint32_t session) {
    Packet p;
    p.kind = kind;
    p.session = session;
    return p;
}
