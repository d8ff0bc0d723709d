// Renders the effect model: oscillators, filtered noise and formant voices.
#include "synth_layers.h"

#include <algorithm>
#include <cmath>

namespace datagen::synth {

// Turns the parameter structs into finished mono signals along two paths. An effect sums its tones
// and then its noise bands into one buffer, with optional saturation of the mix. A vocal drives
// three parallel formant filters with a harmonic source and adds filtered breath. Both paths seed
// their own random source, so equal parameters repeat the same samples, and both end by removing
// the offset and then fading the edges.
const Vowel VOWEL_A{730, 1090, 2440};
const Vowel VOWEL_O{570, 840, 2410};
const Vowel VOWEL_U{320, 870, 2240};
const Vowel VOWEL_E{530, 1840, 2480};
const Vowel VOWEL_UH{640, 1190, 2390};

namespace {

// Exponential glide from a to b over `time` seconds, then held.
double glideAt(double t, double a, double b, double time) {
    if (time <= 0.0 || t >= time) return b;
    // Equal times give equal pitch ratios: halfway from 200 to 800 Hz is 400, not 500. Both ends
    // must be positive.
    return a * std::pow(b / a, t / time);
}

double waveAt(Wave wave, double phase) {  // phase in [0, 1)
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * PI * phase);
        case Wave::Triangle:
            return 4.0 * std::fabs(phase - 0.5) - 1.0;
        case Wave::Square:
            return phase < 0.5 ? 0.7 : -0.7;
        case Wave::Saw:
            return 2.0 * phase - 1.0;
    }
    return 0.0;
}

void addTone(Signal& out, const Tone& tone) {
    double phase = 0.0;
    int start = samplesFor(tone.delay);
    for (int i = start; i < static_cast<int>(out.size()); ++i) {
        double t = static_cast<double>(i - start) / RATE;
        double env = attackDecay(t, tone.attack, tone.decay);
        // The time test keeps the layer alive during its attack, where the envelope starts at 0;
        // after that, a tiny level means the rest is inaudible.
        if (env < 1e-5 && t > tone.attack) break;
        double hz = glideAt(t, tone.startHz, tone.endHz, tone.glide);
        if (tone.vibratoDepth > 0.0) hz *= 1.0 + tone.vibratoDepth * std::sin(2.0 * PI * tone.vibratoHz * t);
        out[i] += static_cast<float>(waveAt(tone.wave, phase) * env * tone.gain);
        // Summing the phase step by step keeps the wave continuous while the pitch moves;
        // computing it from t times the current pitch would make it jump.
        phase += hz / RATE;
        phase -= std::floor(phase);
    }
}

void addNoise(Signal& out, const NoiseBand& band, Rng& rng) {
    Biquad filter;
    double density = 1.0 - std::clamp(band.grain, 0.0, 0.999);
    // Dropping samples lowers the noise power, so the survivors are raised to match: a grain of
    // 0.75 keeps a quarter of them at twice the amplitude.
    float lift = static_cast<float>(1.0 / std::sqrt(density));
    int start = samplesFor(band.delay);
    for (int i = start; i < static_cast<int>(out.size()); ++i) {
        double t = static_cast<double>(i - start) / RATE;
        double env = attackDecay(t, band.attack, band.decay);
        if (env < 1e-5 && t > band.attack) break;
        // New coefficients every 16 samples, about 0.7 ms, follow the glide closely at less cost.
        // The filter's delays are kept across the change.
        if ((i - start) % 16 == 0)
            filter.set(band.kind, glideAt(t, band.startHz, band.endHz, band.glide), band.q);
        float x = rng.noise();
        if (density < 1.0) x = rng.uniform() < density ? x * lift : 0.0f;
        out[i] += static_cast<float>(filter.process(x) * env * band.gain);
    }
}

Vowel mixVowel(const Vowel& a, const Vowel& b, double k) {
    return {a.f1 + (b.f1 - a.f1) * k, a.f2 + (b.f2 - a.f2) * k, a.f3 + (b.f3 - a.f3) * k};
}

}  // namespace

Signal render(const Effect& effect) {
    Signal out(samplesFor(effect.length), 0.0f);
    Rng rng(effect.seed);
    for (const Tone& tone : effect.tones) addTone(out, tone);
    // The bands draw from one random sequence, so reordering them or changing the length of one
    // alters the noise of those after it.
    for (const NoiseBand& band : effect.noises) addNoise(out, band, rng);
    if (effect.drive > 0.0) {
        // Bringing the peak to 1 first makes drive act equally hard however many layers were
        // summed and at whatever gains.
        float p = peakOf(out);
        if (p > 0.0f)
            for (float& v : out) v /= p;
        saturate(out, static_cast<float>(effect.drive));
    }
    // The fades come last because the offset filter could otherwise leave the ends away from zero.
    removeDc(out);
    fadeEdges(out, 0.001, 0.012);
    return out;
}

Signal renderVocal(const Vocal& v) {
    int n = samplesFor(v.length);
    Signal out(n, 0.0f);
    Rng rng(v.seed);
    Biquad formants[3], breathFilter;
    const double formantGain[3] = {1.0, 0.55, 0.3};
    // The minimum of 0.05 s keeps the division by voiceLen valid when the breath lead takes up the
    // whole length.
    double voiceStart = v.breathLead, voiceLen = std::max(0.05, v.length - v.breathLead);
    double phase = 0.0, jitter = 0.0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        double vt = t - voiceStart, k = std::clamp(vt / voiceLen, 0.0, 1.0);
        if (i % 16 == 0) {
            Vowel w = mixVowel(v.from, v.to, k);
            const double f[3] = {w.f1, w.f2, w.f3};
            for (int j = 0; j < 3; ++j)
                formants[j].set(Biquad::Kind::BandPass, f[j], f[j] / (60.0 + 30.0 * j));
            breathFilter.set(Biquad::Kind::BandPass, w.f2, 1.2);
            // Blending 30 percent of new noise into the old value makes the pitch wander rather
            // than leap at each update.
            jitter = jitter * 0.7 + 0.3 * rng.noise() * v.rasp * 0.08;
        }
        // Pitch: start -> peak over the first quarter, then -> end.
        double hz =
            k < 0.25 ? glideAt(k, v.startHz, v.peakHz, 0.25) : glideAt(k - 0.25, v.peakHz, v.endHz, 0.75);
        hz *= 1.0 + jitter + v.vibratoDepth * std::sin(2.0 * PI * v.vibratoHz * t);
        // Glottal source: harmonics falling at about 12 dB per octave, kept below 5 kHz.
        double src = 0.0;
        if (vt >= 0.0) {
            // At 160 Hz this gives 31 harmonics, and a pitch above 5 kHz still keeps its
            // fundamental.
            int harmonics = std::max(1, static_cast<int>(5000.0 / hz));
            // Whole multiples of the phase stay continuous when it wraps from 1 to 0.
            for (int h = 1; h <= harmonics; ++h) src += std::sin(2.0 * PI * phase * h) / std::pow(h, 1.1);
            phase += hz / RATE;
            phase -= std::floor(phase);
        }
        double voiceEnv = vt < 0.0 ? 0.0 : std::min(1.0, vt / v.attack);
        double tail = v.length - t;
        // The release scales the attack level instead of replacing it, so the two may overlap in a
        // very short voice.
        if (tail < v.release) voiceEnv *= tail / v.release;
        double voiced = 0.0;
        for (int j = 0; j < 3; ++j)
            voiced += formants[j].process(static_cast<float>(src * voiceEnv)) * formantGain[j];
        // Breath: strong before the voice ('h'), a little under it, fading with the voice.
        double breathEnv =
            vt < 0.0 ? std::min(1.0, t / 0.02) : v.breath * voiceEnv + std::max(0.0, 1.0 - vt / 0.04);
        double breath = breathFilter.process(rng.noise()) * breathEnv * 0.5;
        out[i] = static_cast<float>(voiced * 0.35 + breath);
    }
    removeDc(out);
    fadeEdges(out, 0.003, 0.02);
    return out;
}

}  // namespace datagen::synth
