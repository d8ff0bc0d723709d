// Sound effect recipes: each effect is a handful of layers with fixed seeds.
#include "sound_effects.h"

#include "platform/data_files.h"

#include <cmath>

#include "synth_layers.h"

namespace datagen {

using namespace synth;
using K = Biquad::Kind;

namespace {

constexpr double MAX_PEAK_DB = -1.5;  // headroom for the encoder's overshoot

// Loudness (see synth::loudnessOf) of each family, in dB below full scale. Hits and voices
// lead, swings and the walk sit underneath them.
constexpr double IMPACT_DB = -12.0, VOICE_DB = -13.0, SWING_DB = -16.0, QUIET_DB = -19.0;

float fromDb(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

// The last step of each recipe. It works on its own copy and gives normalize both a loudness
// target and a peak ceiling, so the gains inside a recipe set only the balance between its layers,
// while the family constant sets how loud the effect is against the others.
Signal leveled(Signal s, double loudnessDb) {
    normalize(s, fromDb(loudnessDb), fromDb(MAX_PEAK_DB));
    return s;
}

// Fills a Tone from positional arguments, times in seconds. Vibrato is not among them and keeps
// the Tone's defaults; gong and bounce set it on the result.
Tone tone(Wave wave, double fromHz, double toHz, double glide, double decay, double gain, double delay = 0.0,
          double attack = 0.002) {
    Tone t;
    t.wave = wave, t.startHz = fromHz, t.endHz = toHz, t.glide = glide;
    t.decay = decay, t.gain = gain, t.delay = delay, t.attack = attack;
    return t;
}

// Unlike in tone(), q comes between glide and decay, so the two argument lists can't be swapped.
// The grain field keeps its default unless the caller sets it afterwards.
NoiseBand noise(K kind, double fromHz, double toHz, double glide, double q, double decay, double gain,
                double delay = 0.0, double attack = 0.001) {
    NoiseBand n;
    n.kind = kind, n.startHz = fromHz, n.endHz = toHz, n.glide = glide, n.q = q;
    n.decay = decay, n.gain = gain, n.delay = delay, n.attack = attack;
    return n;
}

// The body is a sine dropping from 160 to 55 Hz; the short low-passed noise gives the slap and the
// band around 600 Hz fills in between.
Signal softPunch() {
    Effect e;
    e.length = 0.25, e.seed = 101, e.drive = 2.0;
    e.tones = {tone(Wave::Sine, 160, 55, 0.07, 0.14, 1.0)};
    e.noises = {noise(K::LowPass, 3000, 600, 0.04, 0.7, 0.06, 0.8),
                noise(K::BandPass, 700, 500, 0.1, 1.2, 0.12, 0.5)};
    return leveled(render(e), IMPACT_DB);
}

Signal kick() {
    Effect e;
    e.length = 0.32, e.seed = 102, e.drive = 2.5;
    e.tones = {tone(Wave::Sine, 120, 42, 0.1, 0.22, 1.0)};
    // Equal start and end frequencies with a glide of 0 make a fixed filter: a 25 ms click on top
    // of the falling thud.
    e.noises = {noise(K::HighPass, 2500, 2500, 0.0, 0.7, 0.025, 0.7),
                noise(K::BandPass, 500, 250, 0.1, 1.0, 0.15, 0.6)};
    return leveled(render(e), IMPACT_DB + 1.0);
}

Signal headbutt() {
    Effect e;
    e.length = 0.4, e.seed = 103, e.drive = 1.8;
    // These three sines hardly glide and their frequencies are not whole multiples of each other,
    // so they sound like a hard knock rather than a note.
    e.tones = {tone(Wave::Sine, 95, 50, 0.1, 0.25, 1.0), tone(Wave::Sine, 310, 300, 0.1, 0.12, 0.5),
               tone(Wave::Sine, 720, 700, 0.1, 0.07, 0.3)};
    e.noises = {noise(K::BandPass, 1200, 900, 0.05, 2.0, 0.04, 0.5)};
    return leveled(render(e), IMPACT_DB + 1.0);
}

// A body meeting the mat, with a small second bounce.
Signal hitGround(int variant) {
    // Variant 0 is the higher fall with the later bounce; any other value gets the lower one. For
    // variant 0 the first thud falls from 75 to 37.5 Hz, and the bounce follows 0.11 s later from
    // about 71 Hz at roughly a third of the gain.
    double f = variant == 0 ? 75.0 : 64.0, second = variant == 0 ? 0.11 : 0.09;
    Effect e;
    e.length = 0.5, e.seed = 110 + variant, e.drive = 2.0;
    e.tones = {tone(Wave::Sine, f, f * 0.5, 0.12, 0.3, 1.0),
               tone(Wave::Sine, f * 0.95, f * 0.55, 0.08, 0.15, 0.35, second)};
    e.noises = {noise(K::LowPass, 600, 150, 0.2, 0.8, 0.25, 0.8),
                noise(K::LowPass, 400, 200, 0.1, 0.8, 0.12, 0.3, second)};
    if (variant == 1) e.noises.push_back(noise(K::BandPass, 1800, 1200, 0.03, 1.0, 0.03, 0.4));
    return leveled(render(e), IMPACT_DB);
}

Signal endJump() {
    Effect e;
    e.length = 0.3, e.seed = 120, e.drive = 1.5;
    // The second sine and the second noise start 30 ms after the first pair and are weaker, so the
    // landing is heard as two touches close together.
    e.tones = {tone(Wave::Sine, 110, 50, 0.08, 0.12, 1.0), tone(Wave::Sine, 100, 50, 0.08, 0.1, 0.7, 0.03)};
    e.noises = {noise(K::LowPass, 1500, 300, 0.06, 0.7, 0.08, 0.7),
                noise(K::LowPass, 1300, 300, 0.06, 0.7, 0.07, 0.5, 0.03)};
    return leveled(render(e), IMPACT_DB - 2.0);
}

Signal jump() {
    Effect e;
    e.length = 0.35, e.seed = 121;
    e.tones = {tone(Wave::Sine, 90, 60, 0.05, 0.06, 0.4)};
    e.noises = {noise(K::LowPass, 1200, 800, 0.05, 0.7, 0.05, 0.6),
                noise(K::BandPass, 400, 1600, 0.25, 1.5, 0.2, 1.0, 0.0, 0.08)};
    return leveled(render(e), SWING_DB);
}

// An arm or leg cutting the air: band-passed noise whose centre sweeps.
Signal whoosh(int variant) {
    struct Params {
        double from, to, q, attack, decay, length;
    };
    // One row per variant, indexed without a check, so variant must be 0 to 5. Rows 2 and 5 have
    // from above to and sweep downwards; the others rise.
    static const Params table[6] = {{500, 2000, 2.0, 0.07, 0.18, 0.32}, {700, 2600, 2.5, 0.05, 0.15, 0.28},
                                    {1800, 500, 1.8, 0.08, 0.20, 0.35}, {400, 1500, 1.5, 0.10, 0.22, 0.40},
                                    {900, 3000, 3.0, 0.04, 0.12, 0.25}, {1200, 600, 2.2, 0.09, 0.20, 0.36}};
    const Params& p = table[variant];
    Effect e;
    e.length = p.length, e.seed = 130 + variant;
    // The sweep lasts through the attack and half the decay, so the centre moves while the sound
    // is still strong: 0.07 + 0.09 = 0.16 s for variant 0. The quieter second band follows the
    // same path 1.6 times higher, from 800 to 3200 Hz there.
    double sweep = p.attack + p.decay * 0.5;
    e.noises = {
        noise(K::BandPass, p.from, p.to, sweep, p.q, p.decay, 1.0, 0.0, p.attack),
        noise(K::BandPass, p.from * 1.6, p.to * 1.6, sweep, p.q * 1.5, p.decay * 0.8, 0.4, 0.0, p.attack)};
    return leveled(render(e), SWING_DB);
}

Signal fallWind() {
    Effect e;
    // Wind for a longer drop: both bands sink together over most of the 0.7 s, and with no tone
    // layer there is no pitch to hear.
    e.length = 0.7, e.seed = 140;
    e.noises = {noise(K::BandPass, 1600, 300, 0.6, 1.2, 0.5, 1.0, 0.0, 0.12),
                noise(K::LowPass, 800, 200, 0.5, 0.7, 0.5, 0.5, 0.0, 0.1)};
    return leveled(render(e), SWING_DB - 1.0);
}

// Grunts of a fighter taking a hit.
Signal hitReact(int variant) {
    struct Params {
        double start, peak, end;
        const Vowel *from, *to;
        double length, rasp;
    };
    // Variant must be 0 to 8. Pitch rises from start to peak and then drops to end, below where it
    // began; row 5 names the same vowel twice and so keeps its colour.
    static const Params table[9] = {
        {150, 170, 105, &VOWEL_UH, &VOWEL_U, 0.30, 0.2}, {175, 190, 120, &VOWEL_O, &VOWEL_U, 0.28, 0.1},
        {135, 150, 95, &VOWEL_A, &VOWEL_UH, 0.34, 0.3},  {190, 210, 140, &VOWEL_E, &VOWEL_UH, 0.25, 0.1},
        {160, 180, 100, &VOWEL_UH, &VOWEL_O, 0.38, 0.5}, {145, 160, 110, &VOWEL_O, &VOWEL_O, 0.26, 0.2},
        {200, 230, 150, &VOWEL_A, &VOWEL_O, 0.30, 0.2},  {125, 140, 90, &VOWEL_U, &VOWEL_UH, 0.36, 0.6},
        {170, 195, 115, &VOWEL_UH, &VOWEL_U, 0.22, 0.3}};
    const Params& p = table[variant];
    Vocal v;
    v.seed = 150 + variant, v.length = p.length;
    v.startHz = p.start, v.peakHz = p.peak, v.endHz = p.end;
    v.from = *p.from, v.to = *p.to, v.rasp = p.rasp;
    // The release scales with the length, so short grunts don't lose most of their body to it:
    // 0.12 s for a 0.30 s grunt.
    v.attack = 0.01, v.release = p.length * 0.4, v.breath = 0.12;
    return leveled(renderVocal(v), VOICE_DB);
}

// The long groan of a knockout.
Signal knockout() {
    Vocal v;
    v.seed = 160, v.length = 1.1;
    // The pitch barely rises, then sinks to 85 Hz, well over an octave below its start; the
    // vibrato and strong rasp make it waver on the way.
    v.startHz = 210, v.peakHz = 230, v.endHz = 85;
    v.from = VOWEL_A, v.to = VOWEL_O;
    v.vibratoHz = 5.5, v.vibratoDepth = 0.03, v.rasp = 0.7, v.breath = 0.2;
    v.attack = 0.02, v.release = 0.45;
    return leveled(renderVocal(v), VOICE_DB + 1.0);
}

// The shout that sometimes replaces a swing.
Signal hah(int variant) {
    // Each row holds start, peak and end pitch in Hz, and length has a matching entry, so variant
    // must be 0 to 2. Variant 1 is the highest and shortest, and the only one that ends on a
    // different vowel.
    static const double pitch[3][3] = {{200, 250, 180}, {230, 270, 200}, {180, 220, 150}};
    static const double length[3] = {0.32, 0.28, 0.38};
    Vocal v;
    v.seed = 170 + variant, v.length = length[variant];
    v.startHz = pitch[variant][0], v.peakHz = pitch[variant][1], v.endHz = pitch[variant][2];
    v.from = VOWEL_A, v.to = variant == 1 ? VOWEL_E : VOWEL_UH;
    v.breathLead = 0.05, v.breath = 0.25, v.rasp = 0.25;
    v.attack = 0.01, v.release = 0.1;
    return leveled(renderVocal(v), VOICE_DB + 1.0);
}

// Two barefoot steps on the mat; whatever rings past the end is wrapped to the start, so
// the loop has no seam.
Signal walk() {
    // The steps are evenly spaced even across the loop point: 0.45 s from the first to the second,
    // and 0.4 + 0.05 = 0.45 s from the second to the next first. Changing the loop length or one
    // step alone makes the walk limp.
    const double loop = 0.9, steps[2] = {0.05, 0.5};
    Signal out(samplesFor(loop), 0.0f);
    for (int s = 0; s < 2; ++s) {
        Effect e;
        e.length = 0.3, e.seed = 180 + s;
        e.tones = {tone(Wave::Sine, 90 - 8 * s, 60, 0.05, 0.06, 0.4)};
        e.noises = {noise(K::LowPass, 900, 300, 0.05, 0.7, 0.07, 1.0),
                    noise(K::BandPass, 2000, 1500, 0.1, 0.8, 0.08, 0.15, 0.0, 0.02)};
        Signal step = render(e);
        int at = samplesFor(steps[s]);
        // Adding instead of assigning lets overlapping tails mix, and the modulo keeps the index
        // inside the loop wherever a step starts.
        for (size_t i = 0; i < step.size(); ++i) out[(at + i) % out.size()] += step[i];
    }
    return leveled(out, QUIET_DB);
}

// A large gong: inharmonic partials with their own decays and a soft mallet.
Signal gong() {
    struct Partial {
        double ratio, decay, gain;
    };
    // The first two partials are nearly equal, 98 and about 98.4 Hz, so they beat slowly, roughly
    // once in 2.5 s. Higher partials die sooner, which darkens the sound as it rings.
    static const Partial partials[] = {
        {1.0, 3.4, 1.0},  {1.004, 3.0, 0.6}, {1.52, 2.6, 0.6},  {2.0, 2.2, 0.4},    {2.61, 1.8, 0.35},
        {2.98, 1.6, 0.3}, {3.52, 1.3, 0.25}, {4.21, 1.0, 0.2},  {5.13, 0.8, 0.15},  {6.4, 0.6, 0.1},
        {7.3, 0.5, 0.08}, {8.9, 0.45, 0.06}, {10.6, 0.4, 0.05}, {12.8, 0.35, 0.04}, {15.1, 0.3, 0.03}};
    const double base = 98.0;
    Effect e;
    e.length = 3.6, e.seed = 190;
    int n = 0;
    for (const Partial& p : partials) {
        // Each partial starts 1.2% sharp and settles within 0.35 s, the fundamental from about
        // 99.2 to 98 Hz. The first four start at once; from n = 4 the attack grows from 0.08 s to
        // 0.23 s at n = 14.
        Tone t = tone(Wave::Sine, base * p.ratio * 1.012, base * p.ratio, 0.35, p.decay, p.gain, 0.0,
                      n < 4 ? 0.004 : 0.02 + 0.015 * n);  // the middle partials bloom a little later
        // Every third partial, from n = 2 on, gets a faint vibrato of its own rate, 3.8 Hz at n =
        // 2 and 8.6 Hz at n = 14, so the shimmer doesn't pulse in step.
        if (n % 3 == 2) t.vibratoHz = 3.0 + n * 0.4, t.vibratoDepth = 0.002;
        e.tones.push_back(t);
        ++n;
    }
    e.noises = {noise(K::LowPass, 800, 400, 0.05, 0.7, 0.08, 0.5),
                noise(K::BandPass, 2500, 1800, 1.0, 3.0, 1.2, 0.05, 0.0, 0.1)};
    return leveled(render(e), IMPACT_DB + 1.0);
}

Signal click() {
    Effect e;
    e.length = 0.06, e.seed = 200;
    // The 0.5 ms attacks matter here: the second tone decays in 8 ms, and the default 2 ms attack
    // would blunt much of it.
    e.tones = {tone(Wave::Sine, 2200, 1800, 0.02, 0.02, 0.6, 0.0, 0.0005),
               tone(Wave::Sine, 4500, 4500, 0.0, 0.008, 0.3, 0.0, 0.0005)};
    e.noises = {noise(K::HighPass, 3000, 3000, 0.0, 0.7, 0.006, 0.4, 0.0, 0.0005)};
    return leveled(render(e), SWING_DB);
}

// A rubber ball on the floor.
Signal ballBounce(int variant) {
    static const double scale[3] = {1.0, 1.15, 0.88};
    // The variants start at 260, 299 and about 229 Hz. The triangle starts an octave above and
    // adds a brief edge.
    double f = 260.0 * scale[variant];
    Effect e;
    e.length = 0.25, e.seed = 210 + variant;
    e.tones = {tone(Wave::Sine, f, f * 0.7, 0.05, 0.12, 1.0),
               tone(Wave::Triangle, f * 2, f * 1.45, 0.05, 0.06, 0.2)};
    e.noises = {noise(K::LowPass, 1500, 800, 0.02, 0.7, 0.02, 0.4)};
    return leveled(render(e), IMPACT_DB - 2.0);
}

// A springy knock: a ball fended off, or a bomb landing.
Signal bounce() {
    Effect e;
    e.length = 0.3, e.seed = 220;
    Tone boing = tone(Wave::Sine, 330, 240, 0.2, 0.22, 1.0);
    // A fast 18 Hz wobble on the long tone makes it springy; the lower sine is only the short
    // thump of contact.
    boing.vibratoHz = 18.0, boing.vibratoDepth = 0.03;
    e.tones = {boing, tone(Wave::Sine, 120, 70, 0.05, 0.08, 0.6)};
    e.noises = {noise(K::BandPass, 1000, 800, 0.03, 1.0, 0.03, 0.4)};
    return leveled(render(e), IMPACT_DB - 1.0);
}

// A burning fuse: two seconds of crackle and hiss.
Signal sparkler() {
    Effect e;
    e.length = 2.0, e.seed = 230;
    // A decay of 20 s is ten times the effect's length, so the level hardly falls and the fuse
    // burns steadily to the end.
    NoiseBand crackle = noise(K::HighPass, 3000, 3000, 0.0, 0.7, 20.0, 1.0, 0.0, 0.15);
    crackle.grain = 0.985;
    NoiseBand pops = noise(K::BandPass, 1500, 1500, 0.0, 1.0, 20.0, 0.6, 0.0, 0.15);
    pops.grain = 0.995;
    e.noises = {crackle, pops, noise(K::BandPass, 6000, 6000, 0.0, 0.7, 20.0, 0.25, 0.0, 0.2)};
    Signal s = render(e);
    // The fades come before leveled, so that loudness is set on the signal as it will be heard;
    // the decays alone would leave the end cut off abruptly.
    fadeEdges(s, 0.05, 0.2);
    return leveled(s, QUIET_DB);
}

Signal explosion() {
    Effect e;
    // This has the strongest drive of the effects, and its target of -10 dB is the highest too.
    e.length = 1.6, e.seed = 240, e.drive = 3.0;
    NoiseBand crackle = noise(K::BandPass, 2000, 600, 0.5, 1.0, 0.6, 0.5);
    crackle.grain = 0.97;
    e.tones = {tone(Wave::Sine, 70, 28, 0.5, 0.9, 1.0)};
    e.noises = {noise(K::LowPass, 4000, 150, 0.8, 0.8, 1.3, 1.2, 0.0, 0.003), crackle};
    Signal s = render(e);
    fadeEdges(s, 0.001, 0.1);
    return leveled(s, IMPACT_DB + 2.0);
}

}  // namespace

// Builds every effect under its lookup name. Variants count from 0 in the recipes but from 1 in
// the names. The counts come from data_files, so raising one also needs more rows in the recipe:
// whoosh has 6, hitReact 9, hah and ballBounce 3 each, and hitGround tells only two apart.
std::vector<SoundEffect> makeSoundEffects() {
    std::vector<SoundEffect> out;
    // Stored under the lowered names the game looks up.
    auto add = [&out](const std::string& path, Signal s) {
        out.push_back({data_files::storedName(path), std::move(s)});
    };
    using namespace data_files;
    add(SOUND_HEADBUTT, headbutt());
    for (int i = 0; i < SOUND_HIT_GROUND_COUNT; ++i) add(numberedSound(SOUND_HIT_GROUND, i + 1), hitGround(i));
    for (int i = 0; i < SOUND_HIT_REACT_COUNT; ++i) add(numberedSound(SOUND_HIT_REACT, i + 1), hitReact(i));
    add(SOUND_KICK, kick());
    add(SOUND_SOFT_PUNCH, softPunch());
    for (int i = 0; i < SOUND_WHOOSH_COUNT; ++i) add(numberedSound(SOUND_WHOOSH, i + 1), whoosh(i));
    add(SOUND_KO, knockout());
    add(SOUND_FALL_WIND, fallWind());
    add(SOUND_JUMP, jump());
    add(SOUND_END_JUMP, endJump());
    add(SOUND_WALK, walk());
    for (int i = 0; i < SOUND_HAH_COUNT; ++i) add(numberedSound(SOUND_HAH, i + 1), hah(i));
    add(SOUND_CLICK, click());
    add(SOUND_EXPLOSION, explosion());
    add(SOUND_BOUNCE, bounce());
    add(SOUND_SPARKLER, sparkler());
    for (int i = 0; i < SOUND_BALL_BOUNCE_COUNT; ++i) add(numberedSound(SOUND_BALL_BOUNCE, i + 1), ballBounce(i));
    add(SOUND_GONG, gong());
    return out;
}

}  // namespace datagen
