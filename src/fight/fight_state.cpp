// The fight's process-wide state and its idle values.
#include "fight/fight_state.h"

// These globals connect the match flow, which sets up and advances a fight, with the screen code
// that reads them each frame; they start with no fighters and a black scene waiting to fade in.
Karateka* gFighters[2] = {nullptr, nullptr};
Referee* gReferee = nullptr;
FightState gFightState = FightFadingIn;
double gFade = 0.0;
double gPauseTime = 0.0;
double gBoutTimer = 0.0;
int gBoutCount = 0;
int gBelts[2] = {0, 0};
BonusKind gBonusKind = BonusNone;
bool gBonusEndRequested = false;
bool gMatchOver = false;
bool gLeaveFight = false;
bool gHighscorePending = false;
int gFinalScore = 0;
int gFinalBelt = 0;
int gHighscoreRank = -1;
int gFightMouseX = 0;
int gFightMouseY = 0;
std::list<ScorePopup> gScorePopups;

void addScorePopup(int x, int y, int value, SDL_Color colour) {
    ScorePopup popup;
    popup.x = x;
    popup.y = y;
    popup.value = value;
    popup.colour = colour;
    popup.life = SCORE_POPUP_LIFE;
    gScorePopups.push_back(popup);
}

// Drops the pointers without freeing anything, so their owner must have destroyed the fighters and
// referee before. Belts, bout count, bonus kind and result values keep what they held.
void setFightStateIdle() {
    gFighters[0] = gFighters[1] = nullptr;
    gReferee = nullptr;
    gFade = 0.0;
    gPauseTime = 0.0;
    gFightState = FightFadingIn;
    gLeaveFight = false;
    gScorePopups.clear();
}
