// Placeholder until the highscore table is built.
#include "frontend/highscores.h"

void loadHighscores() {}
void saveHighscores() {}
