// Level measurement and the text of the sound report.
#include "sound_report.h"

#include <cmath>
#include <cstdio>

namespace datagen {

namespace {

// Measures sample buffers and prints the results as a fixed-width table, with amplitudes turned
// into decibels through one helper. The helper's floor of -180 dB is exactly where 1e-9 lands, so
// silence gets a finite value without a jump in the scale.
double toDb(double v) { return v > 1e-9 ? 20.0 * std::log10(v) : -180.0; }

}  // namespace

SoundLevels measureSound(const std::string& path, const std::vector<float>& interleaved, int channels) {
    // Levels of the mid signal (the channels averaged) are what the listener compares.
    synth::Signal mono(interleaved.size() / channels, 0.0f);
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) sum += interleaved[i * channels + c];
        mono[i] = sum / channels;
    }
    float peak = 0.0f;
    // The peak is read from the separate channels because averaging can hide it: a frame of 0.8
    // and -0.8 mixes to 0, yet peaks at 0.8, about -1.9 dB.
    for (float v : interleaved) peak = std::fmax(peak, std::fabs(v));
    return {path, static_cast<double>(mono.size()) / synth::RATE, toDb(peak), toDb(synth::rmsOf(mono)),
            toDb(synth::loudnessOf(mono))};
}

std::string formatSoundReport(const std::vector<SoundLevels>& levels) {
    std::string out = "# sound levels at " + std::to_string(synth::RATE) +
                      " Hz before encoding (dBFS; loud = loudest 50 ms RMS)\n";
    char line[160];
    std::snprintf(line, sizeof line, "%-26s %8s %8s %8s %8s\n", "file", "seconds", "peak", "rms", "loud");
    out += line;
    for (const SoundLevels& l : levels) {
        std::snprintf(line, sizeof line, "%-26s %8.3f %8.1f %8.1f %8.1f\n", l.path.c_str(), l.seconds,
                      l.peakDb, l.rmsDb, l.loudDb);
        out += line;
    }
    return out;
}

}  // namespace datagen
