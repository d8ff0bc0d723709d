// Reading a match recording's file.
#include "app/recording_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// 64u << 20 is 67,108,864 bytes; both checks use >, so a file of exactly that size still passes.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

}  // namespace

bool readRecordingFile(const std::string& path, std::string& text, std::string& why) {
    std::error_code error;
    // The overloads with an error code report failure through it instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        why = "there is no such file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes) {
        why = error ? "its size cannot be read" : "it is larger than 64 MB, too large for a recording";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size is checked again on the bytes read, because the file may have grown since
    // file_size.
    if (in.bad() || text.size() > kMaxFileBytes) {
        why = "it cannot be read";
        return false;
    }
    return true;
}
