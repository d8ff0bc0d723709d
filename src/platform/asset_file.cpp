// Whole-file reads through PhysicsFS, shared by every loader of pictures, sounds, music and fonts.
#include "platform/asset_file.h"

#include <physfs.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <new>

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

}  // namespace

bool readAssetFile(const std::string& path, const AssetMessages& messages, std::vector<unsigned char>& out) {
    out.clear();
    const std::string lowered = toLowerPath(path);
    if (!PHYSFS_isInit() || !PHYSFS_exists(lowered.c_str())) {
        std::printf(messages.notFound, path.c_str());
        return false;
    }
    PHYSFS_File* file = PHYSFS_openRead(lowered.c_str());
    if (!file) {
        std::printf(messages.openFailed, path.c_str());
        return false;
    }
    // The length is checked in 64 bits: anything outside 1..INT_MAX cannot be read in one go.
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    if (length <= 0 || length > INT_MAX) {
        std::printf(messages.badSize, length <= 0 ? static_cast<int>(length < INT_MIN ? -1 : length)
                                                  : shownLength(length),
                    path.c_str());
        PHYSFS_close(file);
        return false;
    }
    bool ok = true;
    try {
        out.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (ok) {
        const PHYSFS_sint64 got = PHYSFS_readBytes(file, out.data(), static_cast<PHYSFS_uint64>(length));
        ok = got == length;
    }
    if (!ok) {
        std::printf(messages.readFailed, path.c_str());
        out.clear();
        out.shrink_to_fit();
    }
    PHYSFS_close(file);
    return ok;
}
