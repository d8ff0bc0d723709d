// Regular files only: open without waiting (O_NONBLOCK), then check the descriptor with fstat.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace {

// Links followed at most before a chain counts as a loop (the kernel's own limit).
constexpr int MAX_LINKS = 40;

FileKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Directory;
    return FileKind::Special;
}

// Why an open failed, from errno and a look at the path itself.
FileKind failedOpenKind(const std::string& path, int error, bool followLinks) {
    struct stat own {};
    const bool exists = lstat(path.c_str(), &own) == 0;
    // ENOENT also comes from a link whose target is gone; lstat looks at the link itself and so
    // tells the two apart.
    if (error == ENOENT) return exists && S_ISLNK(own.st_mode) ? FileKind::DanglingLink : FileKind::Missing;
    // When links are followed, ELOOP means a chain too long or circular; with O_NOFOLLOW it is how
    // open refuses a final link.
    if (error == ELOOP) return followLinks ? FileKind::DanglingLink : FileKind::Special;
    if (error == ENXIO || error == ENODEV) return FileKind::Special;  // a socket, or a FIFO with no reader
    if (error == EISDIR) return FileKind::Directory;
    return exists ? FileKind::Unreadable : FileKind::Missing;
}

// A regular file's descriptor as a blocking one; any other kind is closed.
FileHandle keepIfRegular(FileHandle file, FileKind& kind) {
    struct stat status {};
    // The check is made on the open descriptor, so it describes the very file that will be read or
    // written, whatever happens to the path meanwhile.
    if (fstat(file.fd(), &status) != 0) {
        kind = FileKind::Unreadable;
        return FileHandle();
    }
    kind = kindOf(status.st_mode);
    // The parameter owns the descriptor, so returning an empty handle closes it.
    if (kind != FileKind::Regular) return FileHandle();
    const int flags = fcntl(file.fd(), F_GETFL);
    // O_NONBLOCK has done its work once open has returned; the other status flags are kept.
    if (flags < 0 || fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        kind = FileKind::Unreadable;
        return FileHandle();
    }
    return file;
}

}  // namespace

FileHandle::~FileHandle() { close(); }

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool FileHandle::close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    // The number is forgotten even when the close failed: the system may reuse it, and a second
    // close could hit another file.
    fd_ = -1;
    return result == 0;
}

FileHandle openRegularFile(const std::string& path, FileKind& kind, bool followLinks) {
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW);
    int fd = -1;
    do {
        fd = open(path.c_str(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // errno is passed by value, before the lstat inside can overwrite it.
        kind = failedOpenKind(path, errno, followLinks);
        return FileHandle();
    }
    return keepIfRegular(FileHandle(fd), kind);
}

FileHandle createRegularFile(const std::string& path) {
    // Without a reader, a FIFO refuses a non-blocking writer at once (ENXIO).
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
    int fd = -1;
    do {
        fd = open(path.c_str(), flags, S_IRUSR | S_IWUSR);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return FileHandle();
    FileKind kind = FileKind::Missing;
    // The kind is dropped; callers see a refusal as a closed handle.
    return keepIfRegular(FileHandle(fd), kind);
}

FileKind fileKindAt(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) return kindOf(status.st_mode);
    struct stat own {};
    // stat failed, so the path itself is examined: a link here leads to nothing reachable, and
    // anything else exists but could not be examined through stat.
    if (lstat(path.c_str(), &own) == 0)
        return S_ISLNK(own.st_mode) ? FileKind::DanglingLink : FileKind::Unreadable;
    return FileKind::Missing;
}

bool isSymbolicLink(const std::string& path) {
    struct stat own {};
    return lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
}

long long fileLength(const FileHandle& file) {
    struct stat status {};
    if (!file || fstat(file.fd(), &status) != 0) return -1;
    return static_cast<long long>(status.st_size);
}

bool readUpTo(const FileHandle& file, std::size_t limit, std::vector<char>& out, bool& more) {
    more = false;
    // Read in steps, so that a small file costs no more than its own size.
    constexpr std::size_t STEP = 64 * 1024;
    const std::size_t start = out.size();
    for (;;) {
        const std::size_t held = out.size() - start;
        // One byte past the limit tells whether more follows.
        const std::size_t step = held > limit ? 0 : std::min(STEP, limit + 1 - held);
        if (step == 0) break;
        out.resize(start + held + step);
        ssize_t got = 0;
        do {
            got = read(file.fd(), out.data() + start + held, step);
        } while (got < 0 && errno == EINTR);
        out.resize(start + held + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got < 0) return false;
        if (got == 0) break;
    }
    if (out.size() - start > limit) {
        out.resize(start + limit);
        more = true;
    }
    return true;
}

bool readExactly(const FileHandle& file, void* data, std::size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        // One read may deliver less than asked, so the loop goes on from where it stopped; the
        // request is capped because read reports its count in a ssize_t.
        const ssize_t got = read(file.fd(), at, size < SSIZE_MAX ? size : SSIZE_MAX);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeAll(const FileHandle& file, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(file.fd(), at, size < SSIZE_MAX ? size : SSIZE_MAX);
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as a failure, since repeating it could loop forever.
        if (written <= 0) return false;
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool copyRegularFile(const std::string& from, const std::string& to) {
    FileKind kind = FileKind::Missing;
    FileHandle source = openRegularFile(from, kind);
    if (!source) return false;
    // The target is created after the source has opened, so a missing or refused source leaves an
    // existing target untouched.
    FileHandle target = createRegularFile(to);
    if (!target) return false;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        ssize_t got = 0;
        do {
            got = read(source.fd(), buffer.data(), buffer.size());
        } while (got < 0 && errno == EINTR);
        if (got < 0) return false;
        if (got == 0) break;
        if (!writeAll(target, buffer.data(), static_cast<std::size_t>(got))) return false;
    }
    // The close result is part of the answer, because some write errors show up only then.
    return target.close();
}

std::string resolveLinks(const std::string& path, bool& dangling, std::string& target) {
    dangling = false;
    target.clear();
    std::string at = path;
    for (int links = 0; links <= MAX_LINKS; ++links) {
        struct stat own {};
        if (lstat(at.c_str(), &own) != 0 || !S_ISLNK(own.st_mode)) {
            // The end of the chain: a file, or nothing (only a link that points there dangles).
            dangling = links > 0 && fileKindAt(at) == FileKind::Missing;
            return at;
        }
        std::vector<char> text(PATH_MAX + 1);
        const ssize_t length = readlink(at.c_str(), text.data(), text.size() - 1);
        if (length < 0) break;
        target.assign(text.data(), static_cast<std::size_t>(length));
        if (!target.empty() && target[0] == '/') {
            at = target;
        } else {
            const std::size_t slash = at.rfind('/');
            at = (slash == std::string::npos ? std::string() : at.substr(0, slash + 1)) + target;
        }
    }
    dangling = true;
    return at;
}
