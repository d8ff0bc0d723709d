// Two-look pairs of pictures: slot 0 holds the 8-bit look, slot 1 the 16-bit look.
#pragma once

#include <SDL.h>

#include <string>

// Destroys the texture when there is one and empties the slot.
void destroyTexture(SDL_Texture*& texture);
// Destroys both looks and empties both slots.
void destroyTexturePair(SDL_Texture* (&pair)[2]);
// Destroys what the pair held, then loads look 0 from file8 and look 1 from file16; a file that
// fails warns and leaves its slot null.
void loadTexturePair(SDL_Texture* (&pair)[2], const std::string& file8, const std::string& file16);

// Frees the surface when there is one and empties the slot.
void freeSurface(SDL_Surface*& surface);
// Frees both looks and empties both slots.
void freeSurfacePair(SDL_Surface* (&pair)[2]);
// Frees what the pair held, then loads both looks as surfaces, each warning and null on failure.
void loadSurfacePair(SDL_Surface* (&pair)[2], const std::string& file8, const std::string& file16);
