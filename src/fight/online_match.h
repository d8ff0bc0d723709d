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
