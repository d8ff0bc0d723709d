// What the game says to the lobby server and the lobby to it, and their binary form: the game's
// packet layout (little-endian, fixed layouts, the same 8-byte header: magic 'S', the lobby's
// protocol version, the kind, a zero byte, a session id that is 0 unless a kind says otherwise).
//
// The game to the lobby (every one on ENet's reliable channel unless said otherwise):
//   Create   game version, data checksum (24 bytes each, as in a hello), local endpoint
//   Join     room code (6 bytes), game version, data checksum, local endpoint
//   Quick    game version, data checksum, local endpoint: paired with the next one waiting with
//            the same version and data, the one who waited becoming the host
//   Watch    room code, game version, data checksum: a spectator of that room
//   Relay    a game packet for the other player of the room (1..MAX_LOBBY_PAYLOAD bytes, to the
//            end of the packet), on the channel it is to be delivered on
//   Spectate the host's stream for the spectators (1..MAX_LOBBY_PAYLOAD bytes): kept by the lobby
//            for the room, sent whole to a spectator who joins late, then as it comes
//   Path     path (uint8: 1 direct, 2 relayed): the host's choice, passed on to the guest
//   Leave    why (uint8: 0 leaving, 1 the match is over): the room closes
// The lobby to the game:
//   Room     room code, seconds it stays valid for joining (uint16)
//   Paired   session (in the header: the match's session id), role (uint8: 0 host, 1 guest),
//            punch token (uint32), the other player's public endpoint, its local endpoint
//   Refused  reason (uint8, LobbyRefusal), the room's game version and data checksum (the
//            version and data refusals say what the room has; empty otherwise)
//   Watching nothing: the room's stream follows as Spectate packets
//   Relay    a game packet from the other player, on the channel it came on
//   Spectate the host's stream
//   Path     the host's choice, to the guest
//   Closed   why (uint8, LobbyClosed)
//   Viewers  spectators now watching (uint8), to the host
// An endpoint is an IPv4 address (uint32, the first octet in the lowest byte, as on the wire)
// and a port (uint16); address 0 is none.
//
// Between the two players, not through ENet: a Punch datagram (header with the session, the
// punch token, flags uint8: 1 an answer, 2 sent by the guest) sent raw on the game's socket to each of the
// other's endpoints until a path opens. The lobby never sends one.
//
// A packet is exactly as long as its kind says (a payload: 1..MAX_LOBBY_PAYLOAD bytes); anything
// else is refused. readLobbyPacket is the only way in, and is fuzzed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/packets.h"

constexpr std::uint8_t LOBBY_PROTOCOL_VERSION = 1;
constexpr std::uint16_t DEFAULT_LOBBY_PORT = 7350;
// Room codes: six characters from an alphabet without look-alikes (no I, L, O, 0, 1).
constexpr std::size_t ROOM_CODE_LENGTH = 6;
constexpr char ROOM_CODE_ALPHABET[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
constexpr std::size_t ROOM_CODE_LETTERS = sizeof(ROOM_CODE_ALPHABET) - 1;  // 31
// The largest relayed or spectated payload: a game packet never comes near it.
constexpr std::size_t MAX_LOBBY_PAYLOAD = 1024;
// Spectators one room takes.
constexpr int MAX_SPECTATORS = 8;

// A punch's flags.
constexpr std::uint8_t PUNCH_ANSWER = 1;
constexpr std::uint8_t PUNCH_FROM_GUEST = 2;

enum class LobbyKind : std::uint8_t {
    Create = 64,
    Join = 65,
    Quick = 66,
    Watch = 67,
    Relay = 68,
    Spectate = 69,
    Path = 70,
    Leave = 71,
    Room = 80,
    Paired = 81,
    Refused = 82,
    Watching = 83,
    Closed = 84,
    Viewers = 85,
    Punch = 90,
};

// Why the lobby refused a request.
enum class LobbyRefusal : std::uint8_t {
    None = 0,
    WrongCode = 1,       // no room has that code (or it expired)
    RoomFull = 2,        // the room has its two players (a spectator: its eight spectators)
    Version = 3,         // the room's game is another version
    Data = 4,            // the room's game has other data
    TooManyTries = 5,    // too many codes tried from this address: wait a minute
    LobbyFull = 6,       // the lobby holds as many rooms as it may
    TooManyClients = 7,  // too many connections from this address
    Busy = 8,            // this connection already asked for a room
    BadRequest = 9,      // a packet the lobby could not read
    TooLong = 10,        // a spectator: the match ran longer than the lobby keeps to watch from its start
};
constexpr std::uint8_t LAST_LOBBY_REFUSAL = 10;

// Why the lobby closed a room for someone in it.
enum class LobbyClosed : std::uint8_t {
    PeerLeft = 1,   // the other player left or went silent
    Expired = 2,    // nobody joined within the code's 10 minutes
    MatchOver = 3,  // a player said the match is over
};

enum class LobbyPath : std::uint8_t { Direct = 1, Relayed = 2 };

struct LobbyEndpoint {
    std::uint32_t address = 0;  // as on the wire (network order in memory); 0: none
    std::uint16_t port = 0;     // host order
    bool operator==(const LobbyEndpoint& o) const { return address == o.address && port == o.port; }
    bool operator!=(const LobbyEndpoint& o) const { return !(*this == o); }
};

// One lobby packet, read or to be written: kind says which fields hold.
struct LobbyPacket {
    LobbyKind kind = LobbyKind::Leave;
    std::uint32_t session = 0;  // Paired and Punch
    std::string gameVersion;    // Create, Join, Quick, Watch, Refused
    std::string dataChecksum;
    std::string code;                   // Join, Watch, Room: ROOM_CODE_LENGTH letters of the alphabet
    LobbyEndpoint local;                // Create, Join, Quick
    std::vector<std::uint8_t> payload;  // Relay, Spectate
    LobbyPath path = LobbyPath::Relayed;
    std::uint8_t reason = 0;    // Leave (0 or 1), Refused (LobbyRefusal), Closed (LobbyClosed)
    std::uint16_t seconds = 0;  // Room
    std::uint8_t role = 0;      // Paired: 0 host, 1 guest
    std::uint32_t token = 0;    // Paired, Punch
    LobbyEndpoint peerPublic;   // Paired
    LobbyEndpoint peerLocal;
    std::uint8_t count = 0;  // Viewers (0..MAX_SPECTATORS); Punch: flags (PUNCH_ANSWER, PUNCH_FROM_GUEST)
};

// Reads one lobby packet; on PacketError::None `out` holds it with every field in range.
[[nodiscard]] PacketError readLobbyPacket(const std::uint8_t* data, std::size_t size, LobbyPacket& out);
// The packet's bytes. Texts are cut as in a hello, payloads to MAX_LOBBY_PAYLOAD.
[[nodiscard]] std::vector<std::uint8_t> writeLobbyPacket(const LobbyPacket& packet);
// True for six letters of the room code alphabet.
[[nodiscard]] bool isRoomCode(const std::string& code);
// A code typed by a player, made upper case with spaces and dashes taken out; empty when it is
// not six letters of the alphabet after that.
[[nodiscard]] std::string normaliseRoomCode(const std::string& typed);
// The refusal in a line of English, for the log and the message.
[[nodiscard]] const char* lobbyRefusalText(LobbyRefusal reason);
