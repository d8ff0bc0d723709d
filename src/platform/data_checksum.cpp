// CRC-32 of the data archive, eight bytes a step: a few milliseconds for the whole archive.
#include "platform/data_checksum.h"

#include <physfs.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

// Turns bytes, files and mounted archives into CRC-32 values. The archive lookup walks the
// PhysicsFS search path for a real file, which is then read in blocks, the running value passed
// from one block to the next. Failures along the way come back as the text "none".
std::string gDataChecksum = "none";

namespace {

// Eight tables: the bytes are taken eight at a time, each through its own table ("slicing by 8").
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

Tables makeTables() {
    Tables t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    // t[k][n] is the effect of byte n followed by k zero bytes, built from the table before it, so
    // t[0] must be complete first.
    for (std::uint32_t n = 0; n < 256; ++n)
        for (std::size_t k = 1; k < 8; ++k) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFFu];
    return t;
}

}  // namespace

std::uint32_t crc32Of(const unsigned char* bytes, std::size_t size, std::uint32_t crc) {
    static const Tables t = makeTables();
    // Undoes the inversion made on return, so a returned value can be passed back in to continue:
    // two calls over halves equal one call over the whole.
    crc = ~crc;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // Assembled low byte first whatever the host's byte order. The first byte uses t[7]
        // because seven more follow it in the step.
        const std::uint32_t low = crc ^ (bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                         static_cast<std::uint32_t>(bytes[i + 3]) << 24);
        crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
              t[3][bytes[i + 4]] ^ t[2][bytes[i + 5]] ^ t[1][bytes[i + 6]] ^ t[0][bytes[i + 7]];
    }
    // The last 0 to 7 bytes go singly: 20 bytes make two steps of eight and four of these.
    for (; i < size; ++i) crc = t[0][(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

std::string fileChecksum(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return "none";
    std::uint32_t crc = 0;
    unsigned char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) crc = crc32Of(buffer, got, crc);
    // fread returns 0 at the end and on an error alike; without this check a partial read would
    // yield a checksum.
    if (std::ferror(file.get())) return "none";
    char text[16];
    std::snprintf(text, sizeof text, "crc32:%08x", static_cast<unsigned>(crc));
    return text;
}

std::string mountedArchiveChecksum(const char* archiveName) {
    if (!PHYSFS_isInit()) return "none";
    char** paths = PHYSFS_getSearchPath();
    if (!paths) return "none";
    std::string checksum = "none";
    std::error_code error;
    for (char** p = paths; *p; ++p) {
        const std::filesystem::path mounted(*p);
        // A folder of the same name is passed over, and the error argument keeps a failed lookup
        // from throwing.
        if (mounted.filename() != archiveName || !std::filesystem::is_regular_file(mounted, error)) continue;
        checksum = fileChecksum(mounted.string());
        break;
    }
    PHYSFS_freeList(paths);
    return checksum;
}
