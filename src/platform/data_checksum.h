// The checksum that names the game data a match recording was made with: CRC-32 (the zip and
// PNG polynomial) of every byte of the data archive, read once at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// "crc32:" and eight lowercase hex digits, or "none" when no archive could be read (the data
// then comes from loose files, which have no checksum).
extern std::string gDataChecksum;

// The CRC-32 of the bytes, continuing from crc (0 to start).
[[nodiscard]] std::uint32_t crc32Of(const unsigned char* bytes, std::size_t size, std::uint32_t crc = 0);
// The checksum text of the file at the path of the operating system, or "none".
[[nodiscard]] std::string fileChecksum(const std::string& path);
// The checksum of the first archive named archiveName in PhysicsFS's search path (the one the
// game reads from), or "none" when no such archive is mounted.
[[nodiscard]] std::string mountedArchiveChecksum(const char* archiveName = "Senvaro.physfs");
