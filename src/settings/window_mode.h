// Full screen on and off for the game window, stored as Window/Fullscreen.
#pragma once

// Desktop full screen, stored as Window/Fullscreen = 1.
void enterFullscreen();
// Back to the stored windowed size and state, stored as Window/Fullscreen = 0.
void leaveFullscreen();
