// The byte writer and reader of the wire formats (the game's packets and the lobby's):
// little-endian integers and zero-padded texts. The reader trusts its caller to have checked the
// size, so a layout's reader checks the length first and then reads its fields in order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Longest text a handshake field carries (the field is one byte longer, so the text always ends
// with a zero).
constexpr std::size_t HANDSHAKE_TEXT_MAX = 23;
constexpr std::size_t HANDSHAKE_TEXT_FIELD = HANDSHAKE_TEXT_MAX + 1;

class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    // A text cut to HANDSHAKE_TEXT_MAX and padded with zeros to the field.
    void text(const std::string& s) {
        const std::size_t n = std::min(s.size(), HANDSHAKE_TEXT_MAX);
        bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
        bytes.insert(bytes.end(), HANDSHAKE_TEXT_FIELD - n, 0);
    }
    void raw(const std::uint8_t* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); }
    std::vector<std::uint8_t> bytes;
};

// Reads fields in order; the caller has checked the size, so every read is inside.
class ByteReader {
public:
    explicit ByteReader(const std::uint8_t* data) : p_(data) {}
    std::uint8_t u8() { return *p_++; }
    std::uint16_t u16() {
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32() {
        const std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    // A zero-padded text of printable ASCII; false when it has no zero or other bytes.
    bool text(std::string& out) {
        const std::uint8_t* field = p_;
        p_ += HANDSHAKE_TEXT_FIELD;
        const std::uint8_t* end = std::find(field, field + HANDSHAKE_TEXT_FIELD, 0);
        if (end == field + HANDSHAKE_TEXT_FIELD) return false;
        for (const std::uint8_t* c = field; c < end; ++c)
            if (*c < 0x20 || *c > 0x7E) return false;
        for (const std::uint8_t* c = end; c < field + HANDSHAKE_TEXT_FIELD; ++c)
            if (*c != 0) return false;
        out.assign(field, end);
        return true;
    }
    // Where the next field begins (for a payload that runs to the end).
    [[nodiscard]] const std::uint8_t* here() const { return p_; }

private:
    const std::uint8_t* p_;
};
