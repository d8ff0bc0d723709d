// Small valid media files built in code, for loader tests.
#pragma once

#include <string>

// A PNG of w by h pixels, all of one opaque colour.
[[nodiscard]] std::string makePng(int w, int h, unsigned char r = 255, unsigned char g = 0,
                                  unsigned char b = 0);
// A WAV file (16-bit mono, 22050 Hz) of the given number of samples of a quiet square wave;
// SDL_mixer decodes it both as an effect and as music.
[[nodiscard]] std::string makeWav(int samples);
