// The data generator's run: where its files go.
#pragma once

#include <string>

namespace datagen {

struct GenContext {
    std::string dataDir;  // content of the archive Senvaro.physfs (lower-case names)
    std::string runDir;   // the run folder: loose files such as intro.wmv and the sound report
};

// Each generator writes its kind of content; all are deterministic.
void generateFighters(const GenContext& ctx);  // fighter sheets, colour layers, pick images, referee, effects
void generateScenes(const GenContext& ctx);    // the six backgrounds in both looks
void generateInterface(
    const GenContext& ctx);  // menus, buttons, flags, status bar, splash, icon, minigame sprites
void generateFonts(const GenContext& ctx);   // bitmap fonts rendered from Liberation Sans
void generateSounds(const GenContext& ctx);  // every sound effect and the music loop
void generateMovie(const GenContext& ctx);   // intro.wmv in the run folder

}  // namespace datagen
