// Stored zip archives: local headers, the members' bytes, the central directory and its end.
#include "support/zip_bytes.h"

#include <cstdint>

namespace {

// Builds the archive in one pass: each member's local header and bytes go to the output while its
// directory entry collects in a second string, which is appended at the end and followed by the
// end record.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // The subtraction gives all ones when the low bit is set and 0 otherwise, so the
        // polynomial is applied only for a 1 bit.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

// Low half first: 0x04034b50 comes out as 50 4B 03 04.
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

}  // namespace

std::string makeZip(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string out;
    std::string directory;
    for (const auto& [name, bytes] : members) {
        // Taken before the header is written, since the directory must point at its first byte.
        // After a member with a 1-byte name and 3 bytes of data, the next offset is 30 + 1 + 3 =
        // 34.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = crc32(bytes);
        const auto size = static_cast<std::uint32_t>(bytes.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        put32(out, 0x04034b50);
        for (std::uint32_t v : {20u, 0u, 0u, 0u, 0x21u}) put16(out, v);  // version, flags, stored, time, date
        put32(out, crc);
        put32(out, size);
        put32(out, size);
        put16(out, nameSize);
        put16(out, 0);
        out += name + bytes;

        put32(directory, 0x02014b50);
        // One value more than in the local header: the version that made the archive comes first.
        for (std::uint32_t v : {20u, 20u, 0u, 0u, 0u, 0x21u}) put16(directory, v);
        put32(directory, crc);
        put32(directory, size);
        put32(directory, size);
        for (std::uint32_t v : {nameSize, 0u, 0u, 0u, 0u}) put16(directory, v);
        put32(directory, 0);  // external attributes
        put32(directory, offset);
        directory += name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    put32(out, 0x06054b50);
    for (std::uint32_t v : {0u, 0u}) put16(out, v);
    // Entries on this disk, then entries in total.
    put16(out, static_cast<std::uint32_t>(members.size()));
    put16(out, static_cast<std::uint32_t>(members.size()));
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}
