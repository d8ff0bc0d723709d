// Full screen on and off for the game window, stored as Window/Fullscreen, and whole-factor
// scaling, stored as Window/PixelPerfect.
#pragma once

// Desktop full screen, stored as Window/Fullscreen = 1.
void enterFullscreen();
// Back to the stored windowed size and state, stored as Window/Fullscreen = 0.
void leaveFullscreen();
// Whole-factor scaling on or off at once, stored as Window/PixelPerfect.
void setPixelPerfect(bool on);
// Whole-factor scaling as the settings say (at start-up).
void applyPixelPerfectSetting();
