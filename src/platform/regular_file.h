// Files opened by name only when they are regular files: a FIFO, a device or a socket is refused
// at once and never waited on. A file is opened without waiting and then checked on the open
// descriptor, so nothing can be swapped in between the check and the read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What lies at a path.
enum class FileKind {
    Regular,
    Missing,       // nothing at all
    DanglingLink,  // a symbolic link to nothing (or a loop of links)
    Directory,
    Special,     // a FIFO, device, socket, or a link where none is followed
    Unreadable,  // there, but it cannot be opened (permissions and the like)
};

// An open file descriptor with one owner, which closes it.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    [[nodiscard]] int fd() const { return fd_; }
    [[nodiscard]] explicit operator bool() const { return fd_ >= 0; }
    // Closes the descriptor; false when the close reported an error (a write that failed late).
    bool close();

private:
    int fd_ = -1;
};

// Opens the file for reading when it is a regular file; kind says what was found. A final
// symbolic link is followed only with followLinks.
[[nodiscard]] FileHandle openRegularFile(const std::string& path, FileKind& kind, bool followLinks = true);
// Creates or empties the file for writing when it is or becomes a regular file (mode 0600 when
// new). A symbolic link at the path is not followed. A closed handle on failure.
[[nodiscard]] FileHandle createRegularFile(const std::string& path);
// What lies at the path, links followed.
[[nodiscard]] FileKind fileKindAt(const std::string& path);
// True when the path itself is a symbolic link (whatever it points to).
[[nodiscard]] bool isSymbolicLink(const std::string& path);
// The length of an open file, or -1.
[[nodiscard]] long long fileLength(const FileHandle& file);
// Reads from the file's position until its end, but at most limit bytes, appending to out;
// more is set when bytes beyond the limit followed. False on a read error.
[[nodiscard]] bool readUpTo(const FileHandle& file, std::size_t limit, std::vector<char>& out, bool& more);
// Reads exactly size bytes into data; false on an error or an early end.
[[nodiscard]] bool readExactly(const FileHandle& file, void* data, std::size_t size);
// Writes every byte; false on the first failure.
[[nodiscard]] bool writeAll(const FileHandle& file, const void* data, std::size_t size);
// Copies a regular file to another, created as createRegularFile does; false on any failure.
[[nodiscard]] bool copyRegularFile(const std::string& from, const std::string& to);
// The file a chain of symbolic links starting at path ends at (path itself when it is no link);
// dangling is set when the chain ends at nothing or loops, target then is its last link's text.
[[nodiscard]] std::string resolveLinks(const std::string& path, bool& dangling, std::string& target);
