// Fighter control: the decision half of the fighter update, handed over to from Karateka::update.
#pragma once

struct Karateka;

// This frame's nine input flags into self.input and their hold times (or, once the bout is over,
// the walk back to the start mark).
void readFighterInputs(Karateka& self, double dt);
// The shield pose in a ball round, or the choice of a new move for a fighter that is free to act.
void updateFighterControl(Karateka& self, double dt, int look, Karateka& opponent);
