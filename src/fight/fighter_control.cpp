// Placeholder control: fighters stand until the player and computer control is built.
#include "fight/fighter_control.h"

void readFighterInputs(Karateka&, double) {}
void updateFighterControl(Karateka&, double, int, Karateka&) {}
