// The pieces of the fight screen, drawn in order by drawFightScreen.
#pragma once

#include <SDL.h>

#include <string>

// Truncation toward zero that saturates, for drawing positions.
[[nodiscard]] int screenTrunc(double v);
// The balls of a ball round or the fragments and bombs of a bomb round, with reflections.
void drawBonusObjects(SDL_Renderer* renderer, int look);
// The full, half and empty point markers of both fighters (normal bouts).
void drawPointMarkers(SDL_Renderer* renderer, int look);
// Mode line, level, belts, time, colour names and scores: all shadows first, then the texts.
void drawStatusTexts(int look, const std::string& language);
