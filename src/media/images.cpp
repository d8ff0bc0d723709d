// Pictures: whole-file read, then SDL_image decodes the PNG from memory.
#include "media/images.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "media/picture_limits.h"
#include "media/picture_prefetch.h"
#include "platform/asset_file.h"
#include "platform/screen.h"

namespace {

const AssetMessages SURFACE_MESSAGES = {
    "[WARN] - Surface not loaded from file. File not found: %s\n",
    "[WARN] - Failed to open surface file %s\n",
    "[WARN] - Surface not loaded from file. File size %d incorrect: %s\n",
    "[WARN] - Failed to read surface data from file %s\n",
};

// True when the bytes are a PNG whose every chunk lies inside them, up to IEND. The system's
// PNG reader ignores short reads and loops forever on a chunk cut off by the end of the file,
// so nothing else reaches the decoder.
bool isWholePng(const std::vector<unsigned char>& bytes) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof SIGNATURE || !std::equal(SIGNATURE, SIGNATURE + 8, bytes.begin()))
        return false;
    std::size_t at = sizeof SIGNATURE;
    while (bytes.size() - at >= 12) {
        const std::uint64_t length = (std::uint64_t{bytes[at]} << 24) | (std::uint64_t{bytes[at + 1]} << 16) |
                                     (std::uint64_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length > bytes.size() - at - 12) return false;
        const bool end = std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IEND");
        at += 12 + static_cast<std::size_t>(length);
        if (end) return true;
    }
    return false;
}

std::uint32_t bigEndian32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// True when a whole PNG's header announces a size the game takes. The decoder reserves what the
// header claims before it finds the rows missing, so the size is checked first. A PNG whose first
// chunk is not its header is left to the decoder, which rejects it.
bool pngSizeAllowed(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 8 + 8 + 8 || !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) return true;
    const std::uint32_t width = bigEndian32(bytes, 16);
    const std::uint32_t height = bigEndian32(bytes, 20);
    if (pictureSizeAllowed(width, height)) return true;
    SDL_SetError("Picture of %u x %u pixels is larger than %d pixels a side", static_cast<unsigned>(width),
                 static_cast<unsigned>(height), MAX_PICTURE_SIDE);
    return false;
}

}  // namespace

SDL_Surface* decodePicture(std::vector<unsigned char>& bytes) {
    bool usable = isWholePng(bytes);
    if (!usable) {
        SDL_SetError("Not a complete PNG file");
    } else {
        usable = pngSizeAllowed(bytes);
    }
    SDL_RWops* stream = usable ? SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    // The stream is closed here, whatever the decoder made of it; the surface holds its own pixels.
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    return surface;
}

SDL_Surface* loadSurface(const std::string& path) {
    if (SDL_Surface* ready = takePrefetchedPicture(path)) return ready;
    std::vector<unsigned char> bytes;
    if (!readAssetFile(path, SURFACE_MESSAGES, bytes)) return nullptr;
    SDL_Surface* surface = decodePicture(bytes);
    if (!surface) {
        std::printf(
            "[WARN] - Failed to load surface from rwops via SDL image. Filename: %s. Last SDL Image Error: "
            "%s\n",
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
