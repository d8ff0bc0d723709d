// Whole-file reads from the virtual file system, with the caller's set of warnings. Only regular
// files are read: anything else counts as a file that failed to open, at once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The warnings of one kind of asset; each takes the path (size: the length, then the path).
struct AssetMessages {
    const char* notFound;    // "... File not found: %s\n"
    const char* openFailed;  // "... Failed to open ... %s\n"
    const char* badSize;     // "... File size %d incorrect: %s\n"
    const char* readFailed;  // "... Failed to read ... %s\n"
};

// Lowered copy of a path: only A to Z change.
[[nodiscard]] std::string toLowerPath(const std::string& path);

// Reads the whole file (lowered name) into out. On failure prints the matching warning with
// the path as written and returns false.
[[nodiscard]] bool readAssetFile(const std::string& path, const AssetMessages& messages,
                                 std::vector<unsigned char>& out);

// What a bounded read of a file of the virtual file system gave.
enum class AssetRead { Read, NotFound, OpenFailed, ReadFailed };

// Reads at most limit bytes of the file (lowered name) into out; more is set when the file holds
// more than that. Prints nothing.
[[nodiscard]] AssetRead readAssetUpTo(const std::string& lowered, std::size_t limit, std::vector<char>& out,
                                      bool& more);
