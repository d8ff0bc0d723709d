// The intro movie's soundtrack, timed to its title animation.
#pragma once

#include <vector>

namespace datagen {

// Interleaved stereo at synth::RATE, as long as the movie: drum beats while the sun rises,
// wind as the fighters leap, a blow at the clash and the gong under the title. Deterministic.
std::vector<float> makeMovieSoundtrack();

}  // namespace datagen
