// The index of a settings section: from key to the key's place in the section's entries, so that
// a lookup does not walk them and a file of many keys loads in time linear in its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A section's entries: key and value, in the order the keys were first added.
using SettingsEntries = std::vector<std::pair<std::string, std::string>>;

// Open addressing over the places of the entries; the keys themselves stay in the entries. The
// hash is keyed afresh in every process, so that no file can be made of keys that all collide.
class SettingsKeyIndex {
public:
    // The place of the key in entries, or NOT_FOUND.
    [[nodiscard]] std::size_t find(const std::string& key, const SettingsEntries& entries) const;
    // Notes that entries[place] holds the key, which the index does not have yet.
    void add(const std::string& key, std::size_t place);

    static constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t place = NOT_FOUND;  // NOT_FOUND: the slot is free
    };
    // Doubles the slots (from 16) and places every key again.
    void grow();

    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    std::size_t used_ = 0;
};
