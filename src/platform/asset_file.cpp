// Whole-file reads through PhysicsFS, shared by every loader of pictures, sounds, music and fonts.
// A file that lies in a folder of the search path is read through a descriptor of our own, opened
// without waiting and checked to be a regular file, since PhysicsFS's own open would wait for
// ever on a FIFO. Files inside an archive are read through PhysicsFS.
#include "platform/asset_file.h"

#include <physfs.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <new>

#include "platform/regular_file.h"

std::string toLowerPath(const std::string& path) {
    std::string lowered = path;
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

namespace {

// The 32-bit value a too-large length shows in the warning (its low 32 bits, as a signed number).
int shownLength(PHYSFS_sint64 length) {
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(length)));
}

// The path as PhysicsFS reads it: no leading, doubled or trailing slashes.
std::string cleanPath(const std::string& path) {
    std::string clean;
    for (char c : path) {
        if (c == '/' && (clean.empty() || clean.back() == '/')) continue;
        clean += c;
    }
    if (!clean.empty() && clean.back() == '/') clean.pop_back();
    return clean;
}

// The file on disk behind a path of the search path when PhysicsFS finds it in a folder (not in
// an archive); false otherwise.
bool pathOnDisk(const std::string& lowered, std::string& onDisk) {
    const char* folder = PHYSFS_getRealDir(lowered.c_str());
    if (!folder || fileKindAt(folder) != FileKind::Directory) return false;
    std::string relative = cleanPath(lowered);
    const char* mountPoint = PHYSFS_getMountPoint(folder);
    const std::string mount = mountPoint ? cleanPath(mountPoint) : std::string();
    if (!mount.empty()) {
        if (relative.compare(0, mount.size(), mount) != 0 || relative.size() <= mount.size() ||
            relative[mount.size()] != '/')
            return false;
        relative.erase(0, mount.size() + 1);
    }
    onDisk = folder;
    if (onDisk.empty() || onDisk.back() != '/') onDisk += '/';
    onDisk += relative;
    return true;
}

// An open file of the search path: a descriptor of our own for a file in a folder, else a
// PhysicsFS handle.
struct OpenAsset {
    FileHandle disk;
    PHYSFS_File* archived = nullptr;

    OpenAsset() = default;
    OpenAsset(const OpenAsset&) = delete;
    OpenAsset& operator=(const OpenAsset&) = delete;
    ~OpenAsset() {
        if (archived) PHYSFS_close(archived);
    }
    [[nodiscard]] long long length() const { return disk ? fileLength(disk) : PHYSFS_fileLength(archived); }
    // Reads exactly length bytes into out.
    [[nodiscard]] bool readWhole(std::size_t length, std::vector<unsigned char>& out);
};

// A member's length is what the archive's directory claims: beyond this much, the bytes are
// taken as they come, so that a false claim costs no more memory than the bytes really there.
constexpr std::size_t TRUSTED_LENGTH = std::size_t{16} << 20;

bool OpenAsset::readWhole(std::size_t length, std::vector<unsigned char>& out) {
    try {
        if (disk) {
            out.resize(length);
            return readExactly(disk, out.data(), length);
        }
        std::size_t held = 0;
        while (held < length) {
            const std::size_t step = std::min(length - held, TRUSTED_LENGTH);
            out.resize(held + step);
            if (PHYSFS_readBytes(archived, out.data() + held, step) != static_cast<PHYSFS_sint64>(step))
                return false;
            held += step;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Opens a file that exists in the search path; false when it is no regular file or will not open.
bool openAsset(const std::string& lowered, OpenAsset& asset) {
    PHYSFS_Stat status{};
    if (!PHYSFS_stat(lowered.c_str(), &status)) return false;
    const bool link = status.filetype == PHYSFS_FILETYPE_SYMLINK && PHYSFS_symbolicLinksPermitted();
    if (status.filetype != PHYSFS_FILETYPE_REGULAR && !link) return false;
    std::string onDisk;
    if (pathOnDisk(lowered, onDisk)) {
        FileKind kind = FileKind::Missing;
        asset.disk = openRegularFile(onDisk, kind, PHYSFS_symbolicLinksPermitted() != 0);
        return static_cast<bool>(asset.disk);
    }
    asset.archived = PHYSFS_openRead(lowered.c_str());
    return asset.archived != nullptr;
}

}  // namespace

bool readAssetFile(const std::string& path, const AssetMessages& messages, std::vector<unsigned char>& out) {
    out.clear();
    const std::string lowered = toLowerPath(path);
    if (!PHYSFS_isInit() || !PHYSFS_exists(lowered.c_str())) {
        std::printf(messages.notFound, path.c_str());
        return false;
    }
    OpenAsset file;
    if (!openAsset(lowered, file)) {
        std::printf(messages.openFailed, path.c_str());
        return false;
    }
    // The length is checked in 64 bits: anything outside 1..INT_MAX cannot be read in one go.
    const long long length = file.length();
    if (length <= 0 || length > INT_MAX) {
        std::printf(messages.badSize,
                    length <= 0 ? static_cast<int>(length < INT_MIN ? -1 : length) : shownLength(length),
                    path.c_str());
        return false;
    }
    const bool ok = file.readWhole(static_cast<std::size_t>(length), out);
    if (!ok) {
        std::printf(messages.readFailed, path.c_str());
        out.clear();
        out.shrink_to_fit();
    }
    return ok;
}

AssetRead readAssetUpTo(const std::string& lowered, std::size_t limit, std::vector<char>& out, bool& more) {
    out.clear();
    more = false;
    if (!PHYSFS_isInit() || !PHYSFS_exists(lowered.c_str())) return AssetRead::NotFound;
    OpenAsset file;
    if (!openAsset(lowered, file)) return AssetRead::OpenFailed;
    if (file.disk) return readUpTo(file.disk, limit, out, more) ? AssetRead::Read : AssetRead::ReadFailed;
    // Read in steps, so that a small file costs no more than its own size.
    constexpr std::size_t STEP = 64 * 1024;
    for (;;) {
        const std::size_t held = out.size();
        const std::size_t step = held > limit ? 0 : std::min(STEP, limit + 1 - held);
        if (step == 0) break;
        out.resize(held + step);
        const PHYSFS_sint64 got = PHYSFS_readBytes(file.archived, out.data() + held, step);
        out.resize(held + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got < 0) return AssetRead::ReadFailed;
        if (got < static_cast<PHYSFS_sint64>(step)) break;
    }
    if (out.size() > limit) {
        out.resize(limit);
        more = true;
    }
    return AssetRead::Read;
}
