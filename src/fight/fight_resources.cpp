// Placeholder until the fight resources are built.
#include "fight/fight_resources.h"

void loadFightResources() {}
void releaseFightResources() {}
