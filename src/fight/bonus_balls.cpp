// The ball round's frame: hopping balls, their bounce sounds, shields that fend them off and bodies they
// floor.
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

constexpr SDL_Rect BALL_SHEET_RECT = {0, 0, 30, 30};

// A hop touching the floor, quieter towards the screen's edges.
void playFloorBounce(double x) {
    const int channel = playSound(gFightResources.ballBounce[randomInt() % 3], 0);
    // No channel means nothing played; the mixer would take -1 as every channel.
    if (channel < 0) return;
    const double nearness = std::clamp(1.0 - std::fabs(x - 320.0) / 400.0, 0.0, 1.0);
    setChannelVolume(channel, nearness * gSoundVolume);
}

// Moves the ball along its hop; returns false when it has left the screen.
bool moveBall(Ball& ball, double dt) {
    ball.t += dt;
    ball.x += ball.dir * 100 * dt;
    const double oldY = ball.y;
    const double h = std::max(ball.height, 5);
    const double phase = ball.t / h * 80 * BONUS_HALF_TURN;
    // A deflected ball starts its way back at the top of a hop.
    const double curve = ball.deflected ? std::cos(phase) : std::sin(phase);
    ball.y = 360 - std::fabs(curve) * ball.height;
    if (ball.x > BONUS_LEFT_EDGE && ball.x < BONUS_RIGHT_EDGE && oldY < 356 && ball.y >= 356)
        playFloorBounce(ball.x);
    if (ball.dir == 1 && ball.x > BONUS_RIGHT_EDGE) return false;
    if (ball.dir == -1 && ball.x < BONUS_LEFT_EDGE) return false;
    return true;
}

void testShields(Ball& ball) {
    const SDL_Rect rect = ballRect(ball);
    for (int slot = 0; slot < 2 && !ball.deflected; ++slot) {
        Karateka* fighter = bonusHumanFighter(slot);
        if (!fighter || !holdsShield(*fighter)) continue;
        const SDL_Rect shield = fighter->shieldRect();
        if (!SDL_HasIntersection(&rect, &shield)) continue;
        ball.deflected = true;
        ball.dir = -ball.dir;
        ball.height = truncToPixel(360 - ball.y);
        ball.t = 0;
        fighter->score += 50;
        playSound(gFightResources.bounce, 0);
    }
}

void testBodies(const Ball& ball, int look) {
    const SDL_Rect rect = ballRect(ball);
    for (int slot = 0; slot < 2; ++slot) {
        Karateka* fighter = bonusHumanFighter(slot);
        if (!fighter || !holdsShield(*fighter)) continue;
        const PickResult r =
            pickTest(fighter->pickSurface, gFightResources.ballPick[look], fighter->sheetRect,
                     BALL_SHEET_RECT, fighter->drawRect, rect, !fighter->facingRight, false);
        if (r.firstHitCount <= 0) continue;
        fighter->knockDownInShield(r.firstHitPoint);
        playSound(gFightResources.bounce, 0);
    }
}

}  // namespace

void stepBalls(int look, double dt) {
    bool anyShield = false;
    for (int slot = 0; slot < 2; ++slot) {
        const Karateka* fighter = bonusHumanFighter(slot);
        if (fighter && holdsShield(*fighter)) anyShield = true;
    }
    // Every shield holder is down.
    if (!anyShield && gMatch.bonusEndTimer <= 0) gMatch.bonusEndTimer = 2.0;

    bool allDeflected = true;
    for (std::size_t i = gMatch.balls.size(); i-- > 0;) {
        Ball& ball = gMatch.balls[i];
        if (!moveBall(ball, dt)) {
            gMatch.balls.erase(gMatch.balls.begin() + static_cast<std::ptrdiff_t>(i));
            continue;  // a ball that has left takes no further part
        }
        if (!ball.deflected) testShields(ball);
        if (!ball.deflected) testBodies(ball, look);
        allDeflected = allDeflected && ball.deflected;
    }
    if (gMatch.bonusEndTimer <= 0 && (allDeflected || gMatch.balls.empty())) gMatch.bonusEndTimer = 2.0;
}
