// The lobby's rules. Every packet is read by readLobbyPacket first; anything it refuses costs the
// sender a code try, so a flood of junk runs out as fast as guessing does.
#include "lobby_rooms.h"

#include <arpa/inet.h>
#include <algorithm>

namespace {

// Takes the address in network byte order, as in_addr holds it.
std::string addressText(std::uint32_t address) {
    char text[INET_ADDRSTRLEN] = "?";
    in_addr a{};
    a.s_addr = address;
    inet_ntop(AF_INET, &a, text, sizeof text);
    return text;
}

}  // namespace

// What the lobby remembers of one IP address, shared by its clients. It outlives the last of them
// until the tries are full again; otherwise a reconnect would bring fresh tries.
struct LobbyRooms::Address {
    int clients = 0;
    // Fractional, so that refills of less than a whole try add up between calls.
    double tries = 0;  // code tries left (refilled over time)
    std::int64_t refilledAt = 0;
};

// One connection. role and room change together: without a role the room is 0. The room is held by
// id and looked up on use, so a closed room is simply not found. from is where the lobby sees the
// client, local what the client says of itself; pair() hands both to the other player.
struct LobbyRooms::Client {
    enum class Role { None, Host, Guest, Spectator };
    LobbyEndpoint from;
    LobbyEndpoint local;
    Role role = Role::None;
    std::uint64_t room = 0;
};

// A room lives from its host's request until closeRoom(). It can outlive its code, and a match
// goes on without one. streamBytes is the sum of the sizes in stream and must change along with
// it; streamCut, once set, stays set.
struct LobbyRooms::Room {
    std::uint64_t id = 0;
    std::string code;  // empty once retired
    std::int64_t created = 0;
    bool quick = false;
    ClientId host = 0;
    // 0 until a guest is paired; closeRoom() relies on that to skip the missing member.
    ClientId guest = 0;
    bool paired = false;
    std::string gameVersion;
    std::string dataChecksum;
    std::uint32_t session = 0;
    std::uint32_t token = 0;
    bool relayed = false;
    std::vector<ClientId> spectators;
    std::vector<std::vector<std::uint8_t>> stream;  // the host's stream for late spectators
    std::size_t streamBytes = 0;
    bool streamCut = false;  // the stream outgrew what is kept: late spectators are refused
    double budget = 0;       // bytes the room may still send through
    std::int64_t budgetAt = 0;
};

LobbyRooms::LobbyRooms(const LobbyLimits& limits, LobbyOutput& output,
                       std::function<void(std::uint8_t*, std::size_t)> randomBytes,
                       std::function<void(const std::string&)> log)
    : limits_(limits), output_(output), random_(std::move(randomBytes)), log_(std::move(log)) {}

LobbyRooms::~LobbyRooms() = default;

void LobbyRooms::note(const std::string& line) const {
    // The log function may be empty.
    if (log_) log_(line);
}

// A random word that is never 0: a draw of four zero bytes is thrown away and repeated. The first
// byte is the lowest, so 1, 0, 0, 0 gives 1 on any machine.
std::uint32_t LobbyRooms::randomWord() {
    std::uint8_t b[4];
    std::uint32_t word = 0;
    while (word == 0) {
        random_(b, sizeof b);
        word = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    return word;
}

std::string LobbyRooms::newCode() {
    // Each letter from a byte below 248 (8 x 31), so every letter is equally likely.
    constexpr unsigned LIMIT = 256 - 256 % ROOM_CODE_LETTERS;
    // Starts over while the code belongs to a live room. Retired codes are gone from codes_ and
    // may come up again.
    for (;;) {
        std::string code;
        while (code.size() < ROOM_CODE_LENGTH) {
            std::uint8_t bytes[16];
            random_(bytes, sizeof bytes);
            // Byte 247 still gives the last letter, as 247 % 31 is 30. Byte 248 is skipped, since
            // it would give the first letter an extra chance. Bytes left over once the code is
            // full are dropped.
            for (std::uint8_t b : bytes)
                if (b < LIMIT && code.size() < ROOM_CODE_LENGTH)
                    code.push_back(ROOM_CODE_ALPHABET[b % ROOM_CODE_LETTERS]);
        }
        if (codes_.count(code) == 0) return code;
    }
}

// Registers a new connection and counts it for its address. With a limit of 4 the fifth is
// refused, yet its entry and count remain until disconnected() is called for it, so the caller has
// to report refused clients as well.
bool LobbyRooms::connected(ClientId id, const LobbyEndpoint& from, std::int64_t nowMs) {
    auto& slot = addresses_[from.address];
    if (!slot) {
        slot = std::make_unique<Address>();
        slot->tries = limits_.codeTriesPerMinute;
        slot->refilledAt = nowMs;
    }
    auto client = std::make_unique<Client>();
    client->from = from;
    clients_[id] = std::move(client);
    ++slot->clients;
    if (slot->clients > limits_.clientsPerAddress) {
        refuse(id, LobbyRefusal::TooManyClients);
        output_.disconnect(id);
        return false;
    }
    return true;
}

// Undoes connected() and takes the client out of its room. A spectator just leaves the list, while
// a host or guest closes the room for everyone in it. A second call for the same id does nothing,
// which matters because a spectator's Leave calls this before the connection itself is ended.
void LobbyRooms::disconnected(ClientId id, std::int64_t nowMs) {
    auto it = clients_.find(id);
    if (it == clients_.end()) return;
    Client& client = *it->second;
    if (client.role == Client::Role::Spectator) {
        auto room = rooms_.find(client.room);
        if (room != rooms_.end()) {
            auto& s = room->second->spectators;
            s.erase(std::remove(s.begin(), s.end(), id), s.end());
            sendViewers(*room->second);
        }
    } else if (client.role != Client::Role::None) {
        closeRoom(client.room, id, LobbyClosed::PeerLeft);
    }
    auto address = addresses_.find(client.from.address);
    if (address != addresses_.end()) {
        --address->second->clients;
        // Refilled first, so the test below sees the tries as they stand now.
        refill(*address->second, nowMs);
        if (address->second->clients <= 0 && address->second->tries >= limits_.codeTriesPerMinute)
            addresses_.erase(address);  // nothing to remember of it (tick() forgets the rest later)
    }
    // Comes last, because client refers into this entry.
    clients_.erase(it);
}

void LobbyRooms::sendTo(ClientId client, const LobbyPacket& packet, bool reliable) {
    output_.send(client, writeLobbyPacket(packet), reliable);
}

// Answers a request with the reason and leaves the connection open, so the client may ask again.
// The room is passed when version or data differ, to tell the asker what that room plays with.
void LobbyRooms::refuse(ClientId client, LobbyRefusal reason, const Room* room) {
    LobbyPacket p;
    p.kind = LobbyKind::Refused;
    p.reason = static_cast<std::uint8_t>(reason);
    if (room != nullptr) {
        p.gameVersion = room->gameVersion;
        p.dataChecksum = room->dataChecksum;
    }
    ++counts_.refusals;
    sendTo(client, p);
}

// Adds the tries earned since the last call, up to the limit. At 30 per minute that is 0.0005 per
// millisecond, so 2000 ms bring back one try.
void LobbyRooms::refill(Address& a, std::int64_t nowMs) const {
    const double perMs = limits_.codeTriesPerMinute / 60000.0;
    a.tries = std::min<double>(limits_.codeTriesPerMinute, a.tries + (nowMs - a.refilledAt) * perMs);
    a.refilledAt = nowMs;
}

// Takes one try from the address, not from the connection, so opening more connections gains none.
// The entry is there for any connected client: connected() makes it, and it isn't erased while it
// counts a client.
bool LobbyRooms::takeCodeTry(Client& client, std::int64_t nowMs) {
    Address& a = *addresses_[client.from.address];
    refill(a, nowMs);
    if (a.tries < 1) return false;
    a.tries -= 1;
    return true;
}

// Null for an unknown or retired code. A paired room is still found, which lets spectators in
// during the match.
LobbyRooms::Room* LobbyRooms::roomByCode(const std::string& code) {
    auto it = codes_.find(code);
    if (it == codes_.end()) return nullptr;
    auto room = rooms_.find(it->second);
    return room == rooms_.end() ? nullptr : room->second.get();
}

// Entry point for a client's packets. Those of an id that is no longer registered are dropped,
// such as what a spectator sends after its Leave.
void LobbyRooms::received(ClientId id, const std::uint8_t* data, std::size_t size, bool reliable,
                          std::int64_t nowMs) {
    auto it = clients_.find(id);
    if (it == clients_.end()) return;
    Client& client = *it->second;
    LobbyPacket packet;
    if (readLobbyPacket(data, size, packet) != PacketError::None) {
        ++counts_.badPackets;
        if (!takeCodeTry(client, nowMs)) return;  // a flood of junk is answered no more
        // Junk sent unreliably costs a try too but gets no answer.
        if (reliable) refuse(id, LobbyRefusal::BadRequest);
        return;
    }
    switch (packet.kind) {
        case LobbyKind::Create:
        case LobbyKind::Join:
        case LobbyKind::Quick:
        case LobbyKind::Watch:
            onRequest(id, client, packet, nowMs);
            break;
        case LobbyKind::Relay:
            onRelay(client, packet, reliable, nowMs);
            break;
        case LobbyKind::Spectate:
            onSpectate(client, packet, nowMs);
            break;
        case LobbyKind::Path: {
            auto room = rooms_.find(client.room);
            // Just the host of a paired room may report the path; from others the packet is
            // ignored. The guest is then told the same.
            if (client.role != Client::Role::Host || room == rooms_.end() || !room->second->paired) break;
            room->second->relayed = packet.path == LobbyPath::Relayed;
            sendTo(room->second->guest, packet);
            note("room " + std::to_string(room->second->id) +
                 (room->second->relayed ? ": relayed" : ": direct"));
            break;
        }
        case LobbyKind::Leave:
            if (client.role == Client::Role::Spectator) {
                // This destroys the client entry, so the reference client must not be used after
                // it.
                disconnected(id, nowMs);
                output_.disconnect(id);
            } else if (client.role != Client::Role::None) {
                auto room = rooms_.find(client.room);
                // With reason 1 the room stays open: relaying and the spectators' stream go on,
                // and just the code ends.
                if (packet.reason == 1 && room != rooms_.end()) {
                    retireCode(*room->second);  // the match is over: its code stops working
                } else {
                    closeRoom(client.room, id, LobbyClosed::PeerLeft);
                }
            }
            break;
        default:
            ++counts_.badPackets;  // a kind only the lobby sends
            break;
    }
}

// Handles the four requests that give a client its role. Each way through ends in a refusal, which
// leaves the role at None, or in the role of host, guest or spectator. A client that has a role
// must first lose it, through closeRoom(), before it can ask again.
void LobbyRooms::onRequest(ClientId id, Client& client, const LobbyPacket& packet, std::int64_t nowMs) {
    if (client.role != Client::Role::None) {
        refuse(id, LobbyRefusal::Busy);
        return;
    }
    // Kept for pair(), which passes it to the other player.
    client.local = packet.local;
    // Join and Watch are the requests that could guess a code, so they cost a try, even with the
    // right code. Create and Quick cost none.
    const bool byCode = packet.kind == LobbyKind::Join || packet.kind == LobbyKind::Watch;
    if (byCode && !takeCodeTry(client, nowMs)) {
        refuse(id, LobbyRefusal::TooManyTries);
        return;
    }
    if (packet.kind == LobbyKind::Create) {
        if (rooms_.size() >= static_cast<std::size_t>(limits_.maxRooms)) {
            refuse(id, LobbyRefusal::LobbyFull);
            return;
        }
        Room& room = makeRoom(id, packet, false, nowMs);
        note("room " + std::to_string(room.id) + " created by " + addressText(client.from.address));
        return;
    }
    if (packet.kind == LobbyKind::Quick) {
        // Players meet here when version and checksum are both equal. The line break keeps the two
        // apart: without it "1" with "23" and "12" with "3" would share a queue.
        auto& waiting = quick_[packet.gameVersion + '\n' + packet.dataChecksum];
        while (!waiting.empty() && rooms_.count(waiting.front()) == 0) waiting.pop_front();
        // The room that has waited longest is taken first; ids of rooms closed meanwhile were
        // dropped just above.
        if (!waiting.empty()) {
            Room& room = *rooms_[waiting.front()];
            waiting.pop_front();
            LobbyPacket code;
            code.kind = LobbyKind::Room;
            code.code = room.code;
            // The time the room's code has left: with 600 s allowed and a room 45 s old, 555. The
            // lower bound of 0 keeps an overdue room from wrapping in the 16-bit field.
            code.seconds = static_cast<std::uint16_t>(
                std::max<std::int64_t>(0, limits_.roomSeconds - (nowMs - room.created) / 1000));
            // The code can be retired while the room still waits; then there is none to tell.
            if (!room.code.empty()) sendTo(id, code);
            pair(room, id, packet);
            return;
        }
        if (rooms_.size() >= static_cast<std::size_t>(limits_.maxRooms)) {
            refuse(id, LobbyRefusal::LobbyFull);
            return;
        }
        Room& room = makeRoom(id, packet, true, nowMs);
        // The reference is still good, as makeRoom() doesn't touch quick_.
        waiting.push_back(room.id);
        return;
    }
    Room* room = roomByCode(packet.code);
    if (room == nullptr) {
        refuse(id, LobbyRefusal::WrongCode);
        return;
    }
    // Spectators must match too, since these checks stand before Join and Watch part ways.
    if (packet.gameVersion != room->gameVersion) {
        refuse(id, LobbyRefusal::Version, room);
        return;
    }
    if (packet.dataChecksum != room->dataChecksum) {
        refuse(id, LobbyRefusal::Data, room);
        return;
    }
    if (packet.kind == LobbyKind::Join) {
        // Only joining needs a free place; watching works before and after the pairing.
        if (room->paired) {
            refuse(id, LobbyRefusal::RoomFull);
            return;
        }
        pair(*room, id, packet);
        return;
    }
    // Watch
    if (room->spectators.size() >= static_cast<std::size_t>(MAX_SPECTATORS)) {
        refuse(id, LobbyRefusal::RoomFull);
        return;
    }
    // The start of the stream is no longer kept, so a newcomer couldn't follow it.
    if (room->streamCut) {
        refuse(id, LobbyRefusal::TooLong);
        return;
    }
    client.role = Client::Role::Spectator;
    client.room = room->id;
    room->spectators.push_back(id);
    LobbyPacket watching;
    watching.kind = LobbyKind::Watching;
    sendTo(id, watching);
    LobbyPacket piece;
    piece.kind = LobbyKind::Spectate;
    // Replays the stream from its first piece, in order, after the Watching answer. Later pieces
    // reach the client through the room's list, so it gets the whole stream without a gap at the
    // join.
    for (const auto& bytes : room->stream) {
        piece.payload = bytes;
        sendTo(id, piece);
        counts_.spectatedBytes += bytes.size();
    }
    sendViewers(*room);
}

// Opens a room with this client as its host and sends it the code. The caller must have checked
// the room limit and that the client has no role yet.
LobbyRooms::Room& LobbyRooms::makeRoom(ClientId host, const LobbyPacket& request, bool quick,
                                       std::int64_t nowMs) {
    auto room = std::make_unique<Room>();
    room->id = nextRoom_++;
    room->code = newCode();
    room->created = nowMs;
    room->quick = quick;
    room->host = host;
    room->gameVersion = request.gameVersion;
    room->dataChecksum = request.dataChecksum;
    // Starts with a full second's worth, so the first packets aren't held up.
    room->budget = limits_.relayBytesPerSecond;
    room->budgetAt = nowMs;
    Client& client = *clients_[host];
    client.role = Client::Role::Host;
    client.room = room->id;
    codes_[room->code] = room->id;
    ++counts_.roomsCreated;
    LobbyPacket made;
    made.kind = LobbyKind::Room;
    made.code = room->code;
    made.seconds = static_cast<std::uint16_t>(limits_.roomSeconds);
    sendTo(host, made);
    // Taken before the move: the pointer changes hands, but the Room stays where it is, so the
    // reference remains valid.
    Room& result = *room;
    rooms_[room->id] = std::move(room);
    return result;
}

// Joins the guest to the room and sends both players the same session and token, each with the
// other's endpoints. Role 0 goes to the host and 1 to the guest. Callers make sure the room isn't
// paired yet.
void LobbyRooms::pair(Room& room, ClientId guestId, const LobbyPacket&) {
    room.guest = guestId;
    room.paired = true;
    room.session = randomWord();
    room.token = randomWord();
    // The host is still registered, because its leaving would have closed the room.
    Client& host = *clients_[room.host];
    Client& guest = *clients_[guestId];
    guest.role = Client::Role::Guest;
    guest.room = room.id;
    ++counts_.pairs;
    LobbyPacket p;
    p.kind = LobbyKind::Paired;
    p.session = room.session;
    p.token = room.token;
    p.role = 0;
    p.peerPublic = guest.from;
    p.peerLocal = guest.local;
    sendTo(room.host, p);
    // The same packet is reused: session and token stay, while role and endpoints are replaced.
    p.role = 1;
    p.peerPublic = host.from;
    p.peerLocal = host.local;
    sendTo(guestId, p);
    note("room " + std::to_string(room.id) + " paired: " + addressText(host.from.address) + " and " +
         addressText(guest.from.address));
}

// Ends the code but not the room; whoever tries it afterwards gets WrongCode. Repeated calls do
// nothing, and tick() relies on that for matches that run long.
void LobbyRooms::retireCode(Room& room) {
    if (room.code.empty()) return;
    codes_.erase(room.code);
    room.code.clear();
}

// Frees the members and spectators for new requests, tells them why, and erases the room. The one
// leaving loses its role too but is sent nothing from here.
void LobbyRooms::closeRoom(std::uint64_t roomId, ClientId leaving, LobbyClosed why) {
    auto it = rooms_.find(roomId);
    if (it == rooms_.end()) return;
    Room& room = *it->second;
    retireCode(room);
    // A quick room stands in a queue until it is paired, so just then is there an entry to remove.
    // The empty queue goes as well, or the map would keep a key for each version and checksum
    // seen.
    if (room.quick && !room.paired) {
        auto& waiting = quick_[room.gameVersion + '\n' + room.dataChecksum];
        waiting.erase(std::remove(waiting.begin(), waiting.end(), roomId), waiting.end());
        if (waiting.empty()) quick_.erase(room.gameVersion + '\n' + room.dataChecksum);
    }
    LobbyPacket closed;
    closed.kind = LobbyKind::Closed;
    closed.reason = static_cast<std::uint8_t>(why);
    for (ClientId member : {room.host, room.guest}) {
        auto client = clients_.find(member);
        if (member == 0 || client == clients_.end()) continue;
        client->second->role = Client::Role::None;
        client->second->room = 0;
        if (member != leaving) sendTo(member, closed);
    }
    for (ClientId spectator : room.spectators) {
        auto client = clients_.find(spectator);
        if (client == clients_.end()) continue;
        client->second->role = Client::Role::None;
        client->second->room = 0;
        sendTo(spectator, closed);
    }
    note("room " + std::to_string(room.id) + " closed");
    // Comes last, because room refers into this entry.
    rooms_.erase(it);
}

// The byte budget of a room, shared by both players' relayed packets and the spectators' stream.
// It refills with time up to one second's worth: at 65536 bytes per second, 250 ms bring back
// 16384. Payload that doesn't fit is counted as dropped and takes nothing from the budget, and one
// larger than a whole second's worth can't pass at all.
bool LobbyRooms::spend(Room& room, std::size_t bytes, std::int64_t nowMs) {
    const double rate = limits_.relayBytesPerSecond;
    room.budget = std::min(rate, room.budget + (nowMs - room.budgetAt) * rate / 1000.0);  // a second's burst
    room.budgetAt = nowMs;
    if (room.budget < static_cast<double>(bytes)) {
        counts_.relayDroppedBytes += bytes;
        return false;
    }
    room.budget -= static_cast<double>(bytes);
    return true;
}

// Passes a player's packet to the other one, with the reliability it came with. Without a paired
// room or enough budget it is dropped, and the sender isn't told.
void LobbyRooms::onRelay(Client& client, LobbyPacket& packet, bool reliable, std::int64_t nowMs) {
    if (client.role != Client::Role::Host && client.role != Client::Role::Guest) return;
    auto it = rooms_.find(client.room);
    if (it == rooms_.end() || !it->second->paired) return;
    Room& room = *it->second;
    if (!spend(room, packet.payload.size(), nowMs)) return;
    counts_.relayedBytes += packet.payload.size();
    sendTo(client.role == Client::Role::Host ? room.guest : room.host, packet, reliable);
}

// Passes a piece of the host's stream to the spectators and keeps it for late ones. It works
// before the pairing too. The budget is charged once per piece, however many are watching.
void LobbyRooms::onSpectate(Client& client, LobbyPacket& packet, std::int64_t nowMs) {
    if (client.role != Client::Role::Host) return;
    auto it = rooms_.find(client.room);
    if (it == rooms_.end()) return;
    Room& room = *it->second;
    if (!spend(room, packet.payload.size(), nowMs)) return;
    // Sending comes before the keeping below, which moves the payload out of the packet.
    for (ClientId spectator : room.spectators) {
        sendTo(spectator, packet);
        counts_.spectatedBytes += packet.payload.size();
    }
    // Kept while it is whole: a stream with a gap is of no use to a spectator who joins later.
    if (room.streamCut ||
        room.streamBytes + packet.payload.size() > static_cast<std::size_t>(limits_.spectatorLogBytes)) {
        // With a limit of 1000 bytes and 900 kept, a piece of 200 ends the keeping and frees what
        // was held. Present spectators still get each later piece.
        room.streamCut = true;
        room.stream.clear();
        room.stream.shrink_to_fit();
        room.streamBytes = 0;
        return;
    }
    room.streamBytes += packet.payload.size();
    room.stream.push_back(std::move(packet.payload));
}

// Tells the host how many are watching now, as a total and not as a change.
void LobbyRooms::sendViewers(const Room& room) {
    LobbyPacket p;
    p.kind = LobbyKind::Viewers;
    p.count = static_cast<std::uint8_t>(room.spectators.size());
    sendTo(room.host, p);
}

// Housekeeping that needs regular calls: it forgets addresses that have no clients and full tries,
// and ends codes that are too old.
void LobbyRooms::tick(std::int64_t nowMs) {
    for (auto it = addresses_.begin(); it != addresses_.end();) {
        refill(*it->second, nowMs);
        if (it->second->clients <= 0 && it->second->tries >= limits_.codeTriesPerMinute) {
            it = addresses_.erase(it);
        } else {
            ++it;
        }
    }
    const std::int64_t valid = static_cast<std::int64_t>(limits_.roomSeconds) * 1000;
    std::vector<std::uint64_t> expired;
    for (auto& [id, room] : rooms_) {
        if (nowMs - room->created < valid) continue;
        // A match outlasts its code: a paired room loses just the code, while one still waiting is
        // closed.
        if (room->paired) {
            retireCode(*room);
        } else {
            expired.push_back(id);
        }
    }
    // Closed in a second pass, as closeRoom() erases from rooms_, which would break the loop
    // above.
    for (std::uint64_t id : expired) {
        const ClientId host = rooms_[id]->host;
        LobbyPacket closed;
        closed.kind = LobbyKind::Closed;
        closed.reason = static_cast<std::uint8_t>(LobbyClosed::Expired);
        // closeRoom() is told that the host is leaving and so sends it nothing; this is the one
        // notice the host gets. Spectators hear of it from closeRoom().
        sendTo(host, closed);
        closeRoom(id, host, LobbyClosed::Expired);
    }
}

// The running totals from counts_, joined with the numbers that are counted afresh at this moment.
LobbyStats LobbyRooms::stats() const {
    LobbyStats s = counts_;
    s.clients = clients_.size();
    s.rooms = rooms_.size();
    s.waitingQuick = 0;
    for (const auto& [id, room] : rooms_)
        if (room->quick && !room->paired) ++s.waitingQuick;
    return s;
}

// An estimate of the memory in use, not an exact sum: map nodes are reckoned at two pointers each,
// and the quick match queues are left out. It walks the rooms but not their kept pieces, since
// streamBytes already has that sum.
std::size_t LobbyRooms::heldBytes() const {
    std::size_t bytes = 0;
    bytes += clients_.size() * (sizeof(Client) + sizeof(ClientId) + 2 * sizeof(void*));
    bytes += addresses_.size() * (sizeof(Address) + sizeof(std::uint32_t) + 2 * sizeof(void*));
    for (const auto& [id, room] : rooms_)
        bytes += sizeof(Room) + room->streamBytes + room->stream.size() * sizeof(std::vector<std::uint8_t>) +
                 room->spectators.capacity() * sizeof(ClientId) + 2 * (ROOM_CODE_LENGTH + 32);
    return bytes;
}
