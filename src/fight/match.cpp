// Starting and leaving a match, the fight frame and the fight's menu button.
#include "fight/match.h"

#include "fight/bonus_objects.h"
#include "fight/bonus_rounds.h"
#include "fight/bout_fighters.h"
#include "fight/fight_resources.h"
#include "fight/match_pause.h"
#include "fight/match_recording.h"
#include "fight/match_steps.h"
#include "fight/match_world.h"
#include "fight/online_match.h"
#include "fight/referee.h"
#include "fighters/karateka.h"
#include "media/audio.h"
#include "media/backgrounds.h"
#include "platform/geometry.h"
#include "platform/look.h"
#include "platform/random.h"
#include "platform/screen.h"

void createBoutReferee() { gMatch.referee.emplace(gFightResources.font18[0], gFightResources.font18[1]); }

double boutTimeFor(bool vsComputer) { return vsComputer ? BOUT_TIME_COMPUTER : BOUT_TIME_TWO_PLAYERS; }

void startMatch(bool vsComputer) {
    closeOnlineMatch();
    beginMatchRecording(vsComputer);  // before the first random draw
    // A match left without endMatch would otherwise hand its fighters on as an old bout's
    // fighters to carry scores from; their walk sounds stop with them.
    destroyFighters();
    resetMatchWorld();
    setMatchPaused(false);
    setupBonusRound();

    createFighters(vsComputer);
    createBoutReferee();

    gMatch.backgroundIndex = randomInt() % 6;
    gMatch.boutTimer = boutTimeFor(vsComputer);
}

void updateFight(int gfx, double dt) {
    const int look = normalLook(gfx);  // an edited look setting must not index past the pairs

    const SDL_Point mouse = logicalMousePosition();
    gFightMouse.x = mouse.x;
    gFightMouse.y = mouse.y;
    if (gMatchPaused) {
        holdPausedSounds();
        return;
    }
    stepFight(look, dt);
    recordMatchFrame(dt);
}

void placeFighters(int look) {
    if (!gMatch.hasFighters()) return;  // nothing is drawn without both
    for (auto& fighter : gMatch.fighters) fighter->place(look);
}

void stepFight(int look, double dt) {
    for (auto& fighter : gMatch.fighters)
        if (fighter) fighter->active = gMatch.fightState == FightRunning;

    if (gMatch.fightState != FightRunning) {
        stepFightState(dt);
    } else {
        updateBonusRound(look, dt);
        if (gMatch.bonusEndRequested) gMatch.fightState = FightFadingOut;
        if (gMatch.fighters[0] && gMatch.fighters[1] && gMatch.referee) runBoutSteps(look, dt);
    }

    updateScorePopups(dt);
    // The next step's hit tests read where the fighters stand, as the fight screen shows them.
    placeFighters(look);
}

void handleFightEvent(const SDL_Event& event) {
    if (event.type != SDL_MOUSEBUTTONUP) return;
    if (!pointInRect(gFightMouse.x, gFightMouse.y, FIGHT_MENU_BUTTON)) return;
    gMatch.leaveFight = true;
    playSound(gFightResources.click, 0);
}

void endMatch() {
    finishMatchRecording(matchEndNow());  // while the fighters still hold the result
    closeOnlineMatch();
    setMatchPaused(false);
    gMatch.scorePopups.clear();
    gMatch.balls.clear();
    gMatch.bombs.clear();
    gMatch.sparks.clear();
    destroyFighters();
    gMatch.referee.reset();
}
