// The bomb round's frame: bombs dropping in, burning, kicked away and exploding, and their fragments.
#include "fight/bonus_objects.h"
#include "fight/bonus_steps.h"
#include "fight/fight_resources.h"
#include "fight/match_world.h"
#include "fight/pick_test.h"
#include "fighters/karateka.h"
#include "media/audio.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr SDL_Rect BOMB_SHEET_RECT = {0, 0, 58, 50};

// A fighter that is neither falling nor lying can still be knocked down.
bool standing(const Karateka& fighter, int look) {
    return !fighter.isFalling(look) && !fighter.isLying(look);
}

// Adds four fragments at the bomb's place, each with its own picture. The height of 30 to 80 also
// sets how long one lasts: stepSparks ends the hop after height / 80 seconds, so 40 pixels take
// half a second.
void throwFragments(const Bomb& bomb) {
    for (int n = 0; n < 4; ++n) {
        Spark spark;
        spark.x = bomb.x;
        spark.y = bomb.y;
        spark.height = randomInt() % 51 + 30;
        const double speed = rand01() * 50 + 50;
        spark.vx = randomInt() % 2 == 1 ? speed : -speed;
        spark.t = 0;
        spark.frame = n;
        spark.angle = rand01() * 360;
        spark.spin = rand01() * 150 + 150;
        gMatch.sparks.push_back(spark);
    }
}

// Called only for a burning bomb not yet kicked, so a fighter scores at most once on each bomb. If
// both hit in one frame, the second slot's direction stands.
void testKicks(Bomb& bomb, int look) {
    const SDL_Rect rect = bombRect(bomb);
    for (int slot = 0; slot < 2; ++slot) {
        Karateka* fighter = bonusHumanFighter(slot);
        if (!fighter || (fighter->move != MoveKickLow2 && fighter->move != MoveKickLow)) continue;
        const PickResult r =
            pickTest(fighter->pickSurface, gFightResources.bombPick[look], fighter->sheetRect,
                     BOMB_SHEET_RECT, fighter->drawRect, rect, !fighter->facingRight, false);
        if (r.secondHitCount <= 0) continue;
        // Both players are tested in the same frame, so both may score on one bomb.
        bomb.vx = fighter->facingRight ? 250 : -250;
        bomb.bounceHeight = rand01() * 20 + 10;
        fighter->score += 100;
        bomb.kicked = true;
        playSound(gFightResources.kick, 0);
    }
}

// Returns false when the bomb has left the screen.
bool stepBurning(Bomb& bomb, int look, double dt) {
    if (bomb.kicked) {
        bomb.kickTime += dt;
        bomb.x += bomb.vx * dt;
        const double oldY = bomb.y;
        // The lower bound keeps the division sound for a very small hop. A height of 20 gives one
        // hop in 20 / 60, a third of a second.
        const double h = std::max(bomb.bounceHeight, 5.0);
        bomb.y = 360 - std::fabs(std::sin(bomb.kickTime / h * 60 * BONUS_HALF_TURN)) * bomb.bounceHeight;
        // Plays on the frame that crosses 357 from above, not while the bomb stays near the floor.
        if (oldY < 357 && bomb.y >= 357) playSound(gFightResources.bounce, 0);
    }
    // Falling in applies to every burning bomb, a kicked one in mid-hop too.
    if (bomb.y < 360) {
        bomb.y += 300 * dt;
        if (bomb.y >= 360) {
            bomb.y = 360;
            playSound(gFightResources.bounce, 0);
        }
    }
    // True on the one frame in which the fuse passes two seconds: from 2.01 with a step of 0.02 it
    // falls to 1.99, and later frames start at or below 2.
    if (bomb.fuse > 2 && bomb.fuse - dt <= 2) playSound(gFightResources.sparkler, 0);
    bomb.fuse -= dt;
    if (bomb.fuse <= 0) {
        playSound(gFightResources.explosion, 0);
        // Exactly zero is what makes stepBombs call stepExploded from the next frame on.
        bomb.fuse = 0;
        throwFragments(bomb);
    } else if (!bomb.kicked) {
        testKicks(bomb, look);
    }
    return bomb.x >= BONUS_LEFT_EDGE && bomb.x <= BONUS_RIGHT_EDGE;
}

// Returns false when the explosion is over.
bool stepExploded(Bomb& bomb, int look, double dt) {
    if (bomb.explodeTime > BOMB_EXPLOSION_TIME) return false;
    // The hit test uses the blast picture of this moment: 0.4 s of the 0.8 gives cell 3, the first
    // of the second row, at (0, 50) in the sheet.
    const SDL_Rect sheet = blastSheetRect(blastCell(bomb.explodeTime));
    const SDL_Rect rect = bombRect(bomb);
    for (int slot = 0; slot < 2; ++slot) {
        Karateka* fighter = bonusHumanFighter(slot);
        if (!fighter || !standing(*fighter, look)) continue;
        const PickResult r =
            pickTest(fighter->pickSurface, gFightResources.blastPick[look], fighter->sheetRect, sheet,
                     fighter->drawRect, rect, !fighter->facingRight, false);
        if (r.firstHitCount > 0) fighter->knockDown(r.firstHitPoint, look);
    }
    bomb.explodeTime += dt;
    return true;
}

}  // namespace

// The end of the round is judged first, on the lists as they stand before this step's movement,
// and then the fragments are moved and tested.
void stepSparks(int look, double dt) {
    // Stays true when no slot has a human fighter, so a round with nobody in it ends too.
    bool everyoneDown = true;
    for (int slot = 0; slot < 2; ++slot) {
        const Karateka* fighter = bonusHumanFighter(slot);
        if (fighter && standing(*fighter, look)) everyoneDown = false;
    }
    // The timer is set only when it is not already running; otherwise each frame would put it back
    // to two seconds and the round would not end.
    if (gMatch.bonusEndTimer <= 0 && (everyoneDown || (gMatch.bombs.empty() && gMatch.sparks.empty())))
        gMatch.bonusEndTimer = 2.0;

    // Runs backwards, so erasing an element moves only those already dealt with.
    for (std::size_t i = gMatch.sparks.size(); i-- > 0;) {
        Spark& spark = gMatch.sparks[i];
        spark.t += dt;
        const double phase = spark.t / std::max(spark.height, 5) * 80 * BONUS_HALF_TURN;
        spark.y = 360 - std::fabs(std::sin(phase)) * spark.height;
        spark.angle += spark.spin * dt;
        spark.x += spark.vx * dt;
        // A fragment hits with a single point, not its whole picture. At x 100.7 and y 300 the
        // point is (100, 281), 19 pixels above the fragment's y.
        const SDL_Point p = {truncToPixel(spark.x - 29) + 29, truncToPixel(spark.y - 44) + 25};
        for (int slot = 0; slot < 2; ++slot) {
            Karateka* fighter = bonusHumanFighter(slot);
            if (!fighter || !standing(*fighter, look)) continue;
            const SDL_Color c = pickColourAt(p.x, p.y, fighter->pickSurface, fighter->sheetRect,
                                             fighter->drawRect, !fighter->facingRight);
            // The threshold is a tenth of full alpha, so nearly transparent edge pixels of the
            // fighter, up to 25, do not count as a hit.
            if (c.a >= 25.5) fighter->knockDown(p, look);
        }
        // A fragment hops once.
        if (phase > BONUS_HALF_TURN)
            gMatch.sparks.erase(gMatch.sparks.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void stepBombs(int look, double dt) {
    for (std::size_t i = gMatch.bombs.size(); i-- > 0;) {
        Bomb& bomb = gMatch.bombs[i];
        if (bomb.delay > 0) {
            // Stops at exactly zero. The bomb still rests for this frame and begins to fall on the
            // next.
            bomb.delay = std::max(bomb.delay - dt, 0.0);
            continue;
        }
        // The fuse alone chooses the stage, so a bomb must arrive with a fuse above zero or it
        // would go straight to its explosion.
        const bool keep = bomb.fuse > 0 ? stepBurning(bomb, look, dt) : stepExploded(bomb, look, dt);
        if (!keep) gMatch.bombs.erase(gMatch.bombs.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
