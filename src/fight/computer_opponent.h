// The computer opponent: chooses the inputs a computer fighter presses in the next update.
#pragma once

struct Karateka;

constexpr double CORNER_GAP = 20.0;      // closer than this to a wall counts as cornered
constexpr double POSITION_SLACK = 10.0;  // the computer is content this close to its target place

// Fills self.aiInput from the situation; once per frame after both fighter updates, for a computer
// fighter in a normal bout (in a bonus round it does nothing).
void updateComputerOpponent(Karateka& self, Karateka& opponent, int look);
// Presses the inputs that make the move decision start the move (backwards: after a turn).
void pressMoveInputs(Karateka& self, int move, bool backwards, bool closeBy);
