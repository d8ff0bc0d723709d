// Rollback: saving and restoring a whole match state, and simulating 8 steps again (restore, then
// save and step eight times) in a busy two-player bout and in a 240-ball round, each beside one
// normal step measured in the same loop, against the budget of a quarter of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "fight/bonus_objects.h"
#include "fight/bonus_rounds.h"
#include "fight/bout_fighters.h"
#include "fight/fight_state.h"
#include "fight/match.h"
#include "fight/match_rollback_game.h"
#include "fight/match_steps.h"
#include "fight/match_world.h"
#include "fight/referee.h"
#include "fighters/karateka.h"

namespace {

constexpr unsigned SEED = 4242;
constexpr int RESIMULATED = 8;
constexpr int MAX_WAIT_STEPS = 1800;                // 30 s of match to reach the scene
constexpr double BUDGET_SECONDS = 1.0 / 60.0 / 4;  // a quarter of a 60 Hz frame
constexpr std::size_t BALLS_AT_LEAST = 230;         // the ball round is restarted below this

enum Scene { BusyBout, BallRound };

// Both players walk at each other and strike every 24 steps, each with another attack in turn.
StepInput busyInput(int step, int player) {
    const int forward = player == 0 ? InputRight : InputLeft;
    const int turn = (step + player * 12) % 24;
    if (turn >= 3) return static_cast<StepInput>(1u << forward);
    static const int WITH[] = {InputDown, InputUp, InputUpRight, InputDownRight};
    int direction = WITH[(step / 24 + player) % 4];
    if (player == 1 && direction == InputUpRight) direction = InputUpLeft;
    if (player == 1 && direction == InputDownRight) direction = InputDownLeft;
    return static_cast<StepInput>((1u << InputFire) | (1u << direction));
}

// In the ball round the shields move between the three heights.
StepInput ballInput(int step, int player) {
    static const int POSES[] = {InputUpRight, InputRight, InputDownRight,
                                 InputUpLeft,  InputLeft,  InputDownLeft};
    return static_cast<StepInput>(1u << POSES[(step / 20 + player * 2) % 6]);
}

// An online match kept in the scene the bench wants.
class OnlineScene {
public:
    explicit OnlineScene(Scene scene) : scene_(scene) {}
    ~OnlineScene() {
        game_.reset();
        endMatch();
    }

    [[nodiscard]] StepInput input(int step, int player) const {
        return scene_ == BusyBout ? busyInput(step, player) : ballInput(step, player);
    }
    // One present step, saved before as a session does.
    void step() {
        game_->saveState(step_);
        game_->advance(step_, input(step_, 0), input(step_, 1), false);
        ++step_;
    }
    // The last RESIMULATED steps again, as after a misprediction.
    void resimulate() {
        const int from = step_ - RESIMULATED;
        game_->loadState(from);
        for (int t = from; t < step_; ++t) {
            game_->saveState(t);
            game_->advance(t, input(t, 0), input(t, 1), true);
        }
        game_->rollbackFinished();
    }
    // Untimed steps until the scene is on, starting it anew when it has ended.
    bool reach() {
        if (inScene()) return true;
        start();
        for (int i = 0; i < MAX_WAIT_STEPS; ++i) {
            if (inScene()) return true;
            step();
        }
        return false;
    }

private:
    void start() {
        game_.reset();
        endMatch();
        game_ = std::make_unique<MatchRollbackGame>(1, RandomState{SEED}, mixerSoundOutput());
        step_ = 0;
        if (scene_ == BallRound) {
            // As the next bout would set it up, at the black belt: 240 balls.
            gMatch.belts[0] = gMatch.belts[1] = 7;
            gMatch.bonusKind = BonusBalls;
            setupBonusRound();
            gMatch.referee.reset();
            createFighters(false);
            createBoutReferee();
        }
    }
    [[nodiscard]] bool inScene() const {
        if (!game_ || gMatch.fightState != FightRunning || step_ < RESIMULATED) return false;
        if (scene_ == BallRound)
            return gMatch.bonusKind == BonusBalls && !gMatch.bonusEndRequested &&
                   gMatch.balls.size() >= BALLS_AT_LEAST;
        return gMatch.bonusKind == BonusNone && !gMatch.fighters[0]->boutOver &&
               gMatch.fighters[0]->openingBowDone;
    }

    Scene scene_;
    std::unique_ptr<MatchRollbackGame> game_;
    int step_ = 0;
};

double seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void Resimulate(benchmark::State& state, Scene scene) {
    OnlineScene online(scene);
    double floorSeconds = 0;
    for (auto _ : state) {
        if (!online.reach()) {
            state.SkipWithError("the scene was not reached");
            break;
        }
        const auto t0 = std::chrono::steady_clock::now();
        online.step();
        const auto t1 = std::chrono::steady_clock::now();
        online.resimulate();
        const auto t2 = std::chrono::steady_clock::now();
        floorSeconds += seconds(t0, t1);
        state.SetIterationTime(seconds(t1, t2));
    }
    state.counters["floor"] = benchmark::Counter(floorSeconds, benchmark::Counter::kAvgIterations);
    state.counters["budget"] = BUDGET_SECONDS;
}

// Saving (or restoring the state just saved) after each step of the scene.
void SaveOrRestore(benchmark::State& state, Scene scene, bool restore) {
    OnlineScene online(scene);
    MatchWorld snapshot;
    for (auto _ : state) {
        if (!online.reach()) {
            state.SkipWithError("the scene was not reached");
            break;
        }
        online.step();
        auto t0 = std::chrono::steady_clock::now();
        snapshot = gMatch;
        auto t1 = std::chrono::steady_clock::now();
        if (restore) {
            t0 = std::chrono::steady_clock::now();
            gMatch = snapshot;
            t1 = std::chrono::steady_clock::now();
        }
        state.SetIterationTime(seconds(t0, t1));
    }
}

void SaveBusyBout(benchmark::State& state) { SaveOrRestore(state, BusyBout, false); }
void RestoreBusyBout(benchmark::State& state) { SaveOrRestore(state, BusyBout, true); }
void SaveBallRound(benchmark::State& state) { SaveOrRestore(state, BallRound, false); }
void RestoreBallRound(benchmark::State& state) { SaveOrRestore(state, BallRound, true); }
void ResimulateBusyBout(benchmark::State& state) { Resimulate(state, BusyBout); }
void ResimulateBallRound(benchmark::State& state) { Resimulate(state, BallRound); }

BENCHMARK(SaveBusyBout)->Name("rollback: save a match state, busy bout")->UseManualTime()->MinTime(0.5);
BENCHMARK(RestoreBusyBout)->Name("rollback: restore a match state, busy bout")->UseManualTime()->MinTime(0.5);
BENCHMARK(SaveBallRound)->Name("rollback: save a match state, 240 balls")->UseManualTime()->MinTime(0.5);
BENCHMARK(RestoreBallRound)
    ->Name("rollback: restore a match state, 240 balls")
    ->UseManualTime()
    ->MinTime(0.5);
BENCHMARK(ResimulateBusyBout)->Name("rollback: 8 steps again, busy bout")->UseManualTime()->MinTime(1.0);
BENCHMARK(ResimulateBallRound)->Name("rollback: 8 steps again, 240 balls")->UseManualTime()->MinTime(1.0);

}  // namespace
