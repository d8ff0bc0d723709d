// The game window: full screen, activity and focus, mouse positions in logical pixels.
#pragma once

// The window is in (desktop) full screen.
[[nodiscard]] bool isFullscreen();
// Desktop full screen, stored as Window/Fullscreen = 1.
void enterFullscreen();
// Back to the stored windowed size and state, stored as Window/Fullscreen = 0.
void leaveFullscreen();
// Shown and not minimized.
[[nodiscard]] bool isWindowActive();
// The window has the keyboard focus.
[[nodiscard]] bool hasInputFocus();
// Window pixels to logical-screen pixels, in place; (-1, -1) for a window too small to map.
void windowToLogical(int& x, int& y);

// The same mapping for a window of w by h pixels.
void windowToLogicalForSize(int w, int h, int& x, int& y);
// The size used for a window: the stored value clamped to 320..16384 by 200..16384.
[[nodiscard]] int clampWindowWidth(int width);
[[nodiscard]] int clampWindowHeight(int height);
