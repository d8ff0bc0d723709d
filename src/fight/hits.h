// Hits in a normal bout: the guard rule, the defender's reaction, points, score and the calls.
#pragma once

#include "fight/pick_test.h"

#include <SDL.h>

struct Karateka;

// True when the attack would not count: it strikes no zone, the attacker faces away (unless the
// move strikes all round), or the defender's guard covers every zone it strikes. Facings are
// given so the computer opponent can ask about moves and turns it only considers.
[[nodiscard]] bool isAttackStopped(const Karateka& attacker, int attackMove, bool attackerFacingRight,
                                   const Karateka& defender, int defendMove, bool defenderFacingRight,
                                   int look);
// The defender receives the attacker's strike at a screen point: cooldown, knock-back, hit or
// knock-down move, spark and sounds. True when the strike counts.
bool takeHit(Karateka& defender, SDL_Point point, const Karateka& attacker, int look);
// Adds half points (never below 0 in total) and score.
void addPoints(Karateka& fighter, int halfPoints, int score);
// Scores a point for the scorer against the victim at p: referee calls, points (moved from the
// victim in a two-player match), pop-up. Draws one randomInt() for full or half point.
void scorePoint(Karateka& scorer, Karateka& victim, SDL_Point p, bool vsComputer, int look);
// True when the current move of either fighter strikes a zone in this look (hits are looked for).
[[nodiscard]] bool attackUnderway(int look);
// The hit step of a frame of a normal bout: pick test of both fighters' last frames, then the
// strike of fighter 0 on fighter 1 and that of fighter 1 on fighter 0. Nothing without fighters.
void resolveHits(int look);
// The pick test of the two fighters' last frames (both must exist).
[[nodiscard]] PickResult fightersPickTest();
// resolveHits with the pick test already made for this step.
void resolveHits(int look, const PickResult& r);
