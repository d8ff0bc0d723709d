// The name entry's editing state and its key and text events.
#include "frontend/name_entry.h"

#include <array>

#include "frontend/front_end.h"
#include "frontend/highscore_screen.h"
#include "frontend/menu_resources.h"
#include "input/input.h"
#include "text/bitmap_font.h"

namespace {

struct NameEntryState {
    bool selected = false;
    // Keys held when the entry opened; each types nothing until it is released.
    std::array<bool, SDL_NUM_SCANCODES> held{};
    // Keys whose last press brought text: their release types nothing more.
    std::array<bool, SDL_NUM_SCANCODES> typedByText{};
    // Text input has delivered during this entry: from then on only text types, so that text an
    // input method sends late is never doubled by the key's own letter.
    bool textSeen = false;
    // The key whose text comes next, or -1; and whether it is one of the held keys.
    int lastPressed = -1;
    bool lastPressHeld = false;
};
NameEntryState gEntry;

bool validScancode(int code) { return code > 0 && code < SDL_NUM_SCANCODES; }

// Printable, not a space (a stored name keeps only its first word), and drawable in every look.
bool typeable(unsigned char c) {
    if (c <= 0x20 || (c >= 0x7F && c <= 0xA0)) return false;
    for (const BitmapFont* font : gMenuResources.font) {
        if (font && font->glyphIndex.find(c) == font->glyphIndex.end()) return false;
    }
    return true;
}

void typeCharacter(char c) {
    if (gEntry.selected) {
        gPlayerName.clear();
        gEntry.selected = false;
    }
    if (gPlayerName.size() < PLAYER_NAME_MAX) gPlayerName.push_back(c);
}

// The character a key types without text input: letters and digits by their US position.
char characterOfKey(const SDL_KeyboardEvent& key) {
    const int code = key.keysym.scancode;
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return static_cast<char>('0' + (code - 29) % 10);
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0)
        return static_cast<char>('0' + (code - 88) % 10);
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        // Only the left Shift gives capitals; the right Shift and Caps Lock do not.
        const char base = (key.keysym.mod & KMOD_LSHIFT) ? 'A' : 'a';
        return static_cast<char>(base + (code - SDL_SCANCODE_A));
    }
    return '\0';
}

}  // namespace

void openNameEntry() {
    gEntry = NameEntryState{};
    gEntry.selected = true;
    if (gKeyboardState) {
        for (int code = 1; code < SDL_NUM_SCANCODES; ++code) gEntry.held[code] = gKeyboardState[code] != 0;
    }
    // Text still queued from presses before the entry opened belongs to held keys.
    gEntry.lastPressHeld = true;
    SDL_StartTextInput();
}

bool nameEntrySelected() { return gNameEntryActive && gEntry.selected; }

bool dropNameEntrySelection() {
    if (!nameEntrySelected()) return false;
    gPlayerName.clear();
    gEntry.selected = false;
    return true;
}

void handleNameEntryPress(const SDL_KeyboardEvent& key) {
    const int code = key.keysym.scancode;
    if (!validScancode(code)) return;
    gEntry.lastPressed = code;
    gEntry.lastPressHeld = gEntry.held[code];
    gEntry.typedByText[code] = false;
}

void handleNameEntryText(const char* utf8) {
    if (gEntry.lastPressHeld) return;
    gEntry.textSeen = true;
    if (gEntry.lastPressed >= 0) gEntry.typedByText[gEntry.lastPressed] = true;
    for (char c : latin1FromUtf8(utf8)) {
        if (typeable(static_cast<unsigned char>(c))) typeCharacter(c);
    }
}

void handleNameEntryKey(const SDL_KeyboardEvent& key) {
    const int code = key.keysym.scancode;
    if (validScancode(code) && gEntry.held[code]) {
        gEntry.held[code] = false;
        return;
    }
    if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_RETURN2) {
        commitPlayerName();
    } else if (code == SDL_SCANCODE_BACKSPACE) {
        if (gEntry.selected) {
            gPlayerName.clear();
            gEntry.selected = false;
        } else if (!gPlayerName.empty()) {
            gPlayerName.pop_back();
        }
    } else if (validScancode(code) && gEntry.typedByText[code]) {
        gEntry.typedByText[code] = false;
    } else if (gEntry.textSeen) {
        return;
    } else if (const char c = characterOfKey(key)) {
        typeCharacter(c);
    }
}

std::string latin1FromUtf8(const char* utf8) {
    std::string out;
    if (!utf8) return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        const unsigned char lead = *p;
        int length = 1;
        unsigned long code = lead;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else if (lead >= 0x80) {
            ++p;  // a stray continuation byte or an invalid lead
            continue;
        }
        int i = 1;
        for (; i < length && (p[i] & 0xC0) == 0x80; ++i) code = (code << 6) | (p[i] & 0x3F);
        if (i < length) {
            p += i;  // cut short: skip what was read, the next byte starts afresh
            continue;
        }
        p += length;
        // Only two-byte sequences reach Latin-1; a longer one for a small code is overlong.
        if (length <= 2 && code <= 0xFF) out.push_back(static_cast<char>(code));
    }
    return out;
}
