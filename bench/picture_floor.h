// The floor of loading: every picture of the data archive read and decoded in one loop.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// Paths of every .png file that lies in the mounted archive, in directory order.
[[nodiscard]] std::vector<std::string> archivePictures();
// Reads and decodes each picture, frees it; returns the decoded bytes (pitch x height) in total.
std::size_t decodePictures(const std::vector<std::string>& paths);

}  // namespace bench
