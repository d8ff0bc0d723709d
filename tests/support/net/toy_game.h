// A small deterministic game for the rollback tests: two points moved by their inputs, a random
// source in its state and a checksum rolled over every step, so any difference in any input at
// any step shows in every later state. It checks how the session drives it and notes a failure.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/rollback_game.h"

class ToyGame : public RollbackGame {
public:
    struct State {
        int step = 0;
        std::int32_t x[2] = {0, 0};
        std::int32_t y[2] = {0, 0};
        std::uint32_t random = 12345;
        std::uint32_t rolled = 0;
    };

    // From step `step` on (once), this game's state drifts from what the inputs give.
    int driftAt = -1;

    void saveState(int step) override;
    void loadState(int step) override;
    void advance(int step, StepInput left, StepInput right, bool resimulating) override;
    void rollbackFinished() override;
    [[nodiscard]] std::uint32_t checksum() const override;

    // The checksum of the state after each step, as the newest history has it.
    [[nodiscard]] const std::vector<std::uint32_t>& history() const { return history_; }
    // The first way the session misused the game, or empty.
    [[nodiscard]] const std::string& fault() const { return fault_; }
    [[nodiscard]] int rollbacks() const { return rollbacks_; }

private:
    void noteFault(const std::string& what);

    State state_;
    std::array<State, ROLLBACK_RING> ring_{};
    std::array<bool, ROLLBACK_RING> kept_{};
    std::vector<std::uint32_t> history_;
    int newestAdvanced_ = -1;
    bool inRollback_ = false;
    int rollbacks_ = 0;
    std::string fault_;
};

// The checksum history of a game that ran the two input streams from step 0 without a network.
[[nodiscard]] std::vector<std::uint32_t> offlineHistory(const std::vector<StepInput>& left,
                                                        const std::vector<StepInput>& right);
