// The player's name sent with a match: what the game's name entry can type, and no more.
#pragma once

#include <string>

// Longest name, in characters, as the game's name entry allows.
constexpr int PLAYER_NAME_LENGTH = 10;

// True when the UTF-8 text is 1 to PLAYER_NAME_LENGTH characters the name entry types:
// Latin-1 letters, digits and signs, no space and no control character.
[[nodiscard]] bool validPlayerName(const std::string& utf8);
