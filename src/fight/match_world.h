// The match world: everything a match is, as one value. The match code works on gMatch; a
// snapshot is a copy of it, restoring is assigning it back, and its checksum and comparisons come
// from the one field list below.
#pragma once

#include "fight/bonus_objects.h"
#include "fight/fight_state.h"
#include "fight/referee.h"
#include "fighters/bonus_kind.h"
#include "fighters/karateka.h"
#include "platform/field_list.h"
#include "platform/random.h"

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

// What a match holds and nothing else. Not in it (the process's, not the match's): the loaded
// pictures, fonts and sounds and the catalogues (the same for the whole run), the mouse position
// the fight samples (gFightMouse), the pause, the recorder, the settings, the menus and the sound
// channels (an online match derives them after each step, see fight/online_sounds.h).
struct MatchWorld {
    // The fight's inner state and its timers.
    FightState fightState = FightFadingIn;  // the fight's inner state
    int boutCount = 0;                      // bouts started after the match's first
    double fade = 0.0;                      // scene brightness 0 (black) .. 1
    double pauseTime = 0.0;                 // seconds left in FightPausing
    double boutTimer = 0.0;                 // seconds left in the bout
    int belts[2] = {0, 0};                  // belt 0..7 of each slot for the bout
    BonusKind bonusKind = BonusNone;        // kind of the current bout
    bool bonusEndRequested = false;         // the bonus round is over
    // The end of the match: read by the front end once the fight is left.
    bool matchOver = false;         // the match has been decided
    bool leaveFight = false;        // the front end is to leave the fight
    bool highscorePending = false;  // a score waits for the highscore table
    int finalScore = 0;             // score handed to the highscore entry
    int finalBelt = 0;              // belt handed to the highscore entry
    int highscoreRank = -1;         // row 0..7 the score takes, -1 none
    // The random source's state (platform/random.h draws from here) and the background.
    RandomState random;
    int backgroundIndex = 0;  // background picture 0..5 of the match
    // The bout's fighters and referee, when there are some.
    std::optional<Karateka> fighters[2];
    std::optional<Referee> referee;
    std::list<ScorePopup> scorePopups;  // live pop-ups in creation order
    // The bonus round's objects.
    std::vector<Ball> balls;     // the round's balls in insertion order
    std::vector<Bomb> bombs;     // the round's bombs in insertion order
    std::vector<Spark> sparks;   // live fragments in insertion order
    double bonusEndTimer = 0.0;  // seconds until the round is over; 0 while not running

    // Both fighters are there (a bout is on).
    [[nodiscard]] bool hasFighters() const { return fighters[0] && fighters[1]; }
};

// The one list of the world's fields: the checksum and the comparisons walk it (and through it the
// lists of the fighter, the referee, the pop-ups and the bonus objects). A field added to
// MatchWorld goes here too: the build fails until it does.
#define MATCH_WORLD_FIELDS(X)              \
    X(MatchWorld, fightState, Live)        \
    X(MatchWorld, boutCount, Live)         \
    X(MatchWorld, fade, Live)              \
    X(MatchWorld, pauseTime, Live)         \
    X(MatchWorld, boutTimer, Live)         \
    X(MatchWorld, belts, Live)             \
    X(MatchWorld, bonusKind, Live)         \
    X(MatchWorld, bonusEndRequested, Live) \
    X(MatchWorld, matchOver, Live)         \
    X(MatchWorld, leaveFight, Live)        \
    X(MatchWorld, highscorePending, Live)  \
    X(MatchWorld, finalScore, Live)        \
    X(MatchWorld, finalBelt, Live)         \
    X(MatchWorld, highscoreRank, Live)     \
    X(MatchWorld, random, Live)            \
    X(MatchWorld, backgroundIndex, Live)   \
    X(MatchWorld, fighters, Live)          \
    X(MatchWorld, referee, Live)           \
    X(MatchWorld, scorePopups, Live)       \
    X(MatchWorld, balls, Live)             \
    X(MatchWorld, bombs, Live)             \
    X(MatchWorld, sparks, Live)            \
    X(MatchWorld, bonusEndTimer, Live)
FIELD_LIST(MatchWorld, MATCH_WORLD_FIELDS)

// The running match. Its random state is the random source's from the program's start on.
extern MatchWorld gMatch;

// A fresh world (no fighters or referee, fading in from black, nothing pending); the random
// sequence goes on where it was.
void resetMatchWorld();
// The checksum of a world: every Live field, by value (pointers only as present or not), so two
// machines with equal worlds agree.
[[nodiscard]] std::uint32_t matchWorldChecksum(const MatchWorld& world);
// The Live fields in which two worlds differ, by path ("fighters[1].x", "balls"), for a report.
[[nodiscard]] std::vector<std::string> differingFields(const MatchWorld& a, const MatchWorld& b);
