// Placeholder until the fight screen is built.
#include "fight/fight_screen.h"

void drawFightScreen(SDL_Renderer*, int) {}
