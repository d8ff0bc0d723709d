// The pieces of the fight screen, drawn in order by drawFightScreen.
#pragma once

#include "platform/pixel_position.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "text/text_layout.h"

// One text of the status bar as drawn in the main pass (the shadow pass moves it by 1, 1).
using StatusText = ShownText;

// The balls of a ball round or the fragments and bombs of a bomb round, with reflections.
void drawBonusObjects(SDL_Renderer* renderer, int look);
// The full, half and empty point markers of both fighters (normal bouts).
void drawPointMarkers(SDL_Renderer* renderer, int look);
// The status bar's texts of the bout in drawing order; needs both fighters.
[[nodiscard]] std::vector<StatusText> statusTexts(int look, const std::string& language);
// Mode line, level, belts, time, colour names and scores: all shadows first, then the texts.
void drawStatusTexts(int look, const std::string& language);
