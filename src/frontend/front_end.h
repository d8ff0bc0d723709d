// The front end: game states, and the three entry points the main loop calls.
#pragma once

#include <SDL.h>

// Front-end state and the menu resources (first step of loading).
void initFrontEnd();
// One event from the main loop, after the shell has seen it.
void handleFrontEndEvent(const SDL_Event& event);
// One frame of game logic.
void updateFrontEnd(double frameTime);
// Draws the current state in 640 x 400 coordinates.
void drawFrontEnd(SDL_Renderer* renderer);
