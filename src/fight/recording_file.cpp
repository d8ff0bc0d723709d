// Reading a match recording's file.
#include "fight/recording_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/regular_file.h"

namespace {

constexpr long long MAX_FILE_BYTES = 64LL << 20;

// What lies at a path that is no regular file, in words: the reason a player can act on.
std::string notAFile(const std::string& path, FileKind kind) {
    switch (kind) {
        case FileKind::Missing:
            return "there is no such file";
        case FileKind::DanglingLink: {
            struct stat status {};
            if (stat(path.c_str(), &status) != 0 && errno == ELOOP) return "it is a loop of symbolic links";
            bool dangling = false;
            std::string target;
            (void)resolveLinks(path, dangling, target);
            return "it is a symbolic link to " + target + ", which points nowhere";
        }
        case FileKind::Directory:
            return "it is a folder, not a file";
        case FileKind::Special: {
            struct stat status {};
            if (stat(path.c_str(), &status) == 0) {
                if (S_ISFIFO(status.st_mode)) return "it is a named pipe (FIFO), not a file";
                if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "it is a device, not a file";
                if (S_ISSOCK(status.st_mode)) return "it is a socket, not a file";
            }
            return "it is not a regular file";
        }
        case FileKind::Unreadable:
        case FileKind::Regular:
            break;
    }
    return std::string("it cannot be opened: ") + std::strerror(errno);
}

}  // namespace

bool readRecordingFile(const std::string& path, std::string& text, std::string& why) {
    // Opened without waiting, so a FIFO or a device is refused at once, and checked on the open file.
    FileKind kind = FileKind::Missing;
    const FileHandle file = openRegularFile(path, kind);
    if (!file) {
        why = notAFile(path, kind);
        return false;
    }
    const long long size = fileLength(file);
    if (size < 0) {
        why = "its size cannot be read";
        return false;
    }
    if (size > MAX_FILE_BYTES) {
        why = "it is larger than 64 MB, too large for a recording";
        return false;
    }
    // Read straight into the text: the file's bytes are held once.
    text.assign(static_cast<std::size_t>(size), '\0');
    std::vector<char> beyond;
    bool more = false;
    if (!readExactly(file, text.data(), text.size()) || !readUpTo(file, 0, beyond, more)) {
        why = "it cannot be read";
        return false;
    }
    if (more) {
        why = "it grew while it was read";
        return false;
    }
    return true;
}
