// Setting up a bonus round and dispatching its frame to the steps of its kind.
#include "fight/bonus_rounds.h"

#include "fight/bonus_steps.h"
#include "fight/match_world.h"
#include "fighters/karateka.h"
#include "fighters/moves.h"
#include "platform/look.h"
#include "platform/random.h"

#include <algorithm>

namespace {

// Inclusive range of bounce heights for one shield position.
struct HeightBand {
    int low;
    int high;
};

void setupBalls(int belt) {
    const int d = (17 - belt) * 4 / 2;  // half the shield height
    // The bands narrow as the belt rises: belt 0 has d = 34 and gets 20..59, 33..101 and 68..136,
    // belt 7 has d = 20 and gets 20..45, 47..87 and 82..122.
    const HeightBand bands[3] = {
        {std::max(25 - d, 20), 25 + d}, {std::max(67 - d, 20), 67 + d}, {std::max(102 - d, 20), 102 + d}};
    const int count = 30 * (belt + 1);
    int left = -50;
    int right = 690;
    gMatch.balls.reserve(count);
    for (int i = 0; i < count; ++i) {
        Ball ball;
        const bool fromLeft = randomInt() % 2 == 0;
        ball.x = fromLeft ? left : right;
        ball.y = 360;
        ball.dir = fromLeft ? 1 : -1;
        const HeightBand& band = bands[randomInt() % 3];
        ball.height = band.low + randomInt() % (band.high - band.low + 1);
        // 140 to 160 pixels at belt 0, 70 to 90 at belt 7. Both edges move out by the gap
        // whichever side this ball took, so successive balls from opposite sides are staggered
        // too.
        const int gap = randomInt() % 21 + (14 - belt) * 10;
        left -= gap;
        right += gap;
        gMatch.balls.push_back(ball);
    }
}

void setupBombs(int belt) {
    const int count = belt / 2 + 5;
    // From belt 0 to 7, k falls from 1 to 0 and e grows from 0 to 100: the fuse shortens from 5 to
    // 2 seconds and the x range widens from 170..470 to 70..570. Integer division would give 0 for
    // every belt below 7.
    const double k = 1.0 - belt / 7.0;
    const double e = belt / 7.0 * 100.0;
    double spawn = 0.1;
    for (int i = 0; i < count; ++i) {
        Bomb bomb;
        bomb.delay = spawn;
        bomb.fuse = 3 * k + 2;
        bomb.x = 320 - 150 - e + rand01() * (300 + 2 * e);
        bomb.y = 340;
        gMatch.bombs.push_back(bomb);
        // Bombs follow 4 to 6 seconds apart at belt 0 and exactly 3 at belt 7, where k is 0.
        spawn += (k + 3) + rand01() * 2 * k;
    }
}

}  // namespace

// The pointer leads into the optional itself, so it must not be kept once the fighter is reset or
// created anew.
Karateka* bonusHumanFighter(int slot) {
    std::optional<Karateka>& fighter = gMatch.fighters[slot];
    return fighter && !fighter->isComputer ? &*fighter : nullptr;
}

bool holdsShield(const Karateka& fighter) { return isShieldMove(fighter.move); }

void setupBonusRound() {
    // The setup functions only append, so leftovers of an earlier round have to go first.
    gMatch.balls.clear();
    gMatch.bombs.clear();
    gMatch.sparks.clear();
    gMatch.bonusEndTimer = 0.0;
    gMatch.bonusEndRequested = false;
    // Belts outside 0..7 would give negative ranges and counts; the tables know only these eight.
    const int belt = std::clamp(std::max(gMatch.belts[0], gMatch.belts[1]), 0, 7);
    if (gMatch.bonusKind == BonusBalls) setupBalls(belt);
    if (gMatch.bonusKind == BonusBombs) setupBombs(belt);
}

void updateBonusRound(int look, double dt) {
    if (gMatch.bonusKind != BonusBalls && gMatch.bonusKind != BonusBombs) return;
    look = normalLook(look);
    // Zero means no countdown is running. While it runs the objects keep moving; the frame that
    // reaches zero raises the request and skips its step.
    if (gMatch.bonusEndTimer > 0) {
        gMatch.bonusEndTimer -= dt;
        if (gMatch.bonusEndTimer <= 0) {
            gMatch.bonusEndTimer = 0;
            gMatch.bonusEndRequested = true;
            return;
        }
    }
    if (gMatch.bonusEndRequested) return;
    if (gMatch.bonusKind == BonusBalls) {
        stepBalls(look, dt);
    } else {
        // Sparks go first, so one that stepBombs adds gets its first step in the next frame.
        stepSparks(look, dt);
        stepBombs(look, dt);
    }
}
