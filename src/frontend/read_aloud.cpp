// Reading the menus aloud: what changed on the screen, through media/speech.h.
#include "frontend/read_aloud.h"

#include "fight/match_pause.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/options_screen.h"
#include "frontend/recordings_screen.h"
#include "input/key_bindings.h"
#include "input/pad_bindings.h"
#include "media/audio.h"
#include "media/speech.h"
#include "platform/screen.h"
#include "settings/game_settings.h"
#include "settings/window_mode.h"
#include "text/control_words.h"
#include "text/recordings_words.h"
#include "text/words.h"

namespace {

// What the last update spoke of.
struct Heard {
    // The starting values stand for nothing heard yet; with -1 as the state the next update finds
    // a new screen and speaks its title.
    int state = -1;
    int focus = -1;
    // Kept apart from the focus number, so a focus that appears again on the same item is still
    // spoken.
    bool focusShown = false;
    bool paused = false;
    // The player name as last seen during name entry, empty at other times.
    std::string name;
    bool naming = false;
    std::string item;  // the focused item with its value
};
// Written only by updateReadAloud and resetReadAloud; it is what each update compares the present
// screen with.
Heard gHeard;

// Latin-1 wide text (the game's words) as UTF-8.
std::string utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        // Below 0x80 a character is one byte, above it two, which is enough for all of Latin-1.
        // For example 0xFC becomes 0xC3 0xBC: the upper bits give 0xC0 | 3, the lower six give
        // 0x80 | 0x3C.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string utf8(const std::string& latin1) { return utf8(std::wstring(latin1.begin(), latin1.end())); }

// Every language code other than "ger" gets the English texts written in this file.
bool german(const std::string& language) { return language == "ger"; }

std::string onOff(bool on, const std::string& language) {
    return utf8(std::wstring(on ? wordsEnglishOnlyFor(language).on : wordsEnglishOnlyFor(language).off));
}

std::string mainMenuItem(int focus, bool de) {
    // The focus number is the index, so both tables must keep the order of the main menu's focus
    // targets.
    static const char* const ENGLISH[] = {"Start against the computer",
                                           "Start two players",
                                           "Highscores",
                                           "Options",
                                           "Help",
                                           "Credits",
                                           "Quit",
                                           "Online",
                                           "Recordings"};
    static const char* const GERMAN[] = {"Start gegen den Computer",
                                          "Start zwei Spieler",
                                          "Bestenliste",
                                          "Optionen",
                                          "Hilfe",
                                          "Mitwirkende",
                                          "Beenden",
                                          "Online",
                                          "Aufnahmen"};
    // Keeps the index inside the nine entries; the empty text makes updateReadAloud speak no item.
    if (focus < 0 || focus > 8) return "";
    return de ? GERMAN[focus] : ENGLISH[focus];
}

// Adding a half before the cast rounds to the nearest percent. 0.29 * 100 comes out just under 29
// in floating point, and the cast alone would make it 28.
std::string percentOf(double volume) { return std::to_string(static_cast<int>(volume * 100.0 + 0.5)) + " %"; }

// The case numbers are the focus order of the options screen and must change together with it. Any
// number not listed is spoken as the way back.
std::string optionsItem(int focus, const std::string& language) {
    const bool de = german(language);
    switch (focus) {
        case 0:
            return (de ? "Pixelgenau: " : "Pixel perfect: ") + onOff(gPixelPerfect, language);
        case 1:
            return (de ? "Vollbild: " : "Full screen: ") + onOff(isFullscreen(), language);
        case 2:
            return de ? "Weitere Optionen" : "More options";
        case 3:
            // Speaks the volume as set, while the dots on the screen show what playedVolume makes
            // of it.
            return (de ? "Effekte " : "Effects ") + percentOf(gSoundVolume);
        case 4:
            return (de ? "Musik " : "Music ") + percentOf(gMusicVolume);
        case 5:
            // The language names are the same in both languages, so a player can find their own
            // whichever is set.
            return "Deutsch";
        case 6:
            return "English";
        case 7:
            return de ? "Steuerung" : "Controls";
        default:
            return de ? "Zurück" : "Back";
    }
}

std::string moreOptionsItem(int focus, const std::string& language) {
    static const char* const ENGLISH[] = {"Rumble", "Stick dead zone", "Colour-safe fighters",
                                           "Read menus aloud", "Online input delay", "World highscores"};
    static const char* const GERMAN[] = {"Vibration", "Totzone des Sticks", "Farbsichere Kämpfer",
                                          "Menüs vorlesen", "Online-Eingabeverzögerung", "Welt-Bestenliste"};
    // Focus numbers past the last row mean the confirm button. The check must come before the
    // tables are indexed.
    if (focus < 0 || focus >= MORE_OPTIONS_ROWS) return german(language) ? "Zurück" : "Back";
    // The focus also serves as the row for moreOptionsValue, so the names above must follow the
    // order of MoreOptionsRow. The std::string is needed because two plain character pointers
    // cannot be added.
    return std::string(german(language) ? GERMAN[focus] : ENGLISH[focus]) + ": " +
           utf8(moreOptionsValue(focus, language));
}

// The focus runs through player one's controls, then player two's, then the defaults, the other
// controls page and the way back. With six keys per player, focus 8 gives player 8 / 6 = 1, spoken
// as 2, and control 8 % 6 = 2, which is "left".
std::string controlsItem(int focus, const std::string& language, bool pad) {
    const bool de = german(language);
    const int perPlayer = pad ? PAD_CONTROL_COUNT : CONTROL_KEY_COUNT;
    if (focus >= 2 * perPlayer) {
        const int rest = focus - 2 * perPlayer;
        if (rest == 0) return de ? "Standard" : "Defaults";
        // Names the page the button leads to: the pad page offers the keys, the key page offers
        // the pad.
        if (rest == 1) return pad ? (de ? "Tasten" : "Keys") : "Pad";
        return de ? "Zurück" : "Back";
    }
    static const char* const KEYS_ENGLISH[] = {"up", "down", "left", "right", "fire", "fire 2"};
    static const char* const KEYS_GERMAN[] = {"hoch", "runter", "links", "rechts", "Feuer", "Feuer 2"};
    static const char* const PAD_ENGLISH[] = {"fire", "fire 2", "pause"};
    static const char* const PAD_GERMAN[] = {"Feuer", "Feuer 2", "Pause"};
    const int player = focus / perPlayer, control = focus % perPlayer;
    std::string line = (de ? "Spieler " : "Player ") + std::to_string(player + 1) + " ";
    line += pad ? (de ? PAD_GERMAN : PAD_ENGLISH)[control] : (de ? KEYS_GERMAN : KEYS_ENGLISH)[control];
    // Only the key page adds what the control is bound to; on the pad page the line ends with the
    // control's name.
    if (!pad) line += ": " + utf8(keyNameIn(keyName(gKeyBindings.keys[player][control]), language));
    return line;
}

}  // namespace

std::string screenTitle(const std::string& language) {
    const ControlWords& w = controlWordsFor(language);
    switch (gGameState) {
        case STATE_MAIN_MENU:
            return w.mainMenuTitle;
        case STATE_OPTIONS:
            return w.optionsTitle;
        case STATE_MORE_OPTIONS:
            return w.moreOptionsTitle;
        case STATE_CONTROLS:
            return w.controlsTitle;
        case STATE_PAD_CONTROLS:
            return w.padControlsTitle;
        case STATE_HELP:
            return w.helpTitle;
        case STATE_CREDITS:
            return w.creditsTitle;
        case STATE_HIGHSCORE:
            // One game state has two titles, which is why updateReadAloud also counts the start or
            // end of name entry as a new screen.
            return gNameEntryActive ? w.nameEntryTitle : w.highscoreTitle;
        case STATE_WORLD_HIGHSCORE:
            return w.worldTitle;
        case STATE_SIDES:
            return utf8(std::wstring(w.sidesTitle)) + ". " + utf8(std::wstring(w.sidesHint));
        case STATE_RECORDINGS:
            return german(language) ? "Aufnahmen" : "Recordings";
        default:
            // States without a title, such as the fight, are entered without one being spoken.
            return "";
    }
}

// A focus number has a meaning only within its screen, so the state picks the table it is looked
// up in.
std::string focusedItemName(const std::string& language) {
    const int focus = focusedTarget(gGameState);
    const bool de = german(language);
    switch (gGameState) {
        case STATE_MAIN_MENU:
            return mainMenuItem(focus, de);
        case STATE_OPTIONS:
            return optionsItem(focus, language);
        case STATE_MORE_OPTIONS:
            return moreOptionsItem(focus, language);
        case STATE_CONTROLS:
            return controlsItem(focus, language, false);
        case STATE_PAD_CONTROLS:
            return controlsItem(focus, language, true);
        case STATE_HELP:
            if (focus == 0) return de ? "Vorige Seite" : "Previous page";
            if (focus == 1) return de ? "Nächste Seite" : "Next page";
            return de ? "Zurück" : "Back";
        case STATE_HIGHSCORE:
            if (focus == 1) return de ? "Welt" : "World";
            return de ? "Zurück" : "Back";
        case STATE_CREDITS:
        case STATE_WORLD_HIGHSCORE:
            return de ? "Zurück" : "Back";
        case STATE_RECORDINGS:
        case STATE_RECORDINGS_DELETE:
            return utf8(recordingsSpokenItem(language));
        default:
            return "";
    }
}

// Takes a snapshot of the screen, compares it with gHeard and builds at most one line from the
// differences. It is meant to be called again and again: when nothing changed the line stays empty
// and nothing is spoken.
void updateReadAloud() {
    if (!readAloudSetting()) {
        // Forgetting while the setting is off means that switching it on speaks the current screen
        // from its title on.
        gHeard = Heard{};
        return;
    }
    const std::string language = languageSetting();
    Heard now;
    now.state = gGameState;
    now.focus = focusedTarget(gGameState);
    now.focusShown = focusShown();
    // Tied to the fight state, so a pause flag still set on another screen is not taken for a
    // pause.
    now.paused = gGameState == STATE_FIGHT && gMatchPaused;
    now.naming = gGameState == STATE_HIGHSCORE && gNameEntryActive;
    now.name = now.naming ? gPlayerName : "";

    const bool newScreen = now.state != gHeard.state || now.naming != gHeard.naming;
    std::string line;
    if (newScreen) line = screenTitle(language);
    // Spoken once, when the pause begins; it replaces a title found above.
    if (now.paused && !gHeard.paused) {
        const Words& w = wordsFor(language);
        line = utf8(std::wstring(w.pauseTitle)) + ". " + utf8(std::wstring(w.pauseGoOn)) + ". " +
               utf8(std::wstring(w.pauseLeave));
    }
    // Speaks the newest letter while a name is typed: "AN" to "ANN" speaks "N". A shortened name
    // stays silent, and so does the name already there when the entry opens, because that is a new
    // screen.
    if (now.naming && !newScreen && now.name != gHeard.name && !now.name.empty() &&
        now.name.size() >= gHeard.name.size()) {
        line = utf8(now.name.substr(now.name.size() - 1));
    }
    // Left empty during name entry, so only the title and the letters are heard there.
    if (now.focusShown && !now.naming) now.item = focusedItemName(language);
    // The item again when the focus moved or its value changed under it.
    const bool focusMoved = now.focusShown && (newScreen || now.focus != gHeard.focus || !gHeard.focusShown ||
                                               now.item != gHeard.item);
    // A title and an item found in the same update are joined into one line, title first, so they
    // go out in one call to speak.
    if (focusMoved && !now.item.empty()) line = line.empty() ? now.item : line + ". " + now.item;
    // Stored even when nothing is spoken; otherwise a deleted letter would leave the old, longer
    // name as the one to compare with.
    gHeard = now;
    if (!line.empty()) speak(line, language);
}

// Makes the next update treat the current screen as new, so its title is spoken again if reading
// aloud is on.
void resetReadAloud() { gHeard = Heard{}; }
