// The music's instruments: each renders one note as a mono signal.
#pragma once

#include "synth.h"

namespace datagen::music {

// Frequency of a MIDI note number.
double midiHz(int midi);
// A plucked zither string: bright attack, harmonics dying away from the top.
synth::Signal pluck(int midi, double seconds, double velocity);
// A breathy bamboo flute with delayed vibrato and a small scoop into the note.
synth::Signal flute(int midi, double seconds, double velocity);
// A round plucked bass.
synth::Signal bass(int midi, double seconds, double velocity);
// A big barrel drum: a low, falling boom with a skin slap.
synth::Signal taiko();
// A dry wooden clapper for the off-beats.
synth::Signal clack();
// A short high rattle of seeds.
synth::Signal shaker();

}  // namespace datagen::music
