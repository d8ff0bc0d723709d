// Bonus rounds: setting up a ball or bomb round and stepping it frame by frame.
#pragma once

#include "fight/match_world.h"

// Empties the lists and fills them for gMatch.bonusKind at the higher of the two belts.
void setupBonusRound();
// One frame of the bonus round in the look (0 or 1); does nothing in a normal bout.
void updateBonusRound(int look, double dt);
