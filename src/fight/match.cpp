// Starting and leaving a match, the fight frame and the fight's menu button.
#include "fight/match.h"

#include "fight/bonus_objects.h"
#include "fight/bonus_rounds.h"
#include "fight/bout_fighters.h"
#include "fight/fight_resources.h"
#include "fight/fight_state.h"
#include "fight/match_pause.h"
#include "fight/match_recording.h"
#include "fight/match_steps.h"
#include "fight/online_match.h"
#include "fight/referee.h"
#include "fighters/karateka.h"
#include "media/audio.h"
#include "media/backgrounds.h"
#include "platform/geometry.h"
#include "platform/look.h"
#include "platform/random.h"
#include "platform/screen.h"

void createBoutReferee() { gReferee = createReferee(gFightResources.font18[0], gFightResources.font18[1]); }

double boutTimeFor(bool vsComputer) { return vsComputer ? BOUT_TIME_COMPUTER : BOUT_TIME_TWO_PLAYERS; }

void startMatch(bool vsComputer) {
    closeOnlineMatch();
    beginMatchRecording(vsComputer);  // before the first random draw
    // A match left without endMatch would otherwise leak its fighters, or hand them on as an
    // old bout's fighters to carry scores from.
    destroyFighters();
    destroyReferee(gReferee);

    setMatchPaused(false);
    gScorePopups.clear();
    gBelts[0] = gBelts[1] = 0;
    gBoutCount = 0;
    gBonusKind = BonusNone;
    setupBonusRound();

    createFighters(vsComputer);
    createBoutReferee();

    gFade = 0.0;
    gFightState = FightFadingIn;
    gMatchOver = false;
    gHighscorePending = false;
    gLeaveFight = false;
    gBackgroundIndex = randomInt() % 6;
    gBoutTimer = boutTimeFor(vsComputer);
}

void updateFight(int gfx, double dt) {
    const int look = normalLook(gfx);  // an edited look setting must not index past the pairs

    const SDL_Point mouse = logicalMousePosition();
    gFightMouseX = mouse.x;
    gFightMouseY = mouse.y;
    if (gMatchPaused) {
        holdPausedSounds();
        return;
    }
    stepFight(look, dt);
    recordMatchFrame(dt);
}

void stepFight(int look, double dt) {
    for (Karateka* fighter : gFighters)
        if (fighter) fighter->active = gFightState == FightRunning;

    if (gFightState != FightRunning) {
        stepFightState(dt);
    } else {
        updateBonusRound(look, dt);
        if (gBonusEndRequested) gFightState = FightFadingOut;
        if (gFighters[0] && gFighters[1] && gReferee) runBoutSteps(look, dt);
    }

    updateScorePopups(dt);
}

void handleFightEvent(const SDL_Event& event) {
    if (event.type != SDL_MOUSEBUTTONUP) return;
    if (!pointInRect(gFightMouseX, gFightMouseY, FIGHT_MENU_BUTTON)) return;
    gLeaveFight = true;
    playSound(gFightResources.click, 0);
}

void endMatch() {
    finishMatchRecording(matchEndNow());  // while the fighters still hold the result
    closeOnlineMatch();
    setMatchPaused(false);
    gScorePopups.clear();
    gBalls.clear();
    gBombs.clear();
    gSparks.clear();
    destroyFighters();
    destroyReferee(gReferee);
}
