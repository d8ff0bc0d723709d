// File output for the generator: folders, raw bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// Creates the folder and its parents; throws std::runtime_error on failure.
void makeDirs(const std::string& dir);
// Creates the parent folders of a file path.
void makeParentDirs(const std::string& path);
// Writes the bytes, creating parent folders; throws on failure.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
void writeFile(const std::string& path, const std::string& text);
// dir + "/" + rel
std::string joinPath(const std::string& dir, const std::string& rel);

}  // namespace datagen
