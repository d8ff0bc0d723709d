// The six background pictures.
#include "media/backgrounds.h"

#include "media/texture_pair.h"
#include "platform/look.h"

// Holds each picture as two textures, one per look folder, from loadBackgrounds until
// releaseBackgrounds; floorFactor needs neither.
SDL_Texture* gBackgrounds[BACKGROUND_COUNT][2] = {};

void loadBackgrounds() {
    // Files count from 1, slots from 0: Background_01.png fills gBackgrounds[0]. The fixed zero
    // suits single digits only.
    for (int n = 1; n <= BACKGROUND_COUNT; ++n) {
        const std::string file = "Background_0" + std::to_string(n) + ".png";
        loadTexturePair(gBackgrounds[n - 1], std::string("bg/") + lookFolder(0) + "/" + file,
                        std::string("bg/") + lookFolder(1) + "/" + file);
    }
}

void releaseBackgrounds() {
    for (auto& pair : gBackgrounds) destroyTexturePair(pair);
}

double floorFactor(int background) {
    switch (background) {
        case 0:
            return 0.1;
        case 1:
            return 0.6;
        case 2:
            return 0.8;
        case 3:
            return 0.9;
        // Index 4, 5 or one out of range, even negative, gets 0.5.
        default:
            return 0.5;
    }
}
