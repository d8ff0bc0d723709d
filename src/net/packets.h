// The messages two online peers exchange, and their binary form: little-endian, fixed layouts.
//
// Every packet starts with the same 8 bytes: magic 'S' (0x53), the protocol version, the kind,
// a zero byte, and the session id (uint32; 0 in a hello and a refuse). Then, by kind:
//   Hello    game version (24 bytes), data checksum (24 bytes): text, zero-padded
//   Welcome  random state (uint32), look (uint8), first step (uint32)
//   Refuse   reason (uint8: 1 version, 2 data, 3 busy), the refuser's game version and data (24 bytes each)
//   Inputs   sequence (uint32), first step (uint32), ack (int32), sender's step (uint32),
//            count (uint8, 1..MAX_INPUT_RUN), then count inputs (uint16 each)
//   Checksum step (uint32, a multiple of CHECKSUM_INTERVAL), checksum (uint32)
//   Ping     the sender's time (uint32 ms)
//   Pong     the ping's time echoed (uint32 ms), how long the answering side held the ping
//            before replying (uint32 microseconds, at most MAX_PONG_HELD_US)
//   Bye      nothing
//   Lobby    match number (uint32), input delay (uint8, 0..4), state (uint8: 0 choosing, 1 ready,
//            2 leaving): before each match, and for the rematch after one
//   Start    match number (uint32), random state (uint32), the match's session id (uint32, not 0):
//            the host starts a match once both sides are ready
// A packet is exactly as long as its kind says (an input run: as its count says); anything else
// is refused. The reader is the only way in: what it returns is in range for the receiver.
// The header and the refuse layout never change, so a refusal reads whatever protocol version
// sent it, and a hello of another version can be answered with one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/packet_bytes.h"

constexpr std::uint8_t PACKET_MAGIC = 0x53;
// Raised whenever a layout changes: peers of two protocol versions refuse each other.
// 2: ENet's CRC32 on every datagram, inputs and pings unreliable, the busy refusal.
// 3: the pong says how long the ping was held, so the round trip leaves the frame wait out.
constexpr std::uint8_t PROTOCOL_VERSION = 3;
constexpr std::size_t PACKET_HEADER_SIZE = 8;
// Most inputs one packet carries: the oldest unacknowledged ones first.
constexpr int MAX_INPUT_RUN = 64;
// Confirmed states are compared every this many steps.
constexpr int CHECKSUM_INTERVAL = 30;
// The highest step any packet may name: over 77 hours at 60 steps a second.
constexpr int MAX_PACKET_STEP = 1 << 24;
// How far ahead of the receiver's own step a peer's step may lie; past that it is refused.
constexpr int MAX_STEPS_AHEAD = 120;
// The longest a pong may say its ping was held: a peer answers within a frame or two.
constexpr std::uint32_t MAX_PONG_HELD_US = 1000000;

enum class PacketKind : std::uint8_t {
    Hello = 1,
    Welcome = 2,
    Refuse = 3,
    Inputs = 4,
    Checksum = 5,
    Ping = 6,
    Pong = 7,
    Bye = 8,
    Lobby = 9,
    Start = 10,
};

enum class LobbyState : std::uint8_t { Choosing = 0, Ready = 1, Leaving = 2 };

enum class RefuseReason : std::uint8_t { Version = 1, Data = 2, Busy = 3 };

// Why the reader refused a packet.
enum class PacketError {
    None,
    Size,     // shorter or longer than its kind's layout
    Magic,    // not one of ours
    Version,  // another protocol version (a hello of one is answered with a version refusal)
    Kind,     // unknown kind
    Session,  // another session's, or a session id where none belongs
    Step,     // a step below zero, past MAX_PACKET_STEP or too far ahead of the receiver
    Field,    // a field out of its range (an unterminated text, a look, a reason, a count)
};

struct HelloMessage {
    std::string gameVersion;
    std::string dataChecksum;  // "crc32:..." or "none"
};

struct WelcomeMessage {
    std::uint32_t randomState = 1;  // the host's random state at the match's start
    int look = 0;                   // the host's look, 0 or 1: both sides play with it
    int firstStep = 0;              // the step the match starts at
};

struct RefuseMessage {
    RefuseReason reason = RefuseReason::Version;
    std::string gameVersion;  // what the refusing side has
    std::string dataChecksum;
};

// The sender's inputs for steps firstStep .. firstStep + inputs.size() - 1.
struct InputsMessage {
    std::uint32_t sequence = 0;  // counts the sender's input packets, for the loss estimate
    int firstStep = 0;
    int ack = -1;        // newest step of the receiver's inputs the sender holds all inputs up to
    int senderStep = 0;  // the step the sender simulates next, for keeping both sides level
    std::vector<std::uint16_t> inputs;
};

struct LobbyMessage {
    std::uint32_t match = 0;  // 0 the first match of the connection, then one more each rematch
    int inputDelay = 2;
    LobbyState state = LobbyState::Choosing;
};

struct StartMessage {
    std::uint32_t match = 0;
    std::uint32_t randomState = 1;
    std::uint32_t session = 0;  // the id the match's session packets carry
};

struct ChecksumMessage {
    int step = 0;  // the confirmed state before this step
    std::uint32_t checksum = 0;
};

// One packet, read or to be written: kind says which of the messages holds.
struct Packet {
    PacketKind kind = PacketKind::Bye;
    std::uint32_t session = 0;
    HelloMessage hello;
    WelcomeMessage welcome;
    RefuseMessage refuse;
    InputsMessage inputs;
    ChecksumMessage checksum;
    LobbyMessage lobby;
    StartMessage start;
    std::uint32_t time = 0;    // ping and pong
    std::uint32_t heldUs = 0;  // pong
};

// What the receiver knows, against which a packet is checked.
struct PacketExpectation {
    // The session id every packet after the handshake must carry. 0 while the handshake runs:
    // then only handshake kinds pass, a hello and a refuse with session 0, a welcome with any
    // other id.
    std::uint32_t session = 0;
    int receiverStep = 0;     // the step the receiver simulates next
    int newestSentStep = -1;  // the newest step of its own inputs it has sent (-1: none yet)
};

// Reads one packet. On PacketError::None `out` holds it, with every step in range for the
// receiver; on any error `out` is unspecified and the packet is to be dropped and counted.
[[nodiscard]] PacketError readPacket(const std::uint8_t* data, std::size_t size,
                                     const PacketExpectation& expect, Packet& out);
// The packet's bytes. Texts longer than HANDSHAKE_TEXT_MAX are cut; more than MAX_INPUT_RUN
// inputs are cut to the first MAX_INPUT_RUN.
[[nodiscard]] std::vector<std::uint8_t> writePacket(const Packet& packet);
// A word for the error, for logs.
[[nodiscard]] const char* packetErrorName(PacketError error);

// Shorthands for building packets.
[[nodiscard]] Packet helloPacket(const std::string& gameVersion, const std::string& dataChecksum);
[[nodiscard]] Packet welcomePacket(std::uint32_t session, const WelcomeMessage& welcome);
[[nodiscard]] Packet refusePacket(RefuseReason reason, const std::string& gameVersion,
                                  const std::string& dataChecksum);
[[nodiscard]] Packet simplePacket(PacketKind kind, std::uint32_t session);
