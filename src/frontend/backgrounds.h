// The fight backgrounds and the belt names.
#pragma once

void loadBackgrounds();
void releaseBackgrounds();
