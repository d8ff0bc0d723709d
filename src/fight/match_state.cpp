// The fight's inner states outside a running bout, and the score pop-ups.
#include "fight/match_steps.h"
#include "fight/match_world.h"

#include <cmath>

void stepFightState(double dt) {
    switch (gMatch.fightState) {
        case FightFadingOut:
            gMatch.fade -= FADE_SPEED * dt;
            if (gMatch.fade <= 0.0) {
                gMatch.fade = 0.0;
                if (gMatch.matchOver) {
                    gMatch.leaveFight = true;  // the state stays: the front end leaves the fight now
                } else {
                    startNextBout();
                    gMatch.fightState = FightPausing;
                    gMatch.pauseTime = PAUSE_TIME;
                }
            }
            break;
        case FightPausing:
            gMatch.pauseTime -= dt;
            if (gMatch.pauseTime < 0.0) {
                gMatch.pauseTime = 0.0;
                gMatch.fightState = FightFadingIn;
            }
            break;
        case FightFadingIn:
            gMatch.fade += FADE_SPEED * dt;
            if (gMatch.fade >= 1.0) {
                gMatch.fade = 1.0;
                gMatch.fightState = FightRunning;
            }
            break;
        case FightRunning:
            break;
    }
}

void updateScorePopups(double dt) {
    // Newest first, as removals must not disturb the order of the others.
    for (auto it = gMatch.scorePopups.end(); it != gMatch.scorePopups.begin();) {
        --it;
        ScorePopup& popup = *it;
        popup.life -= dt;
        if (popup.life <= 0.0) {
            it = gMatch.scorePopups.erase(it);
            continue;
        }
        popup.colour.a =
            popup.life > 1.0 ? 255 : static_cast<Uint8>(std::trunc(popup.life * 0.5 * 0.5 * 255.0));
        // The number rises in its last second; y stays whole, losing the fraction every frame.
        if (popup.life < 1.0) popup.y = static_cast<int>(std::trunc(popup.y - dt * 50.0));
    }
}
