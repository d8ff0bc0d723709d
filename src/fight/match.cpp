// Placeholder until the match flow is built.
#include "fight/match.h"

void startMatch(bool) {}
void updateFight(int, double) {}
void handleFightEvent(const SDL_Event&) {}
void endMatch() {}
