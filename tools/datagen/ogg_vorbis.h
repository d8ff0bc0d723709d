// Ogg Vorbis encoding of generated sounds, in memory and byte-for-byte repeatable.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

// Encodes interleaved float samples (channels 1 or 2) at the rate with the VBR quality
// (-0.1..1). The stream serial number is fixed, so equal input gives equal bytes.
// Throws std::runtime_error when the encoder refuses the settings.
std::vector<uint8_t> encodeVorbis(const std::vector<float>& interleaved, int channels, int rate,
                                  float quality);

}  // namespace datagen
