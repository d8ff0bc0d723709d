// A two-player match for online play: fixed steps, inputs given, state kept and restored.
#pragma once

#include "input/player_inputs.h"
#include "platform/random.h"

#include <cstdint>

// Length of one simulated step of an online match.
constexpr double ONLINE_STEP_SECONDS = 1.0 / 60.0;

// Starts a two-player match whose course depends only on the given look, the random state and
// the two input streams: no wall clock, frame time, mouse or local setting is read inside it.
void startOnlineMatch(int look, RandomState state);
// Simulates step `step` with both players' inputs. With resimulating the step was simulated
// before a rollback: its sounds that were played already are not played again.
void stepOnlineMatch(int step, InputMask left, InputMask right, bool resimulating);
// After a rollback's re-simulation: sounds of the old history that the new one lacks are cut.
void finishOnlineRollback();
// A checksum over the whole match state.
[[nodiscard]] std::uint32_t matchStateChecksum();
// Appends one confirmed step, with the inputs both sides agree on, to the match's recording (once
// per step, in order): the file plays back with --play-recording to the same match.
void recordOnlineStep(InputMask left, InputMask right);
// Lets go of what an online match holds beside the match (its walk loops, its sound log, the
// given inputs); startMatch and endMatch call it, and nothing happens without an online match.
void closeOnlineMatch();
