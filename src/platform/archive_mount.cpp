// Mounting through a PhysicsFS i/o of our own over a descriptor opened without waiting and
// checked to be a regular file.
#include "platform/archive_mount.h"

#include <physfs.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>
#include <vector>

#include "platform/regular_file.h"

namespace {

// The mount point of an archive checked alone; the name it is mounted under while checked.
const char* const CHECK_MOUNT_POINT = "/.archive-check";
const char* const CHECK_SUFFIX = " (checked)";

// One reader of the archive: the shared descriptor and its own position.
struct DescriptorIo {
    std::shared_ptr<FileHandle> file;
    PHYSFS_uint64 position = 0;
};

DescriptorIo& state(PHYSFS_Io* io) { return *static_cast<DescriptorIo*>(io->opaque); }

PHYSFS_Io* makeIo(std::shared_ptr<FileHandle> file);

PHYSFS_sint64 ioRead(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length) {
    DescriptorIo& s = state(io);
    ssize_t got = 0;
    do {
        got = pread(s.file->fd(), buffer, static_cast<std::size_t>(length), static_cast<off_t>(s.position));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        PHYSFS_setErrorCode(PHYSFS_ERR_IO);
        return -1;
    }
    s.position += static_cast<PHYSFS_uint64>(got);
    return got;
}

PHYSFS_sint64 ioWrite(PHYSFS_Io*, const void*, PHYSFS_uint64) {
    PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
    return -1;
}

int ioSeek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
    state(io).position = offset;
    return 1;
}

PHYSFS_sint64 ioTell(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(state(io).position); }

PHYSFS_sint64 ioLength(PHYSFS_Io* io) { return fileLength(*state(io).file); }

PHYSFS_Io* ioDuplicate(PHYSFS_Io* io) { return makeIo(state(io).file); }

int ioFlush(PHYSFS_Io*) { return 1; }

void ioDestroy(PHYSFS_Io* io) {
    delete static_cast<DescriptorIo*>(io->opaque);
    delete io;
}

PHYSFS_Io* makeIo(std::shared_ptr<FileHandle> file) {
    auto* s = new (std::nothrow) DescriptorIo{std::move(file), 0};
    auto* io = s ? new (std::nothrow) PHYSFS_Io{} : nullptr;
    if (!io) {
        delete s;
        PHYSFS_setErrorCode(PHYSFS_ERR_OUT_OF_MEMORY);
        return nullptr;
    }
    io->version = 0;
    io->opaque = s;
    io->read = ioRead;
    io->write = ioWrite;
    io->seek = ioSeek;
    io->tell = ioTell;
    io->length = ioLength;
    io->duplicate = ioDuplicate;
    io->flush = ioFlush;
    io->destroy = ioDestroy;
    return io;
}

// Reads the file of the search path to its end; true when every byte its length promises came.
bool readsWhole(const std::string& path) {
    PHYSFS_File* file = PHYSFS_openRead(path.c_str());
    if (!file) return false;
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    std::vector<char> buffer(64 * 1024);
    PHYSFS_sint64 total = 0;
    bool ok = true;
    for (;;) {
        const PHYSFS_sint64 got = PHYSFS_readBytes(file, buffer.data(), buffer.size());
        if (got < 0) ok = false;
        if (got <= 0) break;
        total += got;
    }
    PHYSFS_close(file);
    return ok && length >= 0 && total == length;
}

// Whether the archive, mounted alone at a mount point of its own, holds the member whole.
bool holdsMember(PHYSFS_Io* io, const std::string& path, const std::string& member) {
    const std::string name = path + CHECK_SUFFIX;
    // In front of the search path, so that no other folder answers for it.
    if (!PHYSFS_mountIo(io, name.c_str(), CHECK_MOUNT_POINT, 0)) {
        io->destroy(io);
        return false;
    }
    const std::string inside = std::string(CHECK_MOUNT_POINT) + "/" + member;
    const char* from = PHYSFS_getRealDir(inside.c_str());
    const bool holds = from && name == from && readsWhole(inside);
    PHYSFS_unmount(name.c_str());
    return holds;
}

}  // namespace

bool mountFolder(const std::string& path) {
    const FileKind kind = fileKindAt(path);
    if (kind != FileKind::Directory) {
        PHYSFS_setErrorCode(kind == FileKind::Missing ? PHYSFS_ERR_NOT_FOUND : PHYSFS_ERR_UNSUPPORTED);
        return false;
    }
    return PHYSFS_mount(path.c_str(), nullptr, 1) != 0;
}

ArchiveMount mountArchiveFile(const std::string& path, const std::string& member) {
    FileKind kind = FileKind::Missing;
    FileHandle file = openRegularFile(path, kind);
    if (!file) {
        if (kind != FileKind::Directory) return ArchiveMount::NotMounted;
        return PHYSFS_mount(path.c_str(), nullptr, 1) ? ArchiveMount::Mounted : ArchiveMount::NotMounted;
    }
    auto shared = std::make_shared<FileHandle>(std::move(file));
    PHYSFS_Io* check = makeIo(shared);
    PHYSFS_Io* io = makeIo(shared);
    if (!check || !io) {
        if (check) check->destroy(check);
        if (io) io->destroy(io);
        return ArchiveMount::NotMounted;
    }
    const bool whole = holdsMember(check, path, member);
    if (!PHYSFS_mountIo(io, path.c_str(), nullptr, 1)) {
        io->destroy(io);
        return ArchiveMount::NotMounted;
    }
    return whole ? ArchiveMount::Mounted : ArchiveMount::MountedWithoutMember;
}
