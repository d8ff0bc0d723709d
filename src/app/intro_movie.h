// The intro movie, played in a window of its own before the game window opens.
#pragma once

// Plays the movie file (plain path, relative to the working directory); returns when it ended,
// was skipped (Escape, closing the window) or at once when it cannot be played. Afterwards the
// movie window is gone and the mouse cursor is visible.
void playIntroMovie(const char* path);
