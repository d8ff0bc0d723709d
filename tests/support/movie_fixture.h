// Test movies: tiny ASF files (Windows Media video and audio) written with FFmpeg's encoders.
#pragma once

#include <string>

// Writes a movie of the given length: 64 x 48 pictures of one grey (luma) at 25 per second and a
// 22050 Hz mono tone. With withPictures false the video stream holds no pictures at all.
// False when the encoders or the muxer refuse.
bool writeTestMovie(const std::string& path, double seconds, int luma = 180, bool withPictures = true);
