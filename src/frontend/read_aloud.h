// The menus read aloud (Access/ReadAloud): each screen's title on entering it, the focused item
// as the keys' or pads' focus moves, the pause's text, and each letter the name entry gains.
#pragma once

#include <string>

// Once a frame, after the update: speaks what changed since the last call (nothing while the
// setting is off; switching it on speaks the screen afresh).
void updateReadAloud();
// What the focused target of the current screen is called, as read aloud (UTF-8), with its
// value where it has one; empty where the screen has no focus.
[[nodiscard]] std::string focusedItemName(const std::string& language);
// The current screen's title as read aloud; empty in a match.
[[nodiscard]] std::string screenTitle(const std::string& language);
// Forgets what was said, so the next update speaks the screen again.
void resetReadAloud();
