// The fight's process-wide state: fighters, referee, inner state, timers, belts and pop-ups.
#pragma once

#include "fighters/bonus_kind.h"

#include <SDL.h>

#include <list>

struct Karateka;
struct Referee;

// The fight's inner state.
enum FightState { FightRunning = 0, FightFadingOut = 1, FightPausing = 2, FightFadingIn = 3 };

// One score number rising and fading where a hit landed.
struct ScorePopup {
    int x = 0;
    int y = 0;
    int value = 0;
    SDL_Color colour = {};  // the scorer's colour; a is rewritten every frame
    double life = 0.0;      // seconds left
};

constexpr double BOUT_TIME_COMPUTER = 30.0;     // seconds of a bout against the computer
constexpr double BOUT_TIME_TWO_PLAYERS = 60.0;  // seconds of a two-player bout
constexpr int POINTS_TARGET_COMPUTER = 4;       // half points that end a bout against the computer
constexpr int POINTS_TARGET_TWO_PLAYERS = 12;   // half points that end a two-player bout
constexpr double FADE_SPEED = 0.7;              // brightness per second while fading
constexpr double PAUSE_TIME = 0.5;              // seconds in FightPausing
constexpr int CHAMPION_BOUTS = 2;               // bout wins that decide a two-player match
constexpr int SCORE_PER_BELT = 6000;            // score points per belt
constexpr double SCORE_POPUP_LIFE = 2.0;        // seconds a pop-up lives
constexpr SDL_Rect FIGHT_MENU_BUTTON = {554, 370, 86, 30};  // the fight's menu button

extern Karateka* gFighters[2];              // left and right fighter of the bout; owned by the match flow
extern Referee* gReferee;                   // the bout's referee; owned by the match flow
extern FightState gFightState;              // the fight's inner state
extern double gFade;                        // scene brightness 0 (black) .. 1
extern double gPauseTime;                   // seconds left in FightPausing
extern double gBoutTimer;                   // seconds left in the bout
extern int gBoutCount;                      // bouts started after the match's first
extern int gBelts[2];                       // belt 0..7 of each slot for the bout
extern BonusKind gBonusKind;                // kind of the current bout
extern bool gBonusEndRequested;             // the bonus round is over
extern bool gMatchOver;                     // the match has been decided
extern bool gLeaveFight;                    // the front end is to leave the fight
extern bool gHighscorePending;              // a score waits for the highscore table
extern int gFinalScore;                     // score handed to the highscore entry
extern int gFinalBelt;                      // belt handed to the highscore entry
extern int gHighscoreRank;                  // row 0..7 the score takes, -1 none
extern int gFightMouseX;                    // mouse x in logical-screen pixels, sampled per fight update
extern int gFightMouseY;                    // mouse y in logical-screen pixels
extern std::list<ScorePopup> gScorePopups;  // live pop-ups in creation order

// Appends a pop-up with life 2.0.
void addScorePopup(int x, int y, int value, SDL_Color colour);
// The idle values: no fighters or referee, fade 0, no pause, fading in, not leaving, no pop-ups.
void setFightStateIdle();
