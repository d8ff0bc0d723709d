// The match: bouts, the fight's inner states and fades, results and the next bout.
#pragma once

#include <SDL.h>

// Begins a match against the computer (true) or for two players (false).
void startMatch(bool vsComputer);
// One frame of the fight in the look gfx (0 or 1), dt in seconds; a paused match only samples
// the mouse.
void updateFight(int gfx, double dt);
// Events of the fight state (the match reacts to a mouse-button release only).
void handleFightEvent(const SDL_Event& event);
// Frees the fight; called once after gMatch.leaveFight became true or Escape was released.
void endMatch();
