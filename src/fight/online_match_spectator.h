// A spectator's copy of an online match: the players' confirmed inputs arrive in order from step 0
// (however late the spectator came), and the copy plays them on the match's fixed step. Far
// behind it simulates many steps a frame without sound to catch up; then it follows a few steps
// behind the newest input at the match's pace, and waits when the inputs stop coming. It never
// reads a clock: the owner passes the frame's time in.
#pragma once

#include "input/player_inputs.h"
#include "platform/random.h"

#include <cstdint>
#include <vector>

// How far behind the newest confirmed step a spectator follows once caught up: a cushion against
// the inputs coming in bursts.
constexpr int SPECTATOR_LAG_STEPS = 8;
// More steps behind than this and the spectator catches up silently.
constexpr int SPECTATOR_CATCH_UP_FROM = 90;
// Steps simulated in one frame while catching up: a minute of the match in a second at 60 Hz.
constexpr int SPECTATOR_CATCH_UP_STEPS = 60;

// Both players' inputs of one confirmed step.
struct SpectatedStep {
    InputMask left = 0;
    InputMask right = 0;
    bool operator==(const SpectatedStep& other) const { return left == other.left && right == other.right; }
};

class SpectatorPlayback {
public:
    // Starts the online match as the host started it (its look and random state).
    SpectatorPlayback(int look, RandomState state);
    ~SpectatorPlayback();
    SpectatorPlayback(const SpectatorPlayback&) = delete;
    SpectatorPlayback& operator=(const SpectatorPlayback&) = delete;

    // Takes confirmed steps from step `first` on. Steps it has already are skipped (a resend);
    // false, taking nothing, when `first` lies past the steps it has (a gap the feed must fill).
    bool addSteps(int first, const std::vector<SpectatedStep>& steps);
    // One frame of frameMs milliseconds: simulates the steps due.
    void update(double frameMs);

    // The next step to simulate: the match shows the state before it.
    [[nodiscard]] int step() const { return step_; }
    // Steps received so far (all below this one).
    [[nodiscard]] int received() const { return static_cast<int>(steps_.size()); }
    // The last update simulated silently to catch up.
    [[nodiscard]] bool catchingUp() const { return catchingUp_; }
    // The last update wanted a step whose inputs had not come.
    [[nodiscard]] bool starved() const { return starved_; }
    // The match ended on a step it played.
    [[nodiscard]] bool finished() const;
    // Stops this when the match reaches `step` (the owner wants the state before it), until cleared.
    void stopAt(int step) { stopAt_ = step; }

private:
    void simulate(int count, bool silent);

    std::vector<SpectatedStep> steps_;
    int step_ = 0;
    double clock_ = 0;  // ms not yet turned into steps
    bool started_ = false;
    bool catchingUp_ = false;
    bool starved_ = false;
    int stopAt_ = -1;
};
