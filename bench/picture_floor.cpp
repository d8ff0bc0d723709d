// Reading and decoding every picture of the archive, with nothing else around it.
#include "picture_floor.h"

#include <SDL_image.h>
#include <physfs.h>

#include <cstring>

#include "support/headless.h"

namespace bench {

namespace {

// The size test keeps size() - 4 from wrapping below zero on short names. The match is
// case-sensitive, so "a.PNG" is refused.
bool endsWithPng(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

void collect(const std::string& dir, const std::string& archive, std::vector<std::string>& out) {
    char** names = PHYSFS_enumerateFiles(dir.c_str());
    if (!names) return;
    for (char** name = names; *name; ++name) {
        // The root is the empty string and gets no slash: "" gives "a.png", while "gfx" gives
        // "gfx/a.png".
        const std::string path = dir.empty() ? std::string(*name) : dir + "/" + *name;
        PHYSFS_Stat stat;
        if (!PHYSFS_stat(path.c_str(), &stat)) continue;
        if (stat.filetype == PHYSFS_FILETYPE_DIRECTORY) {
            collect(path, archive, out);
        } else if (endsWithPng(path)) {
            // PhysicsFS merges all mounts into one tree. The real directory tells which mount
            // supplies the file, so a picture found in the save folder is left out. The comparison
            // is by text and needs the same string that was mounted.
            const char* real = PHYSFS_getRealDir(path.c_str());
            if (real && archive == real) out.push_back(path);
        }
    }
    PHYSFS_freeList(names);
}

}  // namespace

std::vector<std::string> archivePictures() {
    std::vector<std::string> out;
    collect("", archivePath(), out);
    return out;
}

std::size_t decodePictures(const std::vector<std::string>& paths) {
    std::size_t bytes = 0;
    std::vector<unsigned char> data;
    for (const std::string& path : paths) {
        PHYSFS_File* file = PHYSFS_openRead(path.c_str());
        if (!file) continue;
        data.resize(static_cast<std::size_t>(PHYSFS_fileLength(file)));
        const PHYSFS_sint64 got = PHYSFS_readBytes(file, data.data(), data.size());
        PHYSFS_close(file);
        if (got != static_cast<PHYSFS_sint64>(data.size())) continue;
        // The stream reads straight from data without a copy, so the buffer must stay unchanged
        // until decoding ends. The 1 makes IMG_Load_RW close the stream, on failure too.
        SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        SDL_Surface* surface = IMG_Load_RW(stream, 1);
        if (!surface) continue;
        bytes += static_cast<std::size_t>(surface->pitch) * surface->h;
        SDL_FreeSurface(surface);
    }
    return bytes;
}

}  // namespace bench
