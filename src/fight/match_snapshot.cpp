// Saving and restoring the whole match.
#include "fight/match_snapshot.h"

#include "media/backgrounds.h"

// Copies the match's globals into a snapshot and back, so that a step can be simulated again or
// another game's match can take its place. The two directions mirror each other field by field: a
// value left out of either would keep what later steps made of it. Fighters and referee sit behind
// pointers that may be null, so the snapshot holds them by value and notes whether they exist.
void saveMatchState(MatchSnapshot& s) {
    s.fightState = gFightState;
    s.fade = gFade;
    s.pauseTime = gPauseTime;
    s.boutTimer = gBoutTimer;
    s.boutCount = gBoutCount;
    s.belts[0] = gBelts[0];
    s.belts[1] = gBelts[1];
    s.bonusKind = gBonusKind;
    s.bonusEndRequested = gBonusEndRequested;
    s.matchOver = gMatchOver;
    s.leaveFight = gLeaveFight;
    s.highscorePending = gHighscorePending;
    s.finalScore = gFinalScore;
    s.finalBelt = gFinalBelt;
    s.highscoreRank = gHighscoreRank;
    s.scorePopups = gScorePopups;
    for (int i = 0; i < 2; ++i) {
        // Without a fighter, s.fighters[i] keeps an older save's values; restoring checks this
        // flag first and doesn't read them.
        s.hasFighter[i] = gFighters[i] != nullptr;
        if (gFighters[i]) s.fighters[i] = *gFighters[i];
    }
    if (!gReferee)
        s.referee.reset();
    else if (s.referee)
        *s.referee = *gReferee;
    else
        s.referee.emplace(*gReferee);
    s.balls = gBalls;
    s.bombs = gBombs;
    s.sparks = gSparks;
    s.bonusEndTimer = gBonusEndTimer;
    s.random = randomState();
    s.backgroundIndex = gBackgroundIndex;
}

void restoreMatchState(const MatchSnapshot& s) {
    gFightState = s.fightState;
    gFade = s.fade;
    gPauseTime = s.pauseTime;
    gBoutTimer = s.boutTimer;
    gBoutCount = s.boutCount;
    gBelts[0] = s.belts[0];
    gBelts[1] = s.belts[1];
    gBonusKind = s.bonusKind;
    gBonusEndRequested = s.bonusEndRequested;
    gMatchOver = s.matchOver;
    gLeaveFight = s.leaveFight;
    gHighscorePending = s.highscorePending;
    gFinalScore = s.finalScore;
    gFinalBelt = s.finalBelt;
    gHighscoreRank = s.highscoreRank;
    gScorePopups = s.scorePopups;
    for (int i = 0; i < 2; ++i) {
        // A reference to the global pointer, so deleting or making a fighter below changes
        // gFighters itself.
        Karateka*& fighter = gFighters[i];
        if (!s.hasFighter[i]) {
            delete fighter;  // its walk channel, if any, is the sound log's to stop
            fighter = nullptr;
        } else if (fighter) {
            // Only the FighterState part is overwritten; the object stays at its address, so
            // pointers to it hold.
            static_cast<FighterState&>(*fighter) = s.fighters[i];
        } else {
            fighter = new Karateka(s.fighters[i]);
        }
    }
    if (!s.referee)
        destroyReferee(gReferee);
    else if (gReferee)
        *gReferee = *s.referee;
    else
        gReferee = new Referee(*s.referee);
    gBalls = s.balls;
    gBombs = s.bombs;
    gSparks = s.sparks;
    gBonusEndTimer = s.bonusEndTimer;
    // Steps simulated again from here draw the same random numbers as after the save.
    setRandomState(s.random);
    gBackgroundIndex = s.backgroundIndex;
}
