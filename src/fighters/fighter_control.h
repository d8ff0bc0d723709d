// Fighter control: the decision half of the fighter update, handed over to from Karateka::update.
#pragma once

struct Karateka;

constexpr double WALK_SPEED = 150.0;              // pixels per second
constexpr double TAP_TIME = 0.07;                 // a straight direction held this long counts as a tap
constexpr double AUTO_BLOCK_FACTOR = 1.5;         // walking backward within this many far reaches blocks
constexpr double MARK_LEFT[2] = {210.0, 420.0};   // left end of each player's start mark
constexpr double MARK_RIGHT[2] = {230.0, 440.0};  // right end of each player's start mark

// This frame's nine input flags into self.input and their hold times (or, once the bout is over,
// the walk back to the start mark).
void readFighterInputs(Karateka& self, double dt);
// The shield pose in a ball round, or the choice of a new move for a fighter that is free to act.
void updateFighterControl(Karateka& self, double dt, int look, Karateka& opponent);
