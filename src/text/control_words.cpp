// The controls' and access words, and the German key names.
#include "text/control_words.h"

#include <cstring>

// Holds the on-screen and spoken words in English and German, and turns SDL key names into names
// for display. Both tables are constant and filled by position, so each entry must stand where
// ControlWords declares its member; two swapped neighbours of the same type would still compile.
// Callers pick a table with controlWordsFor and name keys with keyNameIn, both driven by the same
// language code.
const ControlWords ENGLISH_CONTROL_WORDS = {
    L"ANY",
    L"-",
    L"BUTTON ",
    L"PRESS A BUTTON",
    L"OFF",
    L"LOW",
    L"NORMAL",
    L"TYPE YOUR NAME, THEN PRESS RETURN",
    L"UP/DOWN CHOOSE, RIGHT NEXT, LEFT DELETE, START DONE",
    L"TAKE YOUR SIDE",
    L"PRESS FIRE",
    L"KEYBOARD",
    L"PAD ",
    L"FIRE ON A PAD OR THE KEYS TAKES A SIDE. RETURN STARTS.",
    L" - GO ON",
    L" - LEAVE THE MATCH",
    "Main menu",
    "Options",
    "More options",
    "Controls",
    "Pad controls",
    "Help",
    "Credits",
    "Highscores",
    "New highscore. Type your name, then press Return.",
    "World highscore",
    L"The world highscores are off. Turn them on in the options.",
    L"No world highscores service is set.",
    L"Loading the world highscores ...",
    L"The world highscores cannot be reached.",
    L"No scores yet.",
    L"No score yet.",
};

// Wide strings spell umlauts as code points, the narrow titles as UTF-8 bytes. The name entry
// title is split after \xBC because a hex escape takes every hex digit that follows, and the "c"
// of "cken" is one.
const ControlWords GERMAN_CONTROL_WORDS = {
    L"JEDE",
    L"-",
    L"KNOPF ",
    L"NEUER KNOPF",
    L"AUS",
    L"SCHWACH",
    L"NORMAL",
    L"NAMEN TIPPEN, DANN EINGABE DR\u00DCCKEN",
    L"HOCH/RUNTER W\u00C4HLEN, RECHTS WEITER, LINKS L\u00D6SCHEN, START FERTIG",
    L"SEITE W\u00C4HLEN",
    L"FEUER DR\u00DCCKEN",
    L"TASTATUR",
    L"PAD ",
    L"FEUER AUF EINEM PAD ODER DEN TASTEN W\u00C4HLT DIE SEITE. EINGABE STARTET.",
    L" - WEITER",
    L" - KAMPF VERLASSEN",
    "Hauptmen\xC3\xBC",
    "Optionen",
    "Weitere Optionen",
    "Steuerung",
    "Pad-Steuerung",
    "Hilfe",
    "Mitwirkende",
    "Bestenliste",
    "Neuer Rekord. Namen tippen, dann Eingabe dr\xC3\xBC"
    "cken.",
    "Welt-Bestenliste",
    L"Die Welt-Bestenliste ist aus. In den Optionen einschalten.",
    L"Kein Dienst f\u00FCr die Welt-Bestenliste eingestellt.",
    L"Die Welt-Bestenliste wird geladen ...",
    L"Die Welt-Bestenliste ist nicht erreichbar.",
    L"Noch keine Punkte.",
    L"Noch keine Punkte.",
};

const ControlWords& controlWordsFor(const std::string& language) {
    // The comparison is exact, so "GER" or "de" gives English. The result refers to a constant
    // table and needs no release.
    return language == "ger" ? GERMAN_CONTROL_WORDS : ENGLISH_CONTROL_WORDS;
}

namespace {

// SDL's names of the common keys and what German keyboards print on them.
struct GermanKey {
    const char* sdl;
    const wchar_t* german;
};
// Names are compared whole, so "Left" cannot match "Left Ctrl" and the order of the rows is free.
const GermanKey GERMAN_KEYS[] = {
    {"Left Ctrl", L"Strg links"},
    {"Right Ctrl", L"Strg rechts"},
    {"Left Shift", L"Umschalt links"},
    {"Right Shift", L"Umschalt re."},
    {"Left Alt", L"Alt"},
    {"Right Alt", L"Alt Gr"},
    {"Space", L"Leertaste"},
    {"Return", L"Eingabe"},
    {"Backspace", L"R\u00FCcktaste"},
    {"Tab", L"Tab"},
    {"CapsLock", L"Feststell"},
    {"Up", L"Pfeil hoch"},
    {"Down", L"Pfeil runter"},
    {"Left", L"Pfeil links"},
    {"Right", L"Pfeil rechts"},
    {"Insert", L"Einfg"},
    {"Delete", L"Entf"},
    {"Home", L"Pos1"},
    {"End", L"Ende"},
    {"PageUp", L"Bild hoch"},
    {"PageDown", L"Bild runter"},
    {"Keypad Enter", L"Num Eingabe"},
    {"Keypad +", L"Num +"},
    {"Keypad -", L"Num -"},
    {"Keypad *", L"Num *"},
    {"Keypad /", L"Num /"},
    {"Keypad .", L"Num ,"},
    {"Left GUI", L"Windows links"},
    {"Right GUI", L"Windows rechts"},
    {"Menu", L"Men\u00FC"},
};

}  // namespace

std::wstring keyNameIn(const std::string& sdlName, const std::string& language) {
    if (language == "ger") {
        // The table goes first because "Keypad +" also passes the eight-character test below. That
        // test copies the last character: "Keypad 7" becomes "Num 7", while "Keypad Enter" is too
        // long for it and needs its row.
        for (const GermanKey& key : GERMAN_KEYS)
            if (sdlName == key.sdl) return key.german;
        // "Keypad 0" .. "Keypad 9".
        if (sdlName.size() == 8 && sdlName.compare(0, 7, "Keypad ") == 0)
            return L"Num " + std::wstring(1, sdlName[7]);
    }
    // Reached for other languages and for German keys without a row, such as "A"; ASCII characters
    // widen one to one.
    return std::wstring(sdlName.begin(), sdlName.end());
}
