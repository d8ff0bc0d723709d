// The intro's soundtrack, mixed from the game's own effect and drum voices.
#include "movie_sound.h"

#include <cmath>

#include "movie_frames.h"
#include "music_instruments.h"
#include "sound_effects.h"
#include "synth.h"
#include "platform/data_files.h"

namespace datagen {

using namespace synth;

namespace {

// Builds the intro's sound by placing drum hits and named effects on one mono track at the
// animation's own moments, then fading, limiting and doubling it to stereo. Effects are looked up
// by stored name; an unknown one yields an empty signal. The result otherwise points into the
// effects list, which must outlive it.
const Signal& effectNamed(const std::vector<SoundEffect>& effects, const std::string& path) {
    const std::string stored = data_files::storedName(path);
    for (const SoundEffect& e : effects)
        if (e.path == stored) return e.signal;
    static const Signal none;
    return none;
}

}  // namespace

std::vector<float> makeMovieSoundtrack() {
    const int n = samplesFor(MOVIE_SECONDS);
    const std::vector<SoundEffect> effects = makeSoundEffects();
    Signal mix(n, 0.0f);
    auto at = [&](const Signal& s, double seconds, float gain) {
        mixInto(mix, s, samplesFor(seconds), gain);
    };

    Signal drum = music::taiko();
    float drumGain = 0.3f / peakOf(drum);
    // Four hits at 0.25, 0.70, 1.15 and 1.60 s, growing from 0.5 to 0.95 of the drum's base level.
    for (int i = 0; i < 4; ++i) at(drum, 0.25 + 0.45 * i, drumGain * (0.5f + 0.15f * i));
    using namespace data_files;
    at(effectNamed(effects, SOUND_FALL_WIND), MOVIE_CLASH - 0.65, 0.9f);
    at(effectNamed(effects, numberedSound(SOUND_WHOOSH, 4)), MOVIE_CLASH - 0.35, 0.8f);
    at(effectNamed(effects, SOUND_KICK), MOVIE_CLASH, 1.0f);
    at(effectNamed(effects, SOUND_GONG), MOVIE_TITLE_IN, 1.0f);
    at(effectNamed(effects, numberedSound(SOUND_HAH, 1)), MOVIE_CLASH - 0.1, 0.6f);
    mix.resize(n);

    // Fade with the picture at the end.
    const int fade = samplesFor(0.6);
    for (int i = 0; i < fade; ++i) mix[n - 1 - i] *= static_cast<float>(i) / fade;
    float peak = peakOf(mix);
    // Only ever turns the mix down: a peak of 1.78 gives 0.5, a quiet mix stays as it is.
    float gain = peak > 0.89f ? 0.89f / peak : 1.0f;

    std::vector<float> stereo(2 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) stereo[2 * i] = stereo[2 * i + 1] = mix[i] * gain;
    return stereo;
}

}  // namespace datagen
