// Frame data from the catalogue and the hit rule, counted with the fighters' own clock.
#include "fight/training_frame_data.h"

#include "fight/pick_test.h"
#include "fighters/animation_catalogue.h"
#include "fighters/karateka.h"
#include "fighters/moves.h"

#include <algorithm>

namespace {

// The frame the fighter's clock shows at a time (Karateka::frameIndex for a move played once).
int frameAt(double fps, double time) { return static_cast<int>(std::clamp(fps * time, 0.0, 1e9)); }

const AnimationRecord* recordOf(int move) {
    return isValidMove(move) ? gAnimationCatalogue.find(animSlotForMove(move)) : nullptr;
}

}  // namespace

int stepsToPlay(int frames, double fps, bool startsNow) {
    if (frames <= 0 || fps <= 0) return 0;
    double time = 0;
    int step = 0;
    if (startsNow) time += TRAINING_STEP_SECONDS;
    // The same sums as the clock: a frame boundary falls where the fighter's falls.
    while (frameAt(fps, time) < frames && step < 100000) {
        ++step;
        time += TRAINING_STEP_SECONDS;
    }
    return step;
}

bool frameStrikes(int move, int look, int frame) {
    look = normalLook(look);
    const AnimationRecord* record = recordOf(move);
    if (!record || frame < 0 || frame >= std::min(record->frameCount[look], ANIM_MAX_FRAMES)) return false;
    SDL_Surface* pick = record->pickSurface[look];
    if (!pick) return false;
    const SDL_Rect cell = record->frameRect[frame][look];
    const SDL_Rect drawn = {0, 0, cell.w, cell.h};
    for (int y = 0; y < cell.h; ++y)
        for (int x = 0; x < cell.w; ++x) {
            const SDL_Color c = pickColourAt(x, y, pick, cell, drawn, false);
            if (c.r == PICK_RED.r && c.g == PICK_RED.g && c.b == PICK_RED.b && c.a == PICK_RED.a) return true;
        }
    return false;
}

MoveFrames moveFrames(int move, int look) {
    look = normalLook(look);
    MoveFrames result;
    const AnimationRecord* record = recordOf(move);
    if (!record || !isAttackMove(move)) return result;
    const int frames = std::min(record->frameCount[look], ANIM_MAX_FRAMES);
    const double fps = record->fps[look];
    const int end = stepsToPlay(frames, fps, false);  // the move ends in this step
    int first = -1, last = -1, active = 0;
    double time = 0;
    // Step s tests the frame placed at the end of step s - 1; step `end` shows the next move.
    for (int s = 1; s <= end; ++s) {
        const int shown = frameAt(fps, time);
        time += TRAINING_STEP_SECONDS;
        if (shown >= frames || !frameStrikes(move, look, shown)) continue;
        if (first < 0) first = s;
        last = s;
        ++active;
    }
    if (first < 0) return result;
    result.startup = first + 1;
    result.active = active;
    result.recovery = end - last;
    result.total = end + 1;
    return result;
}

FrameReport frameReport(const Karateka& attacker, int moveStep, const Karateka& defender, bool guarded,
                        int look) {
    look = normalLook(look);
    FrameReport report;
    report.move = attacker.move;
    report.frames = moveFrames(attacker.move, look);
    report.guarded = guarded;
    // Steps from the struck step until each can act: the attacker when its move ends.
    const int attackerFree = report.frames.total - moveStep;
    int defenderFree = 1;
    if (!guarded && isDownMove(defender.move)) {
        // Down until its down time runs out (counted off step by step), then the rise plays from
        // that step on.
        double down = defender.downTime;
        int steps = 0;
        while (down > 0 && steps < 100000) {
            down -= TRAINING_STEP_SECONDS;
            ++steps;
        }
        const int rise = defender.move == MoveKoRight ? MoveGetUpRight
                         : defender.move == MoveHit   ? MoveRecover
                                                      : MoveGetUpLeft;
        const AnimationRecord* record = recordOf(rise);
        const int riseSteps =
            record ? stepsToPlay(std::min(record->frameCount[look], ANIM_MAX_FRAMES), record->fps[look], true)
                   : 0;
        defenderFree = steps + riseSteps + 1;
    }
    report.advantage = defenderFree - attackerFree;
    return report;
}
