/*
 * Builds a complete zip archive in memory and writes it out at the end. The folder is walked
 * recursively and its names sorted, then each file adds a local header and its bytes to one buffer
 * and a matching entry to a second one. That second buffer, the central directory, follows the
 * last member, and the end record points back to it.
 */
#include "zip_writer.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "files.h"

namespace datagen {
namespace {

// 2026-01-01 00:00:00 in DOS time.
constexpr uint16_t DOS_TIME = 0;
// Year since 1980, month and day packed into 7, 4 and 5 bits: 46, 1 and 1 give 0x5C21.
constexpr uint16_t DOS_DATE = ((2026 - 1980) << 9) | (1 << 5) | 1;

// Table-driven CRC-32 as zip requires, low bit first; the table is filled on the first call. Empty
// data gives 0.
uint32_t crc32(const std::vector<uint8_t>& data) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Low byte first, as zip stores numbers; bits above the sixteenth are dropped.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void listFiles(const std::string& root, const std::string& rel, std::vector<std::string>& out) {
    std::string dir = rel.empty() ? root : joinPath(root, rel);
    DIR* d = opendir(dir.c_str());
    if (!d) throw std::runtime_error("cannot read folder " + dir);
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        std::string childRel = rel.empty() ? name : rel + "/" + name;
        struct stat st;
        // stat follows links, so a linked file is packed as its target; an entry that cannot be
        // examined is skipped.
        if (stat(joinPath(root, childRel).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            listFiles(root, childRel, out);
        else if (S_ISREG(st.st_mode))
            out.push_back(childRel);
    }
    closedir(d);
}

}  // namespace

void packFolder(const std::string& dataDir, const std::string& archivePath) {
    std::vector<std::string> names;
    listFiles(dataDir, "", names);
    // readdir gives no fixed order, so sorting is what makes the archive repeatable.
    std::sort(names.begin(), names.end());

    std::vector<uint8_t> out, central;
    for (const std::string& name : names) {
        std::ifstream in(joinPath(dataDir, name), std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + name);
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first test also keeps the subtraction in the second from wrapping.
        if (data.size() >= 0xFFFFFFFFu || out.size() >= 0xFFFFFFFFu - data.size())
            throw std::runtime_error("archive too large for a plain zip");
        const uint32_t crc = crc32(data), size = static_cast<uint32_t>(data.size());
        // Taken before the header is appended: a first member with a 5-byte name and 100 bytes of
        // data fills 30 + 5 + 100 bytes, so the second starts at 135.
        const uint32_t offset = static_cast<uint32_t>(out.size());

        put32(out, 0x04034b50);  // local header
        put16(out, 10);          // version needed
        put16(out, 0);           // flags
        put16(out, 0);           // stored
        put16(out, DOS_TIME);
        put16(out, DOS_DATE);
        put32(out, crc);
        put32(out, size);
        put32(out, size);
        put16(out, static_cast<uint32_t>(name.size()));
        put16(out, 0);
        out.insert(out.end(), name.begin(), name.end());
        out.insert(out.end(), data.begin(), data.end());

        put32(central, 0x02014b50);  // central directory entry
        put16(central, 0x0314);      // made by: unix, 2.0
        put16(central, 10);
        put16(central, 0);
        put16(central, 0);
        put16(central, DOS_TIME);
        put16(central, DOS_DATE);
        put32(central, crc);
        put32(central, size);
        put32(central, size);
        put16(central, static_cast<uint32_t>(name.size()));
        put16(central, 0);  // extra
        put16(central, 0);  // comment
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        // The upper half holds the Unix mode: a regular file, rw-r--r--.
        put32(central, 0100644u << 16);
        put32(central, offset);
        central.insert(central.end(), name.begin(), name.end());
    }
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    put32(out, 0x06054b50);  // end of central directory
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<uint32_t>(names.size()));
    put16(out, static_cast<uint32_t>(names.size()));
    put32(out, static_cast<uint32_t>(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    // The 16-bit counts above would have wrapped, but this throws before anything reaches the
    // disk.
    if (names.size() > 0xFFFF) throw std::runtime_error("too many files for a plain zip");

    // Writing beside the target and renaming means a failed write leaves an existing archive as it
    // was.
    std::string tmp = archivePath + ".tmp";
    writeFile(tmp, out);
    if (std::rename(tmp.c_str(), archivePath.c_str()) != 0)
        throw std::runtime_error("cannot replace " + archivePath);
}

}  // namespace datagen
