// Game-controller mappings from gamecontrollerdb.txt, read as untrusted text.
#include "input/pad_mappings.h"

#include <SDL.h>
#include <physfs.h>

#include <cstdio>
#include <vector>

#include "platform/asset_file.h"
#include "platform/regular_file.h"

namespace {

const AssetMessages MAPPING_MESSAGES = {
    "[WARN] : Game controller mappings not found: %s\n",
    "[WARN] : Failed to open game controller mappings: %s\n",
    "[WARN] : Game controller mappings size %d incorrect: %s\n",
    "[WARN] : Failed to read game controller mappings: %s\n",
};

// A line SDL may see: printable (tabs and bytes above 127 for names allowed), not a comment.
bool usableLine(const std::string& line) {
    if (line.empty() || line.size() > PAD_MAPPING_MAX_LINE || line[0] == '#') return false;
    for (char c : line) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u == 0x7F) return false;
    }
    return true;
}

}  // namespace

int addPadMappings(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return 0;
    std::string kept;
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start < text.size() && lines < PAD_MAPPINGS_MAX_LINES) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (usableLine(line)) {
            kept += line;
            kept += '\n';
            ++lines;
        }
        start = end + 1;
    }
    if (kept.empty()) return 0;
    SDL_RWops* stream = SDL_RWFromConstMem(kept.data(), static_cast<int>(kept.size()));
    if (!stream) return 0;
    // SDL keeps only the lines of this platform and reports broken ones as not added.
    const int added = SDL_GameControllerAddMappingsFromRW(stream, 1);
    return added < 0 ? 0 : added;
}

namespace {

void warnTooLarge(const std::string& name) {
    std::printf("[WARN] : Game controller mappings larger than %u bytes ignored: %s\n",
                static_cast<unsigned>(PAD_MAPPINGS_MAX_BYTES), name.c_str());
}

int addFromFile(const std::string& text, const std::string& name) {
    const int added = addPadMappings(text);
    std::printf("[INFO] : %d game controller mappings added from %s\n", added, name.c_str());
    return added;
}

// The file in a folder outside the file system, opened without waiting on a FIFO.
int loadFromFolder(const std::string& folder) {
    const std::string path = folder + "/" + PAD_MAPPINGS_FILE;
    FileKind kind = FileKind::Missing;
    const FileHandle file = openRegularFile(path, kind);
    if (!file) {
        if (kind == FileKind::Missing) return 0;
        std::printf("[WARN] : Game controller mappings are not a regular file: %s\n", path.c_str());
        return 0;
    }
    std::vector<char> bytes;
    bool more = false;
    if (!readUpTo(file, PAD_MAPPINGS_MAX_BYTES, bytes, more)) {
        std::printf(MAPPING_MESSAGES.readFailed, path.c_str());
        return 0;
    }
    if (more) {
        warnTooLarge(path);
        return 0;
    }
    if (bytes.empty()) return 0;
    return addFromFile(std::string(bytes.begin(), bytes.end()), path);
}

}  // namespace

int loadPadMappings(const std::string& dataFolder) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 || !PHYSFS_isInit()) return 0;
    if (!PHYSFS_exists(PAD_MAPPINGS_FILE)) return dataFolder.empty() ? 0 : loadFromFolder(dataFolder);
    // A FIFO or a device would block the read, a directory cannot be read at all.
    PHYSFS_Stat stat;
    if (!PHYSFS_stat(PAD_MAPPINGS_FILE, &stat) || stat.filetype != PHYSFS_FILETYPE_REGULAR) {
        std::printf("[WARN] : Game controller mappings are not a regular file: %s\n", PAD_MAPPINGS_FILE);
        return 0;
    }
    if (stat.filesize < 0 || static_cast<unsigned long long>(stat.filesize) > PAD_MAPPINGS_MAX_BYTES) {
        warnTooLarge(PAD_MAPPINGS_FILE);
        return 0;
    }
    if (stat.filesize == 0) return 0;
    std::vector<unsigned char> bytes;
    if (!readAssetFile(PAD_MAPPINGS_FILE, MAPPING_MESSAGES, bytes)) return 0;
    // The file may have grown since it was looked at.
    if (bytes.size() > PAD_MAPPINGS_MAX_BYTES) bytes.resize(PAD_MAPPINGS_MAX_BYTES);
    return addFromFile(std::string(bytes.begin(), bytes.end()), PAD_MAPPINGS_FILE);
}
