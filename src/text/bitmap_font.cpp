// Loading a font from the virtual file system, its page textures, and its release.
#include "text/bitmap_font.h"

#include "media/images.h"
#include "media/texture_pair.h"
#include "platform/asset_file.h"

#include <cstdio>

namespace {

const AssetMessages FONT_MESSAGES = {
    "[WARN] - Font not loaded from file. File not found: %s\n",
    "[WARN] - Failed to open font file %s\n",
    "[WARN] - Surface not loaded from file. File size %d incorrect: %s\n",
    "[WARN] - Failed to read font data from file %s\n",
};

}  // namespace

namespace {

// Bytes a page's picture takes as 32-bit pixels; 0 for a blank page.
std::size_t pageBytes(SDL_Texture* texture) {
    int w = 0;
    int h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

}  // namespace

bool prepareFont(BitmapFont& font, const std::string& directory) {
    indexFont(font);
    std::size_t bytes = fontRecordBytes(font.glyphList.size(), font.kerningList.size());
    for (FontPage& page : font.pageList) {
        if (!page.texture) {
            // A missing or broken picture warns and leaves the page blank.
            page.texture = loadTexture(directory + page.file);
        }
        // Checked after each page, so that at most one page's picture lies beyond the limit.
        bytes += pageBytes(page.texture);
        if (bytes > FONT_MAX_BYTES) return false;
    }
    return true;
}

BitmapFont* loadFont(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!readAssetFile(path, FONT_MESSAGES, bytes)) return nullptr;
    std::unique_ptr<BitmapFont> font = parseFont(bytes.data(), bytes.size());
    bytes = std::vector<unsigned char>();
    if (!font) {
        std::printf("[WARN] - Failed to parse font. Filename: %s\n", path.c_str());
        return nullptr;
    }
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    if (!prepareFont(*font, directory)) {
        destroyFont(font.release());
        std::printf("[WARN] - Failed to parse font. Filename: %s\n", path.c_str());
        return nullptr;
    }
    return font.release();
}

void destroyFont(BitmapFont* font) {
    if (!font) return;
    for (FontPage& page : font->pageList) destroyTexture(page.texture);
    delete font;
}

void destroyFontPair(BitmapFont* (&pair)[2]) {
    for (BitmapFont*& font : pair) {
        destroyFont(font);
        font = nullptr;
    }
}

void loadFontPair(BitmapFont* (&pair)[2], const std::string& file8, const std::string& file16) {
    destroyFontPair(pair);
    pair[0] = loadFont(file8);
    pair[1] = loadFont(file16);
}
