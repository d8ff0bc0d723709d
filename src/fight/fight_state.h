// The fight's inner states, score pop-ups, its constants, and the mouse it samples.
#pragma once

#include "fighters/bonus_kind.h"

#include "platform/field_list.h"
#include "platform/sdl_field_lists.h"

#include <SDL.h>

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
#define SCORE_POPUP_FIELDS(X) \
    X(ScorePopup, x, Live)    \
    X(ScorePopup, y, Live) X(ScorePopup, value, Live) X(ScorePopup, colour, Live) X(ScorePopup, life, Live)
FIELD_LIST(ScorePopup, SCORE_POPUP_FIELDS)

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

extern SDL_Point gFightMouse;  // mouse in logical-screen pixels, sampled per fight update (not the match's)

// Appends a pop-up with life 2.0.
void addScorePopup(int x, int y, int value, SDL_Color colour);
