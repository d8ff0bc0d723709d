// Stand-ins for the media loaders while that module is not yet merged; weak, so the real ones
// win wherever they are linked. Delete this file once media/images.cpp and media/audio.cpp exist.
#include "media/asset_file.h"
#include "media/audio.h"
#include "media/images.h"

#include <SDL_image.h>
#include <physfs.h>

#include <cctype>

// Lower-cases a path, reads the file whole through PhysFS and decodes it with SDL_image;
// loadTexture builds on loadSurface and hands the surface to gRenderer. A file that is absent or
// read short comes back as a null pointer. loadSound gives only null, which playSound answers with
// -1, so chaining the two stays silent.
__attribute__((weak)) bool gSoundDisabled = false;
__attribute__((weak)) double gSoundVolume = 1.0;

__attribute__((weak)) std::string toLowerPath(const std::string& path) {
    std::string lowered = path;
    // tolower is undefined for negative values, so bytes above 127 pass through unsigned char
    // first.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

__attribute__((weak)) SDL_Surface* loadSurface(const std::string& path) {
    if (!PHYSFS_isInit()) return nullptr;
    PHYSFS_File* file = PHYSFS_openRead(toLowerPath(path).c_str());
    if (!file) return nullptr;
    std::vector<unsigned char> data(static_cast<size_t>(PHYSFS_fileLength(file)));
    const PHYSFS_sint64 got = PHYSFS_readBytes(file, data.data(), data.size());
    PHYSFS_close(file);
    if (got != static_cast<PHYSFS_sint64>(data.size())) return nullptr;
    // The stream points into data without copying it, so decoding has to finish before data goes
    // out of scope; the 1 makes SDL_image close the stream.
    return IMG_Load_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
}

__attribute__((weak)) SDL_Texture* loadTexture(const std::string& path) {
    SDL_Surface* surface = loadSurface(path);
    if (!surface) return nullptr;
    extern SDL_Renderer* gRenderer;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(gRenderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

__attribute__((weak)) Mix_Chunk* loadSound(const std::string&) { return nullptr; }

__attribute__((weak)) int playSound(Mix_Chunk* chunk, int loops) {
    if (gSoundDisabled || !chunk) return -1;
    return Mix_PlayChannel(-1, chunk, loops);
}
