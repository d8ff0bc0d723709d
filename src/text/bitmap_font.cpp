// Loading a font from the virtual file system, its page textures, and its release.
#include "text/bitmap_font.h"

#include "platform/asset_file.h"
#include "media/images.h"
#include "media/texture_pair.h"

#include <cstdio>

namespace {

const AssetMessages kFontMessages = {
    "[WARN] - Font not loaded from file. File not found: %s\n",
    "[WARN] - Failed to open font file %s\n",
    "[WARN] - Surface not loaded from file. File size %d incorrect: %s\n",
    "[WARN] - Failed to read font data from file %s\n",
};

}  // namespace

void prepareFont(BitmapFont& font, const std::string& directory) {
    indexFont(font);
    for (FontPage& page : font.pageList) {
        if (page.texture) continue;
        const std::string path = directory + page.file;
        // A missing or broken picture warns and leaves the page blank.
        page.texture = loadTexture(path);
    }
}

BitmapFont* loadFont(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!readAssetFile(path, kFontMessages, bytes)) return nullptr;
    std::unique_ptr<BitmapFont> font = parseFont(bytes.data(), bytes.size());
    bytes = std::vector<unsigned char>();
    if (!font) {
        std::printf("[WARN] - Failed to parse font. Filename: %s\n", path.c_str());
        return nullptr;
    }
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    prepareFont(*font, directory);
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
