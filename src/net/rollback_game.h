// What a rollback session drives: a deterministic game that can keep and restore its state.
#pragma once

#include <cstdint>

// The inputs of one player for one step, as bits (the game's nine inputs, 0..511).
using StepInput = std::uint16_t;

// Saved states a game keeps, keyed by step % ROLLBACK_RING; the session never rolls back
// further than ROLLBACK_RING - 1 steps.
constexpr int ROLLBACK_RING = 16;

class RollbackGame {
public:
    virtual ~RollbackGame() = default;
    // Keeps the current state, which is the state before step `step` is simulated.
    virtual void saveState(int step) = 0;
    // Restores the state kept for `step` (at most ROLLBACK_RING - 1 steps back).
    virtual void loadState(int step) = 0;
    // Simulates step `step` with the left (host) and right (guest) player's inputs. With
    // resimulating the step was simulated before a rollback: effects already shown for it
    // (sounds) are not repeated.
    virtual void advance(int step, StepInput left, StepInput right, bool resimulating) = 0;
    // A rollback's re-simulation is back at the present: effects of the old history that the
    // new one no longer has (sounds) are undone.
    virtual void rollbackFinished() = 0;
    // A checksum of the current state; equal states give equal checksums on every machine.
    [[nodiscard]] virtual std::uint32_t checksum() const = 0;
};
