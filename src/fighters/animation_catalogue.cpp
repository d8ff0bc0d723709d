// Placeholder until the catalogue is built.
#include "fighters/animation_catalogue.h"

void loadFighterResources() {}
void releaseFighterResources() {}
