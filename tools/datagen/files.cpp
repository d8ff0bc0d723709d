/*
 * Puts generated bytes or text on disk, creating missing folders first. Both writeFile overloads
 * pass pointer and size to writeBytes, which prepares the parent folders through makeDirs, then
 * replaces the file's contents. Failures surface as std::runtime_error.
 */
#include "files.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace datagen {

void makeDirs(const std::string& dir) {
    if (dir.empty()) return;
    std::string partial;
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            // For "/a/b" this tries "/a", then "/a/b"; the empty prefix before a leading slash is
            // skipped. EEXIST counts as success, so repeated calls work.
            if (!partial.empty() && mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
                throw std::runtime_error("cannot create folder " + partial + ": " + std::strerror(errno));
        }
        if (i < dir.size()) partial += dir[i];
    }
}

void makeParentDirs(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) makeDirs(path.substr(0, slash));
}

static void writeBytes(const std::string& path, const void* data, size_t size) {
    makeParentDirs(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // Closing comes first in the expression so it happens even after a short write; buffered data
    // may fail only here.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) throw std::runtime_error("write failed: " + path);
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    writeBytes(path, bytes.data(), bytes.size());
}

void writeFile(const std::string& path, const std::string& text) {
    writeBytes(path, text.data(), text.size());
}

std::string joinPath(const std::string& dir, const std::string& rel) {
    if (dir.empty()) return rel;
    return dir.back() == '/' ? dir + rel : dir + "/" + rel;
}

}  // namespace datagen
