// The fight backgrounds.
#pragma once

#include <SDL.h>

#include <string>

// Background pictures a match chooses from.
constexpr int BACKGROUND_COUNT = 6;

// Entry n holds the pictures numbered n + 1, indexed by look (0 = 8-bit, 1 = 16-bit); null when missing.
extern SDL_Texture* gBackgrounds[BACKGROUND_COUNT][2];

// How much of a figure the floor of a background reflects (shadow length), 0..1.
[[nodiscard]] double floorFactor(int background);
// Loads both looks of the six pictures.
void loadBackgrounds();
// Destroys every loaded background and empties its slot.
void releaseBackgrounds();
