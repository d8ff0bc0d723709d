// Sound synthesis toolkit: the arithmetic behind every generated sound.
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace datagen::synth {

// Supplies the sample-level arithmetic for synthesis: seeded noise, a recursive filter, an
// envelope, and shaping or measuring of whole signals. The random source and the filter carry
// state from call to call, so results depend on the order of calls. The shaping functions rewrite
// the signal in place, and normalize builds on the two measuring functions to choose its gain.
int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * RATE)); }

// Shifts and xors can't leave an all-zero state, so a zero seed would yield 0 from uniform()
// forever.
Rng::Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

double Rng::uniform() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits, divided by 2 to the 53rd, fill a double's precision exactly and stay below
    // 1.
    return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

float Rng::noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }

void Biquad::set(Kind kind, double freq, double q) {
    // The upper limit is 9922.5 Hz, short of the 11025 Hz Nyquist frequency, where sin(w) and with
    // it alpha would vanish.
    freq = std::clamp(freq, 10.0, RATE * 0.45);
    q = std::max(q, 0.05);
    double w = 2.0 * PI * freq / RATE;
    double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    double b0, b1, b2;
    switch (kind) {
        case Kind::LowPass:
            b0 = (1.0 - cw) / 2.0, b1 = 1.0 - cw, b2 = (1.0 - cw) / 2.0;
            break;
        case Kind::HighPass:
            b0 = (1.0 + cw) / 2.0, b1 = -(1.0 + cw), b2 = (1.0 + cw) / 2.0;
            break;
        default:  // band-pass with 0 dB peak gain
            b0 = alpha, b1 = 0.0, b2 = -alpha;
            break;
    }
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2.0 * cw / a0, a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older sample must be overwritten first, or both delays would hold the same value.
    x2_ = x1_, x1_ = x;
    y2_ = y1_, y1_ = y;
    return static_cast<float>(y);
}

double attackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    // exp(-6.9) is about 0.001, so the level is 60 dB down once decay seconds have passed after
    // the attack.
    return std::exp(-6.9 * (t - attack) / std::max(decay, 1e-4));
}

void mixInto(Signal& dst, const Signal& src, int offset, float gain) {
    if (offset < 0) offset = 0;
    if (dst.size() < src.size() + offset) dst.resize(src.size() + offset, 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void fadeEdges(Signal& s, double fadeInSeconds, double fadeOutSeconds) {
    int n = static_cast<int>(s.size());
    int fi = std::min(n, samplesFor(fadeInSeconds));
    int fo = std::min(n, samplesFor(fadeOutSeconds));
    for (int i = 0; i < fi; ++i) s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(PI * i / fi));
    for (int i = 0; i < fo; ++i) s[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(PI * i / fo));
}

void removeDc(Signal& s) {
    double r = 1.0 - 2.0 * PI * 20.0 / RATE, xPrev = 0.0, yPrev = 0.0;
    for (float& v : s) {
        double y = v - xPrev + r * yPrev;
        xPrev = v, yPrev = y;
        v = static_cast<float>(y);
    }
}

float peakOf(const Signal& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

float rmsOf(const Signal& s) {
    if (s.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / s.size()));
}

float loudnessOf(const Signal& s) {
    int w = samplesFor(0.05), n = static_cast<int>(s.size());
    // A signal no longer than the window of 1103 samples is measured whole.
    if (n <= w) return rmsOf(s);
    double sum = 0.0, best = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
        if (i >= w) sum -= static_cast<double>(s[i - w]) * s[i - w];
        if (i >= w - 1) best = std::max(best, sum);
    }
    // Adding and subtracting squares can leave a tiny negative rounding error, which the square
    // root must not see.
    return static_cast<float>(std::sqrt(std::max(best, 0.0) / w));
}

void normalize(Signal& s, float loudness, float maxPeak) {
    float l = loudnessOf(s), p = peakOf(s);
    if (l <= 0.0f || p <= 0.0f) return;
    // The smaller gain wins: doubling for loudness gives way to 1.5 when a peak of 0.6 may reach
    // only 0.9.
    float g = std::min(loudness / l, maxPeak / p);
    for (float& v : s) v *= g;
}

void saturate(Signal& s, float drive) {
    // Dividing by tanh(drive) maps a full-scale sample back to 1; drive must not be zero.
    float norm = 1.0f / std::tanh(drive);
    for (float& v : s) v = std::tanh(v * drive) * norm;
}

}  // namespace datagen::synth
