// The lobby's packet layouts. As with the game's packets, the size is checked against the kind
// before any field is read, and no field is used as a length: a payload runs to the packet's end.
#include "net/lobby_protocol.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// These three sizes are the units of the fixedSize table. They have to agree with what ByteWriter
// and ByteReader move for a text, an endpoint (four address bytes, then a 16-bit port) and the
// header.
constexpr std::size_t TEXT = HANDSHAKE_TEXT_FIELD;
constexpr std::size_t ENDPOINT = 4 + 2;
constexpr std::size_t H = PACKET_HEADER_SIZE;

// The fixed size of a kind; 0 for an unknown one. Relay and Spectate: the header alone, the
// payload follows.
std::size_t fixedSize(LobbyKind kind) {
    // A new kind needs a case here, a value in knownKind and a case in both the reader's and the
    // writer's switch. If only this one is forgotten, the 0 below makes readLobbyPacket refuse
    // every such packet with PacketError::Size.
    switch (kind) {
        case LobbyKind::Create:
        case LobbyKind::Quick:
            return H + 2 * TEXT + ENDPOINT;
        case LobbyKind::Join:
            return H + ROOM_CODE_LENGTH + 2 * TEXT + ENDPOINT;
        case LobbyKind::Watch:
            return H + ROOM_CODE_LENGTH + 2 * TEXT;
        case LobbyKind::Relay:
        case LobbyKind::Spectate:
            return H;
        case LobbyKind::Path:
        case LobbyKind::Leave:
        case LobbyKind::Closed:
        case LobbyKind::Viewers:
            return H + 1;
        case LobbyKind::Room:
            return H + ROOM_CODE_LENGTH + 2;
        case LobbyKind::Paired:
            // Role, token, then the public and the local endpoint: 1 + 4 + 2 * 6 = 17 bytes after
            // the header.
            return H + 1 + 4 + 2 * ENDPOINT;
        case LobbyKind::Refused:
            return H + 1 + 2 * TEXT;
        case LobbyKind::Watching:
            return H;
        case LobbyKind::Punch:
            return H + 4 + 1;
    }
    return 0;
}

bool hasPayload(LobbyKind kind) { return kind == LobbyKind::Relay || kind == LobbyKind::Spectate; }

// Works on the raw byte, so that the cast to LobbyKind happens only for a value the protocol uses.
// The ranges mirror the enum's numbers and must grow with it: 71 passes, 72 to 79 do not.
bool knownKind(std::uint8_t k) { return (k >= 64 && k <= 71) || (k >= 80 && k <= 85) || k == 90; }

bool readCode(ByteReader& in, std::string& out) {
    out.clear();
    // Takes the whole field before judging it, so the reader stands at the next field whatever the
    // letters were.
    for (std::size_t i = 0; i < ROOM_CODE_LENGTH; ++i) out.push_back(static_cast<char>(in.u8()));
    return isRoomCode(out);
}

void writeCode(ByteWriter& out, const std::string& code) {
    // Pads a short code with 'A' and drops letters past the end, because the field must keep the
    // width fixedSize counts on. The letters themselves are not checked here.
    for (std::size_t i = 0; i < ROOM_CODE_LENGTH; ++i)
        out.u8(static_cast<std::uint8_t>(i < code.size() ? code[i] : 'A'));
}

LobbyEndpoint readEndpoint(ByteReader& in) {
    LobbyEndpoint e;
    // here() only gives the position, so the four u8() calls below are what step past the address.
    // Without them the port would be read from the address bytes.
    const std::uint8_t* p = in.here();
    std::memcpy(&e.address, p, 4);  // kept in network order, as ENet and the sockets want it
    for (int i = 0; i < 4; ++i) (void)in.u8();
    e.port = in.u16();
    return e;
}

void writeEndpoint(ByteWriter& out, const LobbyEndpoint& e) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &e.address, 4);
    out.raw(bytes, 4);
    out.u16(e.port);
}

// Address and port are both zero (no endpoint given) or both set. One without the other is
// malformed.
bool endpointValid(const LobbyEndpoint& e) { return (e.address == 0) == (e.port == 0); }

}  // namespace

bool isRoomCode(const std::string& code) {
    if (code.size() != ROOM_CODE_LENGTH) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        // A code read from a packet may hold a zero byte. The first test rules it out, whether or
        // not the searched length takes in the alphabet's terminator.
        return c != '\0' && std::memchr(ROOM_CODE_ALPHABET, c, ROOM_CODE_LETTERS) != nullptr;
    });
}

std::string normaliseRoomCode(const std::string& typed) {
    std::string code;
    for (const char c : typed) {
        // Spaces and dashes are only for legibility: "abc-def" becomes "ABCDEF", which is then
        // held to the alphabet. An empty result means the typed text was no room code.
        if (c == ' ' || c == '-') continue;
        // toupper is undefined for negative values, which a plain char can hold for non-ASCII
        // input, hence the cast to unsigned char.
        code.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        if (code.size() > ROOM_CODE_LENGTH) return {};
    }
    return isRoomCode(code) ? code : std::string();
}

PacketError readLobbyPacket(const std::uint8_t* data, std::size_t size, LobbyPacket& out) {
    // The ByteReader is given no length, so this test covers the header reads and the size test
    // further down covers the fields.
    if (data == nullptr || size < H) return PacketError::Size;
    ByteReader in(data);
    if (in.u8() != PACKET_MAGIC) return PacketError::Magic;
    if (in.u8() != LOBBY_PROTOCOL_VERSION) return PacketError::Version;
    const std::uint8_t kindByte = in.u8();
    if (!knownKind(kindByte)) return PacketError::Kind;
    if (in.u8() != 0) return PacketError::Field;
    // Failures before this point leave the caller's packet untouched, while later ones may leave
    // it partly filled. Its contents count only when the result is None.
    out = LobbyPacket{};
    out.kind = static_cast<LobbyKind>(kindByte);
    out.session = in.u32();
    const std::size_t fixed = fixedSize(out.kind);
    // A payload kind needs at least one byte and at most MAX_LOBBY_PAYLOAD after the header; the
    // others must match their size exactly, so trailing bytes are refused too.
    if (hasPayload(out.kind) ? (size <= fixed || size > fixed + MAX_LOBBY_PAYLOAD) : size != fixed)
        return PacketError::Size;
    const bool sessionKind = out.kind == LobbyKind::Paired || out.kind == LobbyKind::Punch;
    // Paired and Punch must carry a nonzero session, and every other kind must carry zero.
    if ((out.session != 0) != sessionKind) return PacketError::Session;

    switch (out.kind) {
        case LobbyKind::Join:
        case LobbyKind::Watch:
            // Join and Watch differ from Create and Quick by the leading code, so they read it and
            // then share the rest.
            if (!readCode(in, out.code)) return PacketError::Field;
            [[fallthrough]];
        case LobbyKind::Create:
        case LobbyKind::Quick:
            if (!in.text(out.gameVersion) || !in.text(out.dataChecksum)) return PacketError::Field;
            if (out.kind != LobbyKind::Watch) {
                out.local = readEndpoint(in);
                if (!endpointValid(out.local)) return PacketError::Field;
            }
            return PacketError::None;
        case LobbyKind::Relay:
        case LobbyKind::Spectate:
            out.payload.assign(in.here(), data + size);
            return PacketError::None;
        case LobbyKind::Path: {
            const std::uint8_t path = in.u8();
            if (path < 1 || path > 2) return PacketError::Field;
            out.path = static_cast<LobbyPath>(path);
            return PacketError::None;
        }
        case LobbyKind::Leave:
            out.reason = in.u8();
            return out.reason > 1 ? PacketError::Field : PacketError::None;
        case LobbyKind::Closed:
            out.reason = in.u8();
            return out.reason < 1 || out.reason > 3 ? PacketError::Field : PacketError::None;
        case LobbyKind::Viewers:
            out.count = in.u8();
            return out.count > MAX_SPECTATORS ? PacketError::Field : PacketError::None;
        case LobbyKind::Room:
            if (!readCode(in, out.code)) return PacketError::Field;
            out.seconds = in.u16();
            return PacketError::None;
        case LobbyKind::Paired:
            out.role = in.u8();
            out.token = in.u32();
            out.peerPublic = readEndpoint(in);
            out.peerLocal = readEndpoint(in);
            // The peer's public endpoint is required, and with its address set endpointValid
            // demands a port as well. The local one may be all zero.
            if (out.role > 1 || out.peerPublic.address == 0 || !endpointValid(out.peerPublic) ||
                !endpointValid(out.peerLocal))
                return PacketError::Field;
            return PacketError::None;
        case LobbyKind::Refused:
            out.reason = in.u8();
            if (out.reason < 1 || out.reason > LAST_LOBBY_REFUSAL) return PacketError::Field;
            if (!in.text(out.gameVersion) || !in.text(out.dataChecksum)) return PacketError::Field;
            return PacketError::None;
        case LobbyKind::Watching:
            return PacketError::None;
        case LobbyKind::Punch:
            out.token = in.u32();
            out.count = in.u8();
            // For a Punch, count holds flag bits instead of a number; a value above both flags
            // together is refused.
            return out.count > (PUNCH_ANSWER | PUNCH_FROM_GUEST) ? PacketError::Field : PacketError::None;
    }
    return PacketError::Kind;
}

std::vector<std::uint8_t> writeLobbyPacket(const LobbyPacket& packet) {
    ByteWriter out;
    out.u8(PACKET_MAGIC);
    out.u8(LOBBY_PROTOCOL_VERSION);
    out.u8(static_cast<std::uint8_t>(packet.kind));
    out.u8(0);
    const bool sessionKind = packet.kind == LobbyKind::Paired || packet.kind == LobbyKind::Punch;
    // Zeroes a session left in the packet for kinds that may not have one, as the reader would
    // refuse it. For Paired and Punch the caller must have set a nonzero one.
    out.u32(sessionKind ? packet.session : 0);
    switch (packet.kind) {
        case LobbyKind::Join:
        case LobbyKind::Watch:
            writeCode(out, packet.code);
            [[fallthrough]];
        case LobbyKind::Create:
        case LobbyKind::Quick:
            out.text(packet.gameVersion);
            out.text(packet.dataChecksum);
            if (packet.kind != LobbyKind::Watch) writeEndpoint(out, packet.local);
            break;
        case LobbyKind::Relay:
        case LobbyKind::Spectate:
            // A longer payload is cut to the limit, and an empty one makes a packet the reader
            // refuses, so callers keep within 1 to MAX_LOBBY_PAYLOAD bytes.
            out.raw(packet.payload.data(), std::min(packet.payload.size(), MAX_LOBBY_PAYLOAD));
            break;
        case LobbyKind::Path:
            out.u8(static_cast<std::uint8_t>(packet.path));
            break;
        case LobbyKind::Leave:
        case LobbyKind::Closed:
            out.u8(packet.reason);
            break;
        case LobbyKind::Viewers:
            out.u8(packet.count);
            break;
        case LobbyKind::Room:
            writeCode(out, packet.code);
            out.u16(packet.seconds);
            break;
        case LobbyKind::Paired:
            out.u8(packet.role);
            out.u32(packet.token);
            writeEndpoint(out, packet.peerPublic);
            writeEndpoint(out, packet.peerLocal);
            break;
        case LobbyKind::Refused:
            out.u8(packet.reason);
            out.text(packet.gameVersion);
            out.text(packet.dataChecksum);
            break;
        case LobbyKind::Watching:
            break;
        case LobbyKind::Punch:
            out.u32(packet.token);
            out.u8(packet.count);
            break;
    }
    // The bytes are a member of the local writer, which a plain return would copy; the move hands
    // the buffer over.
    return std::move(out.bytes);
}

const char* lobbyRefusalText(LobbyRefusal reason) {
    switch (reason) {
        case LobbyRefusal::None:
            return "not refused";
        case LobbyRefusal::WrongCode:
            return "no room has that code";
        case LobbyRefusal::RoomFull:
            return "the room is full";
        case LobbyRefusal::Version:
            return "the room's game is another version";
        case LobbyRefusal::Data:
            return "the room's game has other data";
        case LobbyRefusal::TooManyTries:
            return "too many room codes tried from this address; wait a minute";
        case LobbyRefusal::LobbyFull:
            return "the lobby is full";
        case LobbyRefusal::TooManyClients:
            return "too many connections from this address";
        case LobbyRefusal::Busy:
            return "this connection already asked for a room";
        case LobbyRefusal::BadRequest:
            return "the lobby could not read the request";
        case LobbyRefusal::TooLong:
            return "the match has run too long to watch from its start";
    }
    // Reached only by a value outside the enum. With no default in the switch, compilers can warn
    // when a new refusal lacks its text.
    return "refused";
}
