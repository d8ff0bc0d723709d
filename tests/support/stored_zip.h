// Small zip archives for tests that need a data archive the game will mount.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The bytes of a zip archive holding the files (name, contents) stored uncompressed.
[[nodiscard]] std::string storedZip(const std::vector<std::pair<std::string, std::string>>& files);
