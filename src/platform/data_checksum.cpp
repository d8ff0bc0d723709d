// CRC-32 of the data archive, table-driven: a few milliseconds for the whole archive.
#include "platform/data_checksum.h"

#include <array>
#include <cstdio>
#include <memory>

std::string gDataChecksum = "none";

namespace {

std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

std::uint32_t crc32Of(const unsigned char* bytes, std::size_t size, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> kTable = makeTable();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

std::string fileChecksum(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return "none";
    std::uint32_t crc = 0;
    unsigned char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) crc = crc32Of(buffer, got, crc);
    if (std::ferror(file.get())) return "none";
    char text[16];
    std::snprintf(text, sizeof text, "crc32:%08x", static_cast<unsigned>(crc));
    return text;
}
