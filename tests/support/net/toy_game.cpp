/*
 * Runs a small deterministic two-player simulation that checks whether its caller follows the
 * rollback protocol. A step is saved while it is the current one and then advanced; a rollback
 * loads a kept step, advances again up to the present with the resimulating flag set, and ends
 * with rollbackFinished. Breaches are noted as a fault instead of stopping the run. Each advance
 * records a checksum, and offlineHistory yields the same record from a run without rollbacks, for
 * comparison.
 */
#include "support/net/toy_game.h"

namespace {

std::uint32_t mix(std::uint32_t h, std::uint32_t v) {
    h ^= v + 0x9E3779B9u + (h << 6) + (h >> 2);
    return h * 0x01000193u;
}

}  // namespace

void ToyGame::noteFault(const std::string& what) {
    // Only the first fault is kept, since later ones may just follow from it.
    if (fault_.empty()) fault_ = what;
}

void ToyGame::saveState(int step) {
    if (step != state_.step) noteFault("saved step " + std::to_string(step) + " in step " + std::to_string(state_.step));
    // Slots are reused in turn, so saving a step overwrites the one saved ROLLBACK_RING steps
    // earlier.
    ring_[static_cast<std::size_t>(step % ROLLBACK_RING)] = state_;
    kept_[static_cast<std::size_t>(step % ROLLBACK_RING)] = true;
}

void ToyGame::loadState(int step) {
    const auto slot = static_cast<std::size_t>(step % ROLLBACK_RING);
    // The flag catches a slot never written, the step number one that a different step has since
    // taken.
    if (!kept_[slot] || ring_[slot].step != step) {
        noteFault("loaded step " + std::to_string(step) + " that is not kept");
        return;
    }
    if (state_.step - step > ROLLBACK_RING - 1) noteFault("rolled back too far: to " + std::to_string(step));
    state_ = ring_[slot];
    inRollback_ = true;
    ++rollbacks_;
}

void ToyGame::advance(int step, StepInput left, StepInput right, bool resimulating) {
    if (step != state_.step) noteFault("advanced step " + std::to_string(step) + " in " + std::to_string(state_.step));
    // A step counts as resimulated exactly when it was advanced before, that is, when it is not
    // beyond newestAdvanced_.
    if (resimulating != (step <= newestAdvanced_))
        noteFault("step " + std::to_string(step) + " resimulating flag wrong");
    if (resimulating && !inRollback_) noteFault("resimulated outside a rollback");
    const StepInput inputs[2] = {left, right};
    for (int p = 0; p < 2; ++p) {
        // The generator lives in the state, so loading a step also restores its random numbers and
        // a replay draws the same ones.
        state_.random = state_.random * 1103515245u + 12345u;
        const int r = static_cast<int>((state_.random >> 16) & 7);
        const StepInput in = inputs[p];
        // With r = 4, bit 1 moves x by -5 and bit 2 by +5; both together cancel out.
        state_.x[p] += ((in & 1) ? -1 - r : 0) + ((in & 2) ? 1 + r : 0);
        state_.y[p] += ((in & 4) ? -2 : 0) + ((in & 8) ? 2 : 0) + ((in & 16) ? r - 3 : 0);
        // Negating x makes the order of the inputs matter, so swapped steps do not simply add up
        // to the same place.
        if (in & 32) state_.x[p] = -state_.x[p];
        state_.rolled = mix(state_.rolled, static_cast<std::uint32_t>(in));
    }
    // Shifts one player by a single unit at the chosen step, so the checksums differ from an
    // undisturbed run.
    if (step == driftAt) state_.x[1] += 1;
    state_.rolled = mix(state_.rolled, static_cast<std::uint32_t>(state_.x[0] ^ (state_.y[1] << 8)));
    ++state_.step;
    newestAdvanced_ = std::max(newestAdvanced_, step);
    if (history_.size() <= static_cast<std::size_t>(step)) history_.resize(static_cast<std::size_t>(step) + 1);
    // A resimulated step overwrites its earlier entry, so the history ends up holding the
    // corrected values.
    history_[static_cast<std::size_t>(step)] = checksum();
}

void ToyGame::rollbackFinished() {
    if (!inRollback_) noteFault("rollback finished without a rollback");
    // The present is the step after the newest one advanced; ending earlier would leave steps not
    // replayed.
    if (state_.step != newestAdvanced_ + 1) noteFault("rollback finished before the present");
    inRollback_ = false;
}

std::uint32_t ToyGame::checksum() const {
    std::uint32_t h = 2166136261u;
    for (std::uint32_t v : {static_cast<std::uint32_t>(state_.step), static_cast<std::uint32_t>(state_.x[0]),
                            static_cast<std::uint32_t>(state_.x[1]), static_cast<std::uint32_t>(state_.y[0]),
                            static_cast<std::uint32_t>(state_.y[1]), state_.random, state_.rolled})
        h = mix(h, v);
    return h;
}

std::vector<std::uint32_t> offlineHistory(const std::vector<StepInput>& left, const std::vector<StepInput>& right) {
    ToyGame game;
    // Stops at the shorter list: 5 left and 3 right inputs give 3 steps.
    for (std::size_t s = 0; s < left.size() && s < right.size(); ++s)
        game.advance(static_cast<int>(s), left[s], right[s], false);
    return game.history();
}
