// The two fighters of a bout: made at the start of a match and anew for every bout after it.
#pragma once

// Creates both fighters of a bout into gMatch.fighters: at the start of a match (no fighters yet),
// or after a bout, when scores, bouts won and colours carry over and whether the match is
// against the computer is taken from the old fighter 1.
void createFighters(bool againstComputer);
// Stops their walk sounds and deletes both fighters.
void destroyFighters();
