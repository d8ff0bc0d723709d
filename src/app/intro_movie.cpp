// Placeholder until the movie player is built.
#include "app/intro_movie.h"

void playIntroMovie(const char*) {}
