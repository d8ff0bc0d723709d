// Placeholder until the menus are built.
#include "frontend/menu_resources.h"

void releaseMenuResources() {}
