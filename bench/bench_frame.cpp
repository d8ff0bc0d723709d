// The frame: updateFrontEnd plus drawFrontEnd in a running bout, a ball round at belt 7 and a bomb
// round with fragments flying, each beside the replay of that frame's recorded draw calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/shell.h"
#include "fight/bonus_objects.h"
#include "fight/bonus_rounds.h"
#include "fight/bout_fighters.h"
#include "fight/match.h"
#include "fight/match_steps.h"
#include "fight/match_world.h"
#include "fight/referee.h"
#include "fighters/karateka.h"
#include "frontend/front_end.h"
#include "platform/random.h"
#include "support/render_recorder.h"

namespace {

constexpr double FRAME_TIME = 1.0 / 60.0;
constexpr int MAX_WAIT_FRAMES = 1800;  // 30 s of game time to reach the scene wanted
constexpr unsigned SEED = 4242;

enum Scene { NormalBout, BallRound, BombRound };

// A match against the computer; the bonus rounds are set up at belt 7 the way the next bout
// would set them up. In the normal bout both fighters are led by the computer, so both attack.
void startScene(Scene scene) {
    gGameState = STATE_FIGHT;
    startMatch(true);
    if (scene == NormalBout) {
        gMatch.fighters[0]->isComputer = true;
        return;
    }
    gMatch.boutCount = 3;
    gMatch.belts[0] = gMatch.belts[1] = 7;
    gMatch.bonusKind = scene == BallRound ? BonusBalls : BonusBombs;
    setupBonusRound();
    gMatch.referee.reset();
    createFighters(true);
    createBoutReferee();
}

bool inScene(Scene scene) {
    if (gGameState != STATE_FIGHT || gMatch.fightState != FightRunning || gMatch.bonusEndRequested)
        return false;
    switch (scene) {
        case NormalBout:
            return gMatch.bonusKind == BonusNone;
        case BallRound:
            return gMatch.bonusKind == BonusBalls;
        case BombRound:
            return gMatch.bonusKind == BonusBombs && !gMatch.sparks.empty();
    }
    return false;
}

void gameFrame() {
    updateFrontEnd(FRAME_TIME);
    drawFrontEnd(gRenderer);
    SDL_RenderFlush(gRenderer);
}

// Plays untimed frames until the scene is on the screen, starting it anew when it has ended.
bool reachScene(Scene scene) {
    if (inScene(scene)) return true;
    startScene(scene);
    for (int frame = 0; frame < MAX_WAIT_FRAMES; ++frame) {
        if (inScene(scene)) return true;
        gameFrame();
    }
    return false;
}

void runFrames(benchmark::State& state, Scene scene) {
    seedRandom(SEED);
    startScene(scene);
    std::vector<bench::DrawCall> calls;
    calls.reserve(8192);
    double floorSeconds = 0;
    double drawingCalls = 0;
    for (auto _ : state) {
        if (!reachScene(scene)) {
            state.SkipWithError("the scene was not reached");
            break;
        }
        const auto t0 = std::chrono::steady_clock::now();
        updateFrontEnd(FRAME_TIME);
        bench::startRecording(calls);
        drawFrontEnd(gRenderer);
        SDL_RenderFlush(gRenderer);
        bench::stopRecording();
        const auto t1 = std::chrono::steady_clock::now();
        bench::replay(calls);
        SDL_RenderFlush(gRenderer);
        const auto t2 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        drawingCalls += static_cast<double>(bench::drawingCallCount(calls));
    }
    state.counters["floor"] = benchmark::Counter(floorSeconds, benchmark::Counter::kAvgIterations);
    state.counters["goal"] = 1.3;
    state.counters["draws"] = benchmark::Counter(drawingCalls, benchmark::Counter::kAvgIterations);
    endMatch();
    gGameState = STATE_MAIN_MENU;
}

void FrameNormalBout(benchmark::State& state) { runFrames(state, NormalBout); }
void FrameBallRound(benchmark::State& state) {
    seedRandom(SEED);
    startScene(BallRound);
    if (gMatch.balls.size() != 240) state.SkipWithError("a ball round at belt 7 should hold 240 balls");
    runFrames(state, BallRound);
}
void FrameBombRound(benchmark::State& state) { runFrames(state, BombRound); }

BENCHMARK(FrameNormalBout)->Name("frame: normal bout")->UseManualTime()->MinTime(1.0);
BENCHMARK(FrameBallRound)->Name("frame: ball round, belt 7")->UseManualTime()->MinTime(1.0);
BENCHMARK(FrameBombRound)->Name("frame: bomb round, fragments flying")->UseManualTime()->MinTime(1.0);

}  // namespace
