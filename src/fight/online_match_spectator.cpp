// The spectator's playback of an online match's confirmed inputs.
#include "fight/online_match_spectator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fight/match.h"
#include "fight/match_world.h"
#include "fight/online_match.h"
#include "fight/online_match_context.h"
#include "input/game_controllers.h"

namespace {

constexpr double STEP_MS = ONLINE_STEP_SECONDS * 1000.0;
// No fighter is this machine's: the spectator's pads never rumble.
constexpr int NO_LOCAL_FIGHTER = 2;

// Where the steps simulated to catch up play their sounds: nowhere.
class SilentOutput : public SoundOutput {
public:
    int play(Mix_Chunk*, int) override { return -1; }
    void halt(int) override {}
    void volume(int, double) override {}
    [[nodiscard]] Mix_Chunk* playing(int) const override { return nullptr; }
};

OnlineSoundLog& silentLog() {
    static SilentOutput output;
    static OnlineSoundLog log(output);
    return log;
}

}  // namespace

SpectatorPlayback::SpectatorPlayback(int look, RandomState state) {
    startOnlineMatch(look, state);
    setRumbleRoute(NO_LOCAL_FIGHTER);
}

SpectatorPlayback::~SpectatorPlayback() { setRumbleRoute(-1); }

bool SpectatorPlayback::addSteps(int first, const std::vector<SpectatedStep>& steps) {
    if (first < 0 || first > received()) return false;
    const std::size_t skip = static_cast<std::size_t>(received() - first);
    if (skip < steps.size()) steps_.insert(steps_.end(), steps.begin() + static_cast<long>(skip), steps.end());
    return true;
}

bool SpectatorPlayback::finished() const { return step_ > 0 && gMatch.leaveFight; }

void SpectatorPlayback::update(double frameMs) {
    catchingUp_ = starved_ = false;
    if (finished()) return;
    const int limit = stopAt_ >= 0 ? stopAt_ - step_ : std::numeric_limits<int>::max();
    const int available = received() - step_;  // inputs here and not yet played
    if (limit <= 0) return;
    if (available <= 0) {
        starved_ = true;
        clock_ = 0;  // no debt: the match does not rush once the inputs come again
        return;
    }
    if (available > SPECTATOR_CATCH_UP_FROM) {
        catchingUp_ = true;
        clock_ = 0;
        simulate(std::min({SPECTATOR_CATCH_UP_STEPS, available - SPECTATOR_LAG_STEPS, limit}), true);
        return;
    }
    // The first steps wait for the cushion; after that the match's pace, a step more a frame
    // while the cushion is too thick.
    if (!started_ && available < SPECTATOR_LAG_STEPS && available < limit) return;
    started_ = true;
    clock_ += std::max(0.0, frameMs);
    int due = static_cast<int>(std::floor(clock_ / STEP_MS));
    clock_ -= due * STEP_MS;
    if (available - due > 2 * SPECTATOR_LAG_STEPS) ++due;
    if (due > available) {
        due = available;
        starved_ = true;
        clock_ = 0;
    }
    simulate(std::min(due, limit), false);
}

void SpectatorPlayback::simulate(int count, bool silent) {
    OnlineSoundLog* sounds = gOnlineMatch.sounds;
    if (silent) gOnlineMatch.sounds = &silentLog();
    for (int i = 0; i < count && !finished(); ++i, ++step_) {
        const SpectatedStep& s = steps_[static_cast<std::size_t>(step_)];
        stepOnlineMatch(step_, s.left, s.right, false);
        recordOnlineStep(s.left, s.right);  // the spectator keeps the match's recording too
    }
    if (silent) {
        silentLog().clear();
        gOnlineMatch.sounds = sounds;
    }
}
