// Sound synthesis toolkit for the generator: mono float signals, noise, filters, envelopes, mixing.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen::synth {

constexpr int RATE = 22050;  // every sound is made at the mixer's own rate
constexpr double PI = 3.14159265358979323846;

using Signal = std::vector<float>;  // mono samples, nominally within -1..1

// Number of samples in the given seconds, rounded.
int samplesFor(double seconds);

// Small deterministic random source (xorshift64*), so every run gives the same bytes.
class Rng {
public:
    // Starts the sequence from a seed (0 is replaced by a fixed non-zero one).
    explicit Rng(uint64_t seed);
    // Uniform in [0, 1).
    double uniform();
    // Uniform in [lo, hi).
    double range(double lo, double hi);
    // Uniform in [-1, 1), for white noise.
    float noise();

private:
    uint64_t state_;
};

// Second-order filter after the well-known audio cookbook formulas; the centre may move per sample.
class Biquad {
public:
    // Filter responses.
    enum class Kind { LowPass, HighPass, BandPass };
    // Sets the response; freq in Hz (clamped below Nyquist), q the resonance.
    void set(Kind kind, double freq, double q);
    // Filters one sample.
    float process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Amplitude of a linear attack followed by an exponential fall of 60 dB over `decay` seconds.
double attackDecay(double t, double attack, double decay);

// Adds src into dst starting at sample `offset` with the gain; dst grows as needed.
void mixInto(Signal& dst, const Signal& src, int offset, float gain);
// Short raised-cosine fades at both ends, so a sound starts and stops without a click.
void fadeEdges(Signal& s, double fadeInSeconds, double fadeOutSeconds);
// Removes any constant offset (a one-pole high-pass at 20 Hz).
void removeDc(Signal& s);
// Largest absolute sample.
float peakOf(const Signal& s);
// Root mean square over the whole signal.
float rmsOf(const Signal& s);
// Loudest root mean square over any 50 ms window: how loud the sound feels at its strongest.
float loudnessOf(const Signal& s);
// Scales to the given loudness (see loudnessOf), then lowers it if the peak would pass `maxPeak`.
void normalize(Signal& s, float loudness, float maxPeak);
// Soft saturation for a fuller, punchier body (tanh with the given drive, gain kept near 1).
void saturate(Signal& s, float drive);

}  // namespace datagen::synth
