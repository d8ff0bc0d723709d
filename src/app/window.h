// The game window: full screen, activity and focus, mouse positions in logical pixels.
#pragma once

[[nodiscard]] bool isFullscreen();
void enterFullscreen();
void leaveFullscreen();
// Shown and not minimized.
[[nodiscard]] bool isWindowActive();
[[nodiscard]] bool hasInputFocus();
// Window pixels to logical-screen pixels, in place; (-1, -1) for a window too small to map.
void windowToLogical(int& x, int& y);
