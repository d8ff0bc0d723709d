// Small zip archives built in code (stored members), for the archive tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

// A zip archive of the members (name, bytes), each stored uncompressed.
[[nodiscard]] std::string makeZip(const std::vector<std::pair<std::string, std::string>>& members);
