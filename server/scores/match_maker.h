// Computer matches played by the game's own frame with scripted inputs, recorded as the game
// records them; for the service's tests and bench.
#pragma once

#include <cstdint>

#include "fight/match_recording.h"

// One match against the computer from the seed (its look, language, random state and the
// player's inputs), each frame dt long, until it ends or maxFrames; the recording with its result
// (no frames when it did not end). A guarding player holds back most of the time and lasts longer.
// Needs initVerifier's data.
// Without draw, the fighters are placed as the drawing would (the verifier's step): the same
// match, much faster, for the bench's many recordings.
[[nodiscard]] MatchRecording recordComputerMatch(std::uint32_t seed, double dt, long maxFrames, bool guard,
                                                 bool draw = true);
