// Pictures: whole-file read, then SDL_image decodes the PNG from memory.
#include "media/images.h"

#include <SDL_image.h>

#include <cstdio>
#include <vector>

#include "app/shell.h"
#include "media/asset_file.h"

namespace {

const AssetMessages kSurfaceMessages = {
    "[WARN] - Surface not loaded from file. File not found: %s\n",
    "[WARN] - Failed to open surface file %s\n",
    "[WARN] - Surface not loaded from file. File size %d incorrect: %s\n",
    "[WARN] - Failed to read surface data from file %s\n",
};

}  // namespace

SDL_Surface* loadSurface(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!readAssetFile(path, kSurfaceMessages, bytes)) return nullptr;
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream is closed here, whatever the decoder made of it; the surface holds its own pixels.
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!surface) {
        std::printf("[WARN] - Failed to load surface from rwops via SDL image. Filename: %s. Last SDL Image Error: %s\n",
                    path.c_str(), SDL_GetError());
    }
    return surface;
}

SDL_Texture* loadTexture(const std::string& path) {
    SDL_Surface* surface = loadSurface(path);
    if (!surface) return nullptr;  // loadSurface has warned already
    return textureFromSurface(surface, path);
}

SDL_Texture* textureFromSurface(SDL_Surface* surface, const std::string& path) {
    SDL_Texture* texture = surface && gRenderer ? SDL_CreateTextureFromSurface(gRenderer, surface) : nullptr;
    if (!texture) {
        std::printf("[WARN] - Failed to create texture from surface. Filename: %s\n", path.c_str());
    }
    if (surface) SDL_FreeSurface(surface);
    return texture;
}
