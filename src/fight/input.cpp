// Placeholder until player input is built.
#include "fight/input.h"

void openJoysticks() {}
void refreshInputState() {}
void closeJoysticks() {}
