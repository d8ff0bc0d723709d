// The per-frame steps of the bonus rounds, shared by the round's own source files.
#pragma once

#include "platform/pixel_position.h"

struct Karateka;

// The fighter of the slot when it exists and a player steers it, else null.
[[nodiscard]] Karateka* bonusHumanFighter(int slot);
// The fighter holds one of the three shield poses.
[[nodiscard]] bool holdsShield(const Karateka& fighter);
// Balls: hops, bounce sounds, shield and body tests, and the end of the round.
void stepBalls(int look, double dt);
// Fragments: hops, contact with standing fighters, and the end of the round.
void stepSparks(int look, double dt);
// Bombs: waiting, falling in, fuse, kick test, explosion and blast.
void stepBombs(int look, double dt);
