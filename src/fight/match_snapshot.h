// A whole match as values: saved before a step and restored to simulate it again (rollback), or
// to keep two matches in one process. What updateFight reads or writes, and nothing else.
#pragma once

#include "fight/bonus_objects.h"
#include "fight/fight_state.h"
#include "fight/referee.h"
#include "fighters/karateka.h"
#include "platform/random.h"

#include <list>
#include <optional>
#include <vector>

// Everything a match holds. Not in it: the loaded pictures, fonts and sounds and the catalogue
// (the same for the whole run), the mouse position the fight samples (the local pointer's), the
// pause (an online match never pauses), the recorder, and the sound channels (an online match
// derives them after each step, see fight/online_sounds.h).
struct MatchSnapshot {
    // fight/fight_state.h
    FightState fightState = FightFadingIn;
    double fade = 0.0;
    double pauseTime = 0.0;
    double boutTimer = 0.0;
    int boutCount = 0;
    int belts[2] = {0, 0};
    BonusKind bonusKind = BonusNone;
    bool bonusEndRequested = false;
    bool matchOver = false;
    bool leaveFight = false;
    bool highscorePending = false;
    int finalScore = 0;
    int finalBelt = 0;
    int highscoreRank = -1;
    std::list<ScorePopup> scorePopups;
    // The bout's fighters and referee, when there are some.
    bool hasFighter[2] = {false, false};
    FighterState fighters[2];
    std::optional<Referee> referee;
    // fight/bonus_objects.h
    std::vector<Ball> balls;
    std::vector<Bomb> bombs;
    std::vector<Spark> sparks;
    double bonusEndTimer = 0.0;
    // The random source and the background drawn at the match's start.
    RandomState random;
    int backgroundIndex = 0;
};

// Copies the running match into the snapshot (reusing its storage).
void saveMatchState(MatchSnapshot& snapshot);
// Makes the snapshot the running match: fighters and referee are overwritten, made or deleted as
// the snapshot has them. Touches no sound channel.
void restoreMatchState(const MatchSnapshot& snapshot);
