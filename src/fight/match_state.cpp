// The fight's inner states outside a running bout, and the score pop-ups.
#include "fight/fight_state.h"
#include "fight/match_steps.h"

#include <cmath>

void stepFightState(double dt) {
    switch (gFightState) {
        case FightFadingOut:
            gFade -= FADE_SPEED * dt;
            if (gFade <= 0.0) {
                gFade = 0.0;
                if (gMatchOver) {
                    gLeaveFight = true;  // the state stays: the front end leaves the fight now
                } else {
                    startNextBout();
                    gFightState = FightPausing;
                    gPauseTime = PAUSE_TIME;
                }
            }
            break;
        case FightPausing:
            gPauseTime -= dt;
            if (gPauseTime < 0.0) {
                gPauseTime = 0.0;
                gFightState = FightFadingIn;
            }
            break;
        case FightFadingIn:
            gFade += FADE_SPEED * dt;
            if (gFade >= 1.0) {
                gFade = 1.0;
                gFightState = FightRunning;
            }
            break;
        case FightRunning:
            break;
    }
}

void updateScorePopups(double dt) {
    // Newest first, as removals must not disturb the order of the others.
    for (auto it = gScorePopups.end(); it != gScorePopups.begin();) {
        --it;
        ScorePopup& popup = *it;
        popup.life -= dt;
        if (popup.life <= 0.0) {
            it = gScorePopups.erase(it);
            continue;
        }
        popup.colour.a =
            popup.life > 1.0 ? 255 : static_cast<Uint8>(std::trunc(popup.life * 0.5 * 0.5 * 255.0));
        // The number rises in its last second; y stays whole, losing the fraction every frame.
        if (popup.life < 1.0) popup.y = static_cast<int>(std::trunc(popup.y - dt * 50.0));
    }
}
