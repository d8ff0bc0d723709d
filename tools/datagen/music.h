// The music loop "musik.ogg": a pentatonic tune over bass and drums, one minute, seamless.
#pragma once

#include <vector>

namespace datagen {

constexpr double MUSIC_SECONDS = 60.0;  // 32 bars at 128 beats per minute

// Renders the loop as interleaved stereo at synth::RATE, exactly MUSIC_SECONDS long; whatever
// rings past the end is wrapped to the start, so the loop point has no seam. Deterministic.
std::vector<float> makeMusic();

}  // namespace datagen
