// Test movies: tiny ASF files (Windows Media video and audio) written with FFmpeg's encoders.
#pragma once

#include <string>

// Writes a movie of the given length: 64 x 48 pictures of one grey (luma) at 25 per second and a
// 22050 Hz mono tone. False when the encoders or the muxer refuse.
bool writeTestMovie(const std::string& path, double seconds, int luma = 180);
