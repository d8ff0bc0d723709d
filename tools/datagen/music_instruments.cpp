// Instrument voices of the music, built from additive partials and filtered noise.
#include "music_instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth_layers.h"

namespace datagen::music {

using namespace synth;

namespace {

// Renders single notes as mono signals, by two routes. The plucked string and the bass sum
// decaying sines in `additive`, and the flute runs its own oscillator sample by sample; all three
// make the signal longer than the asked length and let `release` fade its end, so a note overlaps
// the next one in the mix. The drums only fill in an `Effect` and leave the work to `render`.
// Noise is seeded from the pitch or a fixed number, so equal arguments give equal samples.
struct Partial {
    double ratio;  // of the fundamental
    double gain;   // level at the onset
    double decay;  // seconds to fall by 60 dB
};

// Sums decaying sine partials with phasor rotation (cheap and exact in pitch), skipping
// any partial at or above Nyquist.
Signal additive(double hz, double seconds, const std::vector<Partial>& partials) {
    Signal out(samplesFor(seconds), 0.0f);
    for (const Partial& p : partials) {
        double f = hz * p.ratio;
        // The cut is at 0.45 of the sample rate, a little below Nyquist at 0.5; a partial above it
        // would fold back as a false tone.
        if (f >= RATE * 0.45) continue;
        double w = 2.0 * PI * f / RATE, cw = std::cos(w), sw = std::sin(w);
        // exp(-6.9) is about 0.001, or -60 dB, so multiplying by this once per sample reaches that
        // level after `decay` seconds. The decay must be above zero.
        double damp = std::exp(-6.9 / (p.decay * RATE));
        double re = 1.0, im = 0.0, amp = p.gain;
        for (float& v : out) {
            // The sine part is taken, which starts at 0, so partials begin without a jump.
            v += static_cast<float>(im * amp);
            double nre = re * cw - im * sw;
            im = re * sw + im * cw, re = nre;
            amp *= damp;
        }
    }
    return out;
}

// A release at the end of a note so it stops without a click.
void release(Signal& s, double seconds) {
    // Capping at the signal's length lets a very short note fade throughout. The last sample is
    // multiplied by 0, and a length of zero skips the loop and its division.
    int n = static_cast<int>(s.size()), r = std::min(n, samplesFor(seconds));
    for (int i = 0; i < r; ++i) s[n - 1 - i] *= static_cast<float>(i) / r;
}

}  // namespace

// Twelve semitones double the frequency from A4 = 69: 81 gives 880 Hz, 62 about 293.7 Hz.
double midiHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Signal pluck(int midi, double seconds, double velocity) {
    double hz = midiHz(midi);
    std::vector<Partial> partials;
    const double position = 0.22;  // plucked near the bridge: a nasal, bright tone
    for (int k = 1; k <= 14; ++k) {
        double g = std::fabs(std::sin(k * PI * position)) / k;
        // The ratio stretches upper partials as a stiff string does: k = 14 sounds at about 15.6
        // times the fundamental, not 14. Its decay is about 0.32 s against 1.8 s for k = 1.
        partials.push_back({k * (1.0 + 0.0006 * k * k), g, 1.8 / (1.0 + 0.35 * (k - 1))});
    }
    // The string rings on for 0.25 s; only the last 0.06 s of that is the release.
    Signal s = additive(hz, seconds + 0.25, partials);
    Rng rng(static_cast<uint64_t>(midi) * 7919u + 17u);
    Biquad pick;
    pick.set(Biquad::Kind::BandPass, hz * 3.0, 1.0);
    for (int i = 0; i < samplesFor(0.012); ++i)
        s[i] += pick.process(rng.noise()) * 0.5f * (1.0f - i / (0.012f * RATE));
    fadeEdges(s, 0.001, 0.0);
    release(s, 0.06);
    for (float& v : s) v *= static_cast<float>(velocity);
    return s;
}

Signal flute(int midi, double seconds, double velocity) {
    double hz = midiHz(midi);
    Signal s(samplesFor(seconds + 0.12), 0.0f);
    Rng rng(static_cast<uint64_t>(midi) * 104729u + 5u);
    Biquad breath;
    breath.set(Biquad::Kind::BandPass, hz * 2.0, 2.0);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // Starts 3 % flat, about half a semitone, and is nearly in tune after 0.12 s.
        double scoop = 1.0 - 0.03 * std::exp(-t / 0.04);
        // Vibrato is absent until 0.25 s and reaches its full 0.6 % at 0.55 s, so short notes stay
        // straight.
        double vib =
            1.0 + 0.006 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.3)) * std::sin(2.0 * PI * 5.0 * t);
        double f = hz * scoop * vib;
        double env = std::min(1.0, t / 0.07);
        double tone = std::sin(2.0 * PI * phase) + 0.25 * std::sin(4.0 * PI * phase) +
                      0.08 * std::sin(6.0 * PI * phase);
        double air = breath.process(rng.noise()) * (0.35 + 0.5 * std::exp(-t / 0.05));
        s[i] = static_cast<float>((tone * 0.8 + air) * env);
        // The phase is summed in cycles because the frequency changes with each sample; computing
        // it from f * t would make the pitch swing wrongly. Dropping whole cycles is inaudible
        // since the overtones are whole multiples.
        phase += f / RATE;
        phase -= std::floor(phase);
    }
    release(s, 0.12);
    for (float& v : s) v *= static_cast<float>(velocity);
    return s;
}

Signal bass(int midi, double seconds, double velocity) {
    Signal s = additive(midiHz(midi), seconds + 0.05,
                        {{1, 1.0, 1.6}, {2, 0.45, 1.0}, {3, 0.2, 0.6}, {4, 0.1, 0.4}, {5, 0.05, 0.3}});
    fadeEdges(s, 0.004, 0.0);
    release(s, 0.05);
    for (float& v : s) v *= static_cast<float>(velocity);
    return s;
}

Signal taiko() {
    Effect e;
    e.length = 0.7, e.seed = 301, e.drive = 1.5;
    Tone body;
    body.startHz = 85, body.endHz = 55, body.glide = 0.08, body.decay = 0.55;
    NoiseBand skin, slap;
    // Equal start and end frequencies hold a noise band still; only the body glides, from 85 to 55
    // Hz.
    skin.kind = Biquad::Kind::LowPass, skin.startHz = skin.endHz = 300, skin.q = 0.7, skin.decay = 0.12,
    skin.gain = 0.6;
    slap.kind = Biquad::Kind::BandPass, slap.startHz = slap.endHz = 900, slap.decay = 0.02, slap.gain = 0.3;
    e.tones = {body};
    e.noises = {skin, slap};
    return render(e);
}

Signal clack() {
    Effect e;
    e.length = 0.08, e.seed = 302;
    Tone wood;
    wood.startHz = wood.endHz = 1300, wood.decay = 0.04, wood.gain = 0.6;
    NoiseBand knock;
    knock.startHz = knock.endHz = 1800, knock.q = 4.0, knock.decay = 0.03, knock.gain = 1.0;
    e.tones = {wood};
    e.noises = {knock};
    return render(e);
}

Signal shaker() {
    Effect e;
    e.length = 0.07, e.seed = 303;
    NoiseBand seeds;
    seeds.kind = Biquad::Kind::HighPass, seeds.startHz = seeds.endHz = 6000, seeds.q = 0.7;
    seeds.attack = 0.01, seeds.decay = 0.04;
    e.noises = {seeds};
    return render(e);
}

}  // namespace datagen::music
