// Writes every sound effect and the music as Ogg Vorbis, and the level report.
#include <vector>

#include "context.h"
#include "files.h"
#include "music.h"
#include "ogg_vorbis.h"
#include "sound_effects.h"
#include "sound_report.h"
#include "synth.h"
#include "platform/data_files.h"

namespace datagen {

namespace {

constexpr float EFFECT_QUALITY = 0.4f;  // short sounds: quality is cheap
constexpr float MUSIC_QUALITY = 0.2f;   // a minute of stereo: keep encoding quick and the file small

}  // namespace

void generateSounds(const GenContext& ctx) {
    std::vector<SoundLevels> levels;
    for (const SoundEffect& effect : makeSoundEffects()) {
        writeFile(joinPath(ctx.dataDir, effect.path),
                  encodeVorbis(effect.signal, 1, synth::RATE, EFFECT_QUALITY));
        levels.push_back(measureSound(effect.path, effect.signal, 1));
    }
    std::vector<float> music = makeMusic();
    writeFile(joinPath(ctx.dataDir, data_files::MUSIC), encodeVorbis(music, 2, synth::RATE, MUSIC_QUALITY));
    levels.push_back(measureSound(data_files::MUSIC, music, 2));
    writeFile(joinPath(ctx.runDir, "sound-report.txt"), formatSoundReport(levels));
}

}  // namespace datagen
