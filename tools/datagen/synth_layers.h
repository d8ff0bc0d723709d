// The parameter model of a sound effect: pitched layers, filtered noise layers and vocal sounds.
#pragma once

#include <cstdint>
#include <vector>

#include "synth.h"

namespace datagen::synth {

// Oscillator wave shapes.
enum class Wave { Sine, Triangle, Square, Saw };

// One pitched layer: a gliding oscillator under an attack/decay envelope.
struct Tone {
    Wave wave = Wave::Sine;
    double startHz = 220.0;     // pitch at the layer's start
    double endHz = 220.0;       // pitch reached after `glide` seconds (exponential glide)
    double glide = 0.1;         // glide time
    double delay = 0.0;         // start time within the effect
    double attack = 0.002;      // linear rise
    double decay = 0.2;         // time to fall by 60 dB after the attack
    double gain = 1.0;          // layer level
    double vibratoHz = 0.0;     // pitch wobble rate
    double vibratoDepth = 0.0;  // pitch wobble as a fraction of the pitch
};

// One noise layer: white noise through a filter whose frequency glides, under an envelope.
struct NoiseBand {
    Biquad::Kind kind = Biquad::Kind::BandPass;
    double startHz = 1000.0;  // filter frequency at the layer's start
    double endHz = 1000.0;    // filter frequency after `glide` seconds
    double glide = 0.1;       // glide time
    double q = 1.0;           // resonance
    double delay = 0.0;       // start time
    double attack = 0.002;    // linear rise
    double decay = 0.2;       // time to fall by 60 dB
    double gain = 1.0;        // layer level
    double grain = 0.0;       // 0 = smooth noise; towards 1 = sparse crackling impulses
};

// A whole effect: layers summed, optionally saturated, trimmed to its length.
struct Effect {
    double length = 0.3;            // seconds
    uint64_t seed = 1;              // noise seed
    std::vector<Tone> tones;        // pitched layers
    std::vector<NoiseBand> noises;  // noise layers
    double drive = 0.0;             // saturation (0 = none)
};

// Vowel formant frequencies (Hz) of a voice.
struct Vowel {
    double f1, f2, f3;
};
extern const Vowel VOWEL_A, VOWEL_O, VOWEL_U, VOWEL_E, VOWEL_UH;

// A short vocal sound: breath, then a voiced vowel gliding between two vowels and three pitches.
struct Vocal {
    double length = 0.35;       // seconds
    uint64_t seed = 1;          // breath and jitter seed
    double startHz = 160.0;     // pitch at the start of voicing
    double peakHz = 180.0;      // pitch at a quarter of the voicing
    double endHz = 110.0;       // pitch at the end
    Vowel from = VOWEL_UH;      // vowel at the start
    Vowel to = VOWEL_U;         // vowel at the end
    double breathLead = 0.0;    // seconds of breath ('h') before the voice sets in
    double breath = 0.15;       // breath level under the voice
    double attack = 0.015;      // voice rise
    double release = 0.12;      // voice fall at the end
    double vibratoHz = 0.0;     // pitch wobble rate
    double vibratoDepth = 0.0;  // pitch wobble fraction
    double rasp = 0.0;          // roughness (random pitch jitter), 0..1
};

// Renders an effect to a mono signal of its length.
Signal render(const Effect& effect);
// Renders a vocal sound.
Signal renderVocal(const Vocal& vocal);

}  // namespace datagen::synth
