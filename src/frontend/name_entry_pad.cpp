// The name entry by pad.
#include "frontend/name_entry_pad.h"

#include <cstring>
#include <string>

#include "frontend/front_end.h"
#include "frontend/highscore_screen.h"
#include "frontend/name_entry.h"
#include "input/game_controllers.h"

namespace {

constexpr int CHARACTER_COUNT = static_cast<int>(sizeof NAME_PAD_CHARACTERS - 1);

// The name's length while its last character is being chosen, 0 when none is. The keyboard
// changes the length, which ends the choosing without being told.
std::size_t gChoosingLength = 0;

bool choosing() { return gChoosingLength != 0 && gPlayerName.size() == gChoosingLength; }

void chooseCharacter(int step) {
    dropNameEntrySelection();
    if (choosing()) {
        gPlayerName.back() = stepNameCharacter(gPlayerName.back(), step);
        return;
    }
    if (gPlayerName.size() >= PLAYER_NAME_MAX) return;
    gPlayerName.push_back(NAME_PAD_CHARACTERS[0]);
    gChoosingLength = gPlayerName.size();
}

void deleteCharacter() {
    if (!dropNameEntrySelection() && !gPlayerName.empty()) gPlayerName.pop_back();
    gChoosingLength = 0;
}

// Fixes the character being chosen; a blank goes again.
void fixCharacter() {
    if (choosing() && gPlayerName.back() == ' ') gPlayerName.pop_back();
    gChoosingLength = 0;
}

}  // namespace

char stepNameCharacter(char c, int step) {
    const char* at = c == '\0' ? nullptr : std::strchr(NAME_PAD_CHARACTERS, c);
    if (at == nullptr) return NAME_PAD_CHARACTERS[0];
    const int index = static_cast<int>(at - NAME_PAD_CHARACTERS);
    const int next = ((index + step) % CHARACTER_COUNT + CHARACTER_COUNT) % CHARACTER_COUNT;
    return NAME_PAD_CHARACTERS[next];
}

void handleNameEntryPad(unsigned presses) {
    if (!gNameEntryActive) return;
    if (presses & PadStart) {
        fixCharacter();
        commitPlayerName();
        return;
    }
    if (presses & PadUp) chooseCharacter(1);
    if (presses & PadDown) chooseCharacter(-1);
    if (presses & (PadRight | PadSouth)) fixCharacter();
    if (presses & (PadLeft | PadEast)) deleteCharacter();
}

void resetNameEntryPad() { gChoosingLength = 0; }
