// The intro movie, played before the game window opens.
#pragma once

// Plays the movie file; returns when it ended, was skipped or cannot be played.
void playIntroMovie(const char* path);
