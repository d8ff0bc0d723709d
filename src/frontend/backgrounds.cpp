// The six background pictures and the belt-name table.
#include "frontend/backgrounds.h"

#include "fight/fight_state.h"
#include "media/images.h"

// Keeps one texture per background and look, filled by loadBackgrounds and destroyed by
// releaseBackgrounds, and gives belt names by rank and language.
SDL_Texture* gBackgrounds[BACKGROUND_COUNT][2] = {};

namespace {

// Indexed by look. The prefix already ends in 0, so background 3 becomes Background_03.png.
const char* const kLookPrefix[2] = {"bg/8bit/Background_0", "bg/16bit/Background_0"};

// \xDC is the single Latin-1 byte for the U umlaut, not UTF-8.
const char* const kBeltsGerman[8] = {"WEISS", "GELB", "ORANGE", "GR\xDCN", "BLAU", "VIOLETT", "BRAUN", "SCHWARZ"};
const char* const kBeltsEnglish[8] = {"WHITE", "YELLOW", "ORANGE", "GREEN", "BLUE", "PURPLE", "BROWN", "BLACK"};

}  // namespace

void loadBackgrounds() {
    gBackgroundIndex = 0;
    for (int n = 1; n <= BACKGROUND_COUNT; ++n) {
        for (int look = 0; look < 2; ++look) {
            gBackgrounds[n - 1][look] = loadTexture(kLookPrefix[look] + std::to_string(n) + ".png");
        }
    }
}

void releaseBackgrounds() {
    for (auto& entry : gBackgrounds) {
        for (SDL_Texture*& texture : entry) {
            if (texture != nullptr) SDL_DestroyTexture(texture);
            // Cleared so that a second release finds nothing to destroy.
            texture = nullptr;
        }
    }
}

std::string beltName(int belt, const std::string& language) {
    // Guards the table lookups below, which hold ranks 0 to 7.
    if (belt < 0 || belt > 7) return "ERROR";
    return language == "ger" ? kBeltsGerman[belt] : kBeltsEnglish[belt];
}
