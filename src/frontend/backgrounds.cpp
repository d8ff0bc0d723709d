// Placeholder until the backgrounds are built.
#include "frontend/backgrounds.h"

void loadBackgrounds() {}
void releaseBackgrounds() {}
