// The generator's level report: length, peak and RMS of every sound, for comparing levels.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace datagen {

// Measured levels of one sound (dB relative to full scale).
struct SoundLevels {
    std::string path;  // stored name
    double seconds;    // length
    double peakDb;     // largest sample
    double rmsDb;      // over the whole length
    double loudDb;     // loudest 50 ms window
};

// Measures interleaved samples of the given channel count at synth::RATE.
SoundLevels measureSound(const std::string& path, const std::vector<float>& interleaved, int channels);
// The report text: one line per sound, in the given order, with a header.
std::string formatSoundReport(const std::vector<SoundLevels>& levels);

}  // namespace datagen
