// The settings section index: keyed SipHash-1-3 and linear probing over a flat table.
#include "settings/settings_key_index.h"

#include <array>
#include <random>

namespace {

// Turns a key string into a 64-bit hash and uses it to find that key's position in a section's
// entries. The table stores only hashes and places, so a lookup hashes the key, walks the slots
// from its home position and confirms a hash match against the entry's text. Adding goes through
// the same hash and walk, after growing the table when it would pass half full. Every hash in the
// process uses one random key, which has to stay fixed because the slots keep their hashes.
std::uint64_t rotate(std::uint64_t v, int bits) { return (v << bits) | (v >> (64 - bits)); }

// Mixes the four state words in place. The order matters, since each step reads words the earlier
// ones changed.
inline void sipRound(std::uint64_t (&v)[4]) {
    v[0] += v[1];
    v[1] = rotate(v[1], 13) ^ v[0];
    v[0] = rotate(v[0], 32);
    v[2] += v[3];
    v[3] = rotate(v[3], 16) ^ v[2];
    v[0] += v[3];
    v[3] = rotate(v[3], 21) ^ v[0];
    v[2] += v[1];
    v[1] = rotate(v[1], 17) ^ v[2];
    v[2] = rotate(v[2], 32);
}

// SipHash-1-3 of the bytes under the key (the variant made for hash tables).
std::uint64_t sipHash(const std::array<std::uint64_t, 2>& key, const std::string& bytes) {
    std::uint64_t v[4] = {key[0] ^ 0x736f6d6570736575ULL, key[1] ^ 0x646f72616e646f6dULL,
                          key[0] ^ 0x6c7967656e657261ULL, key[1] ^ 0x7465646279746573ULL};
    const std::size_t size = bytes.size();
    // The top byte holds the length modulo 256, so inputs that differ only in trailing zero bytes
    // still give different final words.
    std::uint64_t last = static_cast<std::uint64_t>(size) << 56;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        for (int b = 0; b < 8; ++b)
            word |= std::uint64_t{static_cast<unsigned char>(bytes[i + b])} << (8 * b);
        v[3] ^= word;
        sipRound(v);
        v[0] ^= word;
    }
    // Packs the 0 to 7 leftover bytes: for 11 bytes, one full word is consumed above and bytes 8
    // to 10 land in the low three bytes here.
    for (int b = 0; i + b < size; ++b)
        last |= std::uint64_t{static_cast<unsigned char>(bytes[i + b])} << (8 * b);
    v[3] ^= last;
    sipRound(v);
    v[0] ^= last;
    v[2] ^= 0xff;
    for (int r = 0; r < 3; ++r) sipRound(v);
    return v[0] ^ v[1] ^ v[2] ^ v[3];
}

// The process's hash key. It only decides where a key sits in the table: nothing the game
// shows, writes or draws depends on it.
const std::array<std::uint64_t, 2>& hashKey() {
    // Initialised once, on first use; a key that changed later would make every stored hash
    // unfindable.
    static const std::array<std::uint64_t, 2> key = [] {
        std::random_device source;
        const auto word = [&source] { return (std::uint64_t{source()} << 32) | source(); };
        return std::array<std::uint64_t, 2>{word(), word()};
    }();
    return key;
}

}  // namespace

std::size_t SettingsKeyIndex::find(const std::string& key, const SettingsEntries& entries) const {
    if (slots_.empty()) return NOT_FOUND;
    const std::uint64_t hash = sipHash(hashKey(), key);
    const std::size_t mask = slots_.size() - 1;
    // Ends at the key or at a free slot; as add keeps at least half the slots free, a missing key
    // cannot loop forever.
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.place == NOT_FOUND) return NOT_FOUND;
        // The cheap hash comparison comes first, but only the text comparison proves a match.
        if (slot.hash == hash && entries[slot.place].first == key) return slot.place;
    }
}

void SettingsKeyIndex::add(const std::string& key, std::size_t place) {
    // With 16 slots, the ninth key gives 18 > 16 and doubles the table; an empty table grows here
    // before its mask is computed.
    if ((used_ + 1) * 2 > slots_.size()) grow();
    const std::uint64_t hash = sipHash(hashKey(), key);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>(hash) & mask;
    while (slots_[at].place != NOT_FOUND) at = (at + 1) & mask;
    slots_[at] = Slot{hash, place};
    ++used_;
}

void SettingsKeyIndex::grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.place == NOT_FOUND) continue;
        // The stored hash is reused, so growing needs no access to the entries.
        std::size_t at = static_cast<std::size_t>(slot.hash) & mask;
        while (slots_[at].place != NOT_FOUND) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}
