// Writes a movie as an ASF file with Windows Media video (wmv2) and audio (wmav2) through FFmpeg.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

// What the encoder needs to know about the movie.
struct MovieInput {
    int width, height;         // pixels, even
    int fps;                   // frames per second
    int frames;                // number of video frames
    int sampleRate;            // audio rate
    std::vector<float> audio;  // interleaved stereo samples
};

// Fills a width x height picture in Cairo's ARGB32 layout (stride bytes per row) for frame n.
using DrawFrame = std::function<void(int n, uint8_t* argb, int stride)>;

// Encodes the movie to `path` with fixed flags, so equal input gives equal bytes.
// Throws std::runtime_error with FFmpeg's reason when a step fails.
void encodeAsfMovie(const std::string& path, const MovieInput& movie, const DrawFrame& draw);

}  // namespace datagen
