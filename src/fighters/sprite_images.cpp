// Finds and loads a record's sheets, overlays and pick images.
#include "fighters/sprite_images.h"

#include "fighters/animation_catalogue.h"
#include "media/images.h"
#include "platform/asset_file.h"
#include "platform/screen.h"

#include <physfs.h>

#include <cstdio>
#include <string>

namespace {

std::string recordPath(const char* folder, const char* name, int look, const char* sub) {
    std::string path = std::string("character/") + folder + "/" + lookFolder(look) + "/";
    if (sub) path += std::string(sub) + "/";
    return path + name + ".png";
}

// Whether the file system has an optional picture; prints the given warning when it has not.
bool optionalPresent(const std::string& path, const char* missingWarning) {
    if (PHYSFS_isInit() && PHYSFS_exists(toLowerPath(path).c_str())) return true;
    std::printf(missingWarning, path.c_str());
    return false;
}

// An optional picture: null with the given warning when the file system does not have it.
SDL_Surface* loadOptionalSurface(const std::string& path, const char* missingWarning) {
    return optionalPresent(path, missingWarning) ? loadSurface(path) : nullptr;
}

SDL_Texture* loadOptionalLayer(const std::string& path, const char* missingWarning) {
    if (!optionalPresent(path, missingWarning)) return nullptr;
    // A file that is there but does not decode also gets the texture warning.
    return textureFromSurface(loadSurface(path), path);
}

}  // namespace

void loadRecordImages(AnimationRecord& record, const char* folder, const char* name) {
    for (int look = 0; look < LOOK_COUNT; ++look) {
        record.sheetSurface[look] = loadSurface(recordPath(folder, name, look, nullptr));
        SDL_Texture* texture = nullptr;
        if (record.sheetSurface[look] && gRenderer)
            texture = SDL_CreateTextureFromSurface(gRenderer, record.sheetSurface[look]);
        if (!texture) std::printf("[WARN] - Failed to create texture from surface.\n");
        record.sheetTexture[look] = texture;
    }
    for (int look = 0; look < LOOK_COUNT; ++look)
        record.colourLayer1[look] = loadOptionalLayer(recordPath(folder, name, look, "coloring1"),
                                                      "[WARN] - Coloring 1 texture missing: %s\n.");
    for (int look = 0; look < LOOK_COUNT; ++look)
        record.colourLayer2[look] = loadOptionalLayer(recordPath(folder, name, look, "coloring2"),
                                                      "[WARN] - Coloring 2 texture missing: %s\n.");
    for (int look = 0; look < LOOK_COUNT; ++look)
        record.pickSurface[look] = loadOptionalSurface(recordPath(folder, name, look, "colorpick"),
                                                       "[WARN] - Picking surface missing: %s\n.");
}
