// Fuzzes the name entry with what the keyboard and an input method may send: text events of any
// bytes, key presses and releases, and entries opened with keys held. The typed name never
// grows past ten characters and holds no space or control character.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frontend/front_end.h"
#include "frontend/name_entry.h"
#include "input/input.h"
#include "settings/highscores.h"

namespace {

std::array<Uint8, SDL_NUM_SCANCODES> gHeld{};

void open(Uint8 heldKey) {
    gHeld.fill(0);
    gHeld[heldKey % SDL_NUM_SCANCODES] = 1;
    gKeyboardState = gHeld.data();
    gGameState = STATE_HIGHSCORE;
    gNameEntryRow = heldKey % (HIGHSCORE_COUNT + 1);  // the last one lies outside the table
    gPlayerName = "PLAYER";
    gNameEntryActive = true;
    openNameEntry();
}

// A name an entry may hold: the default name, or at most ten printable characters, no space.
bool sound() {
    if (gPlayerName.size() > PLAYER_NAME_MAX) return false;
    for (char ch : gPlayerName) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || (c >= 0x7F && c <= 0xA0)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    auto next = [&]() -> Uint8 { return i < size ? data[i++] : 0; };
    open(next());
    while (i < size) {
        SDL_Event event{};
        const Uint8 op = next();
        switch (op % 4) {
            case 0: {
                event.type = SDL_TEXTINPUT;
                std::size_t length = next() % sizeof event.text.text;  // at most 31 bytes and the end
                for (std::size_t k = 0; k < length && i < size; ++k)
                    event.text.text[k] = static_cast<char>(next());
                break;
            }
            case 1:
            case 2:
                event.type = op % 4 == 1 ? SDL_KEYDOWN : SDL_KEYUP;
                event.key.keysym.scancode = static_cast<SDL_Scancode>(next());
                event.key.keysym.mod = static_cast<Uint16>(next() & 0x3);  // Shift states
                break;
            default:
                open(next());
                continue;
        }
        handleFrontEndEvent(event);
        if (!sound()) std::abort();
        if (!gNameEntryActive) open(next());
    }
    gKeyboardState = nullptr;
    return 0;
}
