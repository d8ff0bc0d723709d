// Whole-file reads from the virtual file system, with the caller's set of warnings.
#pragma once

#include <string>
#include <vector>

// The warnings of one kind of asset; each takes the path (size: the length, then the path).
struct AssetMessages {
    const char* notFound;   // "... File not found: %s\n"
    const char* openFailed; // "... Failed to open ... %s\n"
    const char* badSize;    // "... File size %d incorrect: %s\n"
    const char* readFailed; // "... Failed to read ... %s\n"
};

// Lowered copy of a path: only A to Z change.
[[nodiscard]] std::string toLowerPath(const std::string& path);

// Reads the whole file (lowered name) into out. On failure prints the matching warning with
// the path as written and returns false.
[[nodiscard]] bool readAssetFile(const std::string& path, const AssetMessages& messages,
                                 std::vector<unsigned char>& out);
