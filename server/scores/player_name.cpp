// The player's name sent with a match.
#include "player_name.h"

bool validPlayerName(const std::string& utf8) {
    int characters = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned code = 0;
        if (c < 0x80) {
            code = c;
            i += 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            if (code < 0x80) return false;  // overlong
            i += 2;
        } else {
            return false;  // beyond Latin-1, or broken
        }
        // The name entry leaves out spaces and control characters, and has only Latin-1.
        if (code <= 0x20 || (code >= 0x7F && code <= 0xA0) || code > 0xFF) return false;
        if (++characters > PLAYER_NAME_LENGTH) return false;
    }
    return characters > 0;
}
