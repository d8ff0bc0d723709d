// The music loop: a score of four eight-bar sections, mixed in stereo with a ping-pong echo.
#include "music.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "music_instruments.h"
#include "synth.h"

namespace datagen {

using namespace synth;

namespace {

constexpr double STEP = 60.0 / 128.0 / 4.0;  // one sixteenth note in seconds
constexpr int BARS = 32;
constexpr int STEPS_PER_BAR = 16;

// D minor pentatonic, degree 0 = D4; negative degrees go below.
int degreeMidi(int degree, int octaveShift = 0) {
    static const int offsets[5] = {0, 3, 5, 7, 10};
    int octave = degree >= 0 ? degree / 5 : -((-degree + 4) / 5);
    int index = degree - octave * 5;
    return 62 + 12 * (octave + octaveShift) + offsets[index];
}

// Stereo mix buffer, longer than the loop so that ringing notes can be wrapped.
struct Mix {
    Signal left, right;
    explicit Mix(int samples) : left(samples, 0.0f), right(samples, 0.0f) {}
    // Adds a voice at time `steps` (sixteenths from the loop's start), pan 0 = left, 1 = right.
    void add(const Signal& voice, double steps, double gain, double pan) {
        int at = samplesFor(steps * STEP);
        float gl = static_cast<float>(gain * std::cos(pan * PI / 2)),
              gr = static_cast<float>(gain * std::sin(pan * PI / 2));
        for (size_t i = 0; i < voice.size() && at + i < left.size(); ++i) {
            left[at + i] += voice[i] * gl;
            right[at + i] += voice[i] * gr;
        }
    }
};

// The two melody voices.
enum class Instrument { Pluck, Flute };

// Plays a melody written as "degree:sixteenths" tokens ("r" is a rest), from a bar on.
void playMelody(Mix& mix, const std::string& score, int bar, Instrument instrument, int octaveShift,
                double gain, double pan) {
    std::istringstream in(score);
    std::string token;
    double step = bar * STEPS_PER_BAR;
    while (in >> token) {
        size_t colon = token.find(':');
        int length = std::stoi(token.substr(colon + 1));
        std::string what = token.substr(0, colon);
        if (what != "r") {
            int midi = degreeMidi(std::stoi(what), octaveShift);
            double seconds = length * STEP;
            Signal note = instrument == Instrument::Pluck ? music::pluck(midi, seconds, 1.0)
                                                          : music::flute(midi, seconds, 1.0);
            mix.add(note, step, gain, pan);
        }
        step += length;
    }
}

// Melodies, two bars per line.
const char* const THEME_A =
    "3:4 5:2 4:2 3:4 2:4  3:6 2:2 1:4 0:4 "
    "1:4 2:2 3:2 4:4 3:2 2:2  3:12 r:4 "
    "5:4 6:2 5:2 4:4 3:4  4:2 3:2 2:4 1:4 2:4 "
    "1:2 0:2 1:4 2:4 1:2 -1:2  0:12 r:4";
const char* const THEME_B =
    "5:8 4:4 3:4  4:8 3:8 "
    "2:4 3:4 4:4 5:4  3:16 "
    "6:8 5:4 4:4  5:6 4:2 3:8 "
    "2:4 1:4 2:4 3:4  0:16";
const char* const CALL =
    "5:2 5:2 r:4 4:2 4:2 r:4  3:2 3:2 r:4 2:4 3:4 "
    "5:4 4:4 3:4 2:4  1:4 2:4 3:4 4:4";

// Bass roots (MIDI) of the bars of each section.
const int BASS_A[8] = {38, 38, 41, 41, 38, 36, 43, 38};
const int BASS_B[8] = {38, 36, 43, 45, 41, 36, 43, 38};
const int BASS_C[8] = {38, 38, 38, 38, 41, 36, 43, 45};

void playBass(Mix& mix, const int roots[8], int firstBar, bool driving) {
    // Steps and octave jumps of one bar: a root on the beat, the octave and fifth answering.
    static const int pattern[][2] = {{0, 0}, {3, 0}, {6, 12}, {8, 0}, {10, 7}, {14, 12}};
    static const int calm[][2] = {{0, 0}, {8, 7}, {12, 12}};
    for (int b = 0; b < 8; ++b) {
        double barStep = (firstBar + b) * STEPS_PER_BAR;
        if (driving) {
            for (const auto& p : pattern)
                mix.add(music::bass(roots[b] + p[1], 2 * STEP, 1.0), barStep + p[0], 0.55, 0.5);
        } else {
            for (const auto& p : calm)
                mix.add(music::bass(roots[b] + p[1], 4 * STEP, 1.0), barStep + p[0], 0.55, 0.5);
        }
    }
}

// Soft plucked arpeggios over the bass roots (root, fifth, octave, fifth in eighths).
void playArpeggio(Mix& mix, const int roots[8], int firstBar, int bars) {
    static const int shape[8] = {12, 19, 24, 19, 12, 19, 24, 27};
    for (int b = 0; b < bars; ++b)
        for (int i = 0; i < 8; ++i)
            mix.add(music::pluck(roots[b] + shape[i] + 12, 2 * STEP, 1.0),
                    (firstBar + b) * STEPS_PER_BAR + 2 * i, 0.16, 0.3);
}

// The drum voices, rendered once for the whole loop.
struct Drums {
    Signal taiko = music::taiko(), clack = music::clack(), shaker = music::shaker();
};

// One bar of drums in a style: 0 calm, 1 groove, 2 full, 3 bridge, 4 roll into the top.
void playDrumBar(Mix& mix, const Drums& d, int bar, int style) {
    double s0 = bar * STEPS_PER_BAR;
    auto taiko = [&](int step, double g) { mix.add(d.taiko, s0 + step, 0.9 * g, 0.5); };
    auto clack = [&](int step, double g) { mix.add(d.clack, s0 + step, 0.35 * g, 0.7); };
    auto shaker = [&](int step, double g) { mix.add(d.shaker, s0 + step, 0.22 * g, 0.25); };
    switch (style) {
        case 0:
            taiko(0, 1.0), taiko(8, 0.6);
            for (int i = 0; i < 16; i += 4) shaker(i + 2, 0.6);
            break;
        case 1:
        case 2:
            taiko(0, 1.0), taiko(6, 0.7), taiko(8, 0.5), taiko(10, 0.8);
            clack(4, 1.0), clack(12, 1.0);
            for (int i = 0; i < 16; i += style == 2 ? 1 : 2) shaker(i, i % 2 ? 0.5 : (i % 4 ? 1.0 : 0.7));
            break;
        case 3:
            for (int step : {0, 3, 6, 8, 11, 14}) taiko(step, step % 8 == 0 ? 1.0 : 0.65);
            clack(4, 0.8), clack(12, 0.8);
            break;
        default:
            for (int i = 0; i < 16; ++i) taiko(i, 0.35 + 0.6 * i / 15.0);
            break;
    }
}

// A stereo echo (three sixteenths, crossing sides) run over two passes of the loop, keeping the
// second, so the echo of the loop's end is heard at its start as it would be when looping.
void pingPongEcho(Signal& left, Signal& right) {
    const int n = static_cast<int>(left.size()), delay = samplesFor(3 * STEP);
    const float feedback = 0.32f, wet = 0.22f;
    Signal dl(delay, 0.0f), dr(delay, 0.0f);
    Signal outL(n), outR(n);
    int pos = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            float el = dl[pos], er = dr[pos];
            dl[pos] = right[i] * 0.5f + er * feedback;  // crossing sides
            dr[pos] = left[i] * 0.5f + el * feedback;
            pos = (pos + 1) % delay;
            if (pass == 1) outL[i] = left[i] + wet * el, outR[i] = right[i] + wet * er;
        }
    }
    left.swap(outL), right.swap(outR);
}

}  // namespace

std::vector<float> makeMusic() {
    const int loop = samplesFor(MUSIC_SECONDS);
    Mix mix(loop + samplesFor(4.0));
    Drums drums;

    // A: the theme on the plucked string over a driving bass.
    playMelody(mix, THEME_A, 0, Instrument::Pluck, 0, 0.5, 0.4);
    playBass(mix, BASS_A, 0, true);
    // B: the flute sings over arpeggios and a calm bass.
    playMelody(mix, THEME_B, 8, Instrument::Flute, 0, 0.42, 0.62);
    playArpeggio(mix, BASS_B, 8, 8);
    playBass(mix, BASS_B, 8, false);
    // A': the theme again, with the flute an octave lower underneath.
    playMelody(mix, THEME_A, 16, Instrument::Pluck, 0, 0.5, 0.4);
    playMelody(mix, THEME_A, 16, Instrument::Flute, -1, 0.22, 0.65);
    playBass(mix, BASS_A, 16, true);
    // C: the bridge, drums in front, a call on the string, a roll back into the top.
    playMelody(mix, CALL, 28, Instrument::Pluck, 0, 0.5, 0.45);
    playMelody(mix, CALL, 28, Instrument::Pluck, 1, 0.2, 0.6);
    playBass(mix, BASS_C, 24, true);
    playArpeggio(mix, BASS_C, 24, 4);  // an ostinato over the bridge's first half
    for (int b = 0; b < BARS; ++b) {
        int style = b < 8 ? (b < 2 ? 0 : 1) : b < 16 ? 0 : b < 24 ? 2 : b < 31 ? 3 : 4;
        playDrumBar(mix, drums, b, style);
    }

    // Wrap everything that rings past the loop's end to its start.
    for (size_t i = loop; i < mix.left.size(); ++i)
        mix.left[i - loop] += mix.left[i], mix.right[i - loop] += mix.right[i];
    mix.left.resize(loop), mix.right.resize(loop);
    pingPongEcho(mix.left, mix.right);

    // Level: well under the effects.
    Signal mid(loop);
    for (int i = 0; i < loop; ++i) mid[i] = 0.5f * (mix.left[i] + mix.right[i]);
    float peak = std::max(peakOf(mix.left), peakOf(mix.right));
    float gain = std::min(static_cast<float>(std::pow(10.0, -17.0 / 20.0)) / loudnessOf(mid),
                          static_cast<float>(std::pow(10.0, -3.0 / 20.0)) / peak);
    std::vector<float> out(2 * static_cast<size_t>(loop));
    for (int i = 0; i < loop; ++i) out[2 * i] = mix.left[i] * gain, out[2 * i + 1] = mix.right[i] * gain;
    return out;
}

}  // namespace datagen
