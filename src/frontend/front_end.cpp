// Placeholder until the front end is built: the screen stays black.
#include "frontend/front_end.h"

void initFrontEnd() {}
void handleFrontEndEvent(const SDL_Event&) {}
void updateFrontEnd(double) {}
void drawFrontEnd(SDL_Renderer*) {}
