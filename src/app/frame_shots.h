// A developer's hook for comparing a match with its playback picture by picture: with
// SENVARO_SHOT_FRAMES="60,120,..." and SENVARO_SHOT_DIR=<folder> in the environment, the logical
// screen is saved as <folder>/frame-<n>.bmp right after match frame n is drawn, once per frame
// number. The game counts the frames it records, a playback the frames it plays: the same numbers.
#pragma once

// Saves the picture when frame (1 for a match's first) is one of the listed ones; nothing otherwise.
void shootMatchFrame(long frame);
// True when a picture of the frame is asked for and not taken yet.
[[nodiscard]] bool matchFrameShotWanted(long frame);
