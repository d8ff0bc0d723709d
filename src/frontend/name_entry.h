// The name entry's editing: the default name standing as a selection, keys still held from the
// fight, letters from text input (so the keyboard layout counts) with the key as a fallback.
#pragma once

#include <SDL.h>

#include <string>

// Starts editing the default name in gPlayerName: it stands selected (the first character typed
// replaces it, Backspace clears it, Return keeps it), the keys held now type nothing until they
// are released, and text input is switched on.
void openNameEntry();
// True while the default name stands selected.
[[nodiscard]] bool nameEntrySelected();
// A key pressed during the name entry: its text, if any, follows as SDL_TEXTINPUT.
void handleNameEntryPress(const SDL_KeyboardEvent& key);
// Text typed during the name entry, in UTF-8: each character the menu fonts have in Latin-1 is
// added, up to the length limit; others, spaces and control characters are ignored.
void handleNameEntryText(const char* utf8);
// A key released during the name entry: Return commits, Backspace removes the last character
// (or the selection). Until text input has delivered in this entry, a letter or digit whose
// press brought no text types by its key (synthetic key events): the left Shift gives capitals.
void handleNameEntryKey(const SDL_KeyboardEvent& key);
// The Latin-1 characters of a UTF-8 text; characters above U+00FF and broken sequences are
// left out.
[[nodiscard]] std::string latin1FromUtf8(const char* utf8);
