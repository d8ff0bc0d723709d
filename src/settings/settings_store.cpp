// Settings store: lookup, typed conversions and in-place updates.
#include "settings/settings_store.h"

#include <climits>
#include <cstdint>

// Keeps every setting as text and converts it on each read, so an unreadable value stays stored
// while the caller gets its fallback. Reads go through one private lookup, first the section in
// the map, then the key through the section's index. Writes all end in setString, which keeps the
// entries and their index in step.
SettingsStore gSettings;

namespace {

// The C locale's white space.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::size_t skipSpace(const std::string& text, std::size_t i) {
    while (i < text.size() && isSpace(text[i])) ++i;
    return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads decimal digits from i; false when there are none or the magnitude passes limit.
bool readDigits(const std::string& text, std::size_t i, std::uint64_t limit, std::uint64_t& out) {
    // Rejects an empty value or a sign with no digit after it; out is written only on success.
    if (i >= text.size() || !isDigit(text[i])) return false;
    std::uint64_t value = 0;
    bool tooLarge = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Accumulation stops once the limit is passed, so a very long run of digits cannot wrap
        // the 64-bit value back into range.
        if (!tooLarge) {
            value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
            if (value > limit) tooLarge = true;
        }
    }
    if (tooLarge) return false;
    out = value;
    // Text after the digits is ignored: "12abc" reads as 12.
    return true;
}

}  // namespace

const std::string* SettingsStore::find(const std::string& section, const std::string& key) const {
    auto it = sections_.find(section);
    if (it == sections_.end()) return nullptr;
    const std::size_t place = it->second.index.find(key, it->second.entries);
    if (place == SettingsKeyIndex::NOT_FOUND) return nullptr;
    // Points into the entries vector, so it holds only until a later write or clear changes the
    // section.
    return &it->second.entries[place].second;
}

bool SettingsStore::hasKey(const std::string& section, const std::string& key) const {
    return find(section, key) != nullptr;
}

bool SettingsStore::getBool(const std::string& section, const std::string& key, bool fallback) const {
    const std::string* value = find(section, key);
    if (!value) return fallback;
    std::uint64_t number = 0;
    // Any number that is neither 0 nor 1 is as unreadable as no number at all.
    if (!readDigits(*value, skipSpace(*value, 0), 1, number)) return fallback;
    return number == 1;
}

int SettingsStore::getInt(const std::string& section, const std::string& key, int fallback) const {
    const std::string* value = find(section, key);
    if (!value) return fallback;
    std::size_t i = skipSpace(*value, 0);
    bool negative = false;
    if (i < value->size() && (value->at(i) == '+' || value->at(i) == '-')) {
        negative = value->at(i) == '-';
        ++i;
    }
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" gives the
    // fallback.
    const std::uint64_t limit = negative ? std::uint64_t(INT_MAX) + 1 : std::uint64_t(INT_MAX);
    std::uint64_t number = 0;
    if (!readDigits(*value, i, limit, number)) return fallback;
    // Negated in 64 bits because 2147483648 itself does not fit in an int before the sign is
    // applied.
    if (negative) return static_cast<int>(-static_cast<std::int64_t>(number));
    return static_cast<int>(number);
}

std::string SettingsStore::getString(const std::string& section, const std::string& key,
                                     const std::string& fallback) const {
    const std::string* value = find(section, key);
    if (!value) return fallback;
    // A value of white space alone leaves begin at its size, and substr then returns an empty
    // string. "  two words" gives "two".
    std::size_t begin = skipSpace(*value, 0);
    std::size_t end = begin;
    while (end < value->size() && !isSpace(value->at(end))) ++end;
    return value->substr(begin, end - begin);
}

std::string SettingsStore::getText(const std::string& section, const std::string& key,
                                   const std::string& fallback) const {
    const std::string* value = find(section, key);
    if (!value) return fallback;
    // Trims both ends but keeps inner spaces: "  two words " gives "two words". The begin bound
    // stops the backward walk on a blank value.
    const std::size_t begin = skipSpace(*value, 0);
    std::size_t end = value->size();
    while (end > begin && isSpace(value->at(end - 1))) --end;
    return value->substr(begin, end - begin);
}

void SettingsStore::setBool(const std::string& section, const std::string& key, bool value) {
    // Stored as the digits getBool accepts.
    setString(section, key, value ? "1" : "0");
}

void SettingsStore::setInt(const std::string& section, const std::string& key, int value) {
    setString(section, key, std::to_string(value));
}

void SettingsStore::setString(const std::string& section, const std::string& key, const std::string& value) {
    // Creates the section when it is missing.
    SettingsSection& target = sections_[section];
    const std::size_t place = target.index.find(key, target.entries);
    if (place != SettingsKeyIndex::NOT_FOUND) {
        // Replacing the value leaves the key's place unchanged, so the index needs no update.
        target.entries[place].second = value;
        return;
    }
    // The entry is appended first, so its place is the new size minus one. Entries are not removed
    // singly, which keeps the places in the index valid.
    target.entries.emplace_back(key, value);
    target.index.add(key, target.entries.size() - 1);
}

// Each section's entries and index go together, so no index is left pointing at removed entries.
void SettingsStore::clearSettings() { sections_.clear(); }
