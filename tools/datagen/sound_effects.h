// The recipes of every sound effect of the game, each with its level.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace datagen {

// One finished effect: its stored name in the archive and its mono samples at synth::RATE.
struct SoundEffect {
    std::string path;      // e.g. "sound/kick.ogg"
    synth::Signal signal;  // normalized to the effect's level
};

// Makes all 36 effects, in the order the game loads them. Deterministic.
std::vector<SoundEffect> makeSoundEffects();

}  // namespace datagen
