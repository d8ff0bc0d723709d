// The game's words in English and German; both tables list the fields in the order of Words.
#include "text/words.h"

// Keeps the game's words as two constant tables and picks one by the language setting. The lookups
// return references to these tables, so nothing is copied and a result stays valid for the whole
// run. Entries are matched to fields by position alone, and many neighbours share a type, so two
// swapped lines still compile and show the wrong word.
const Words ENGLISH_WORDS = {
    {"WHITE", "YELLOW", "ORANGE", "GREEN", "BLUE", "PURPLE", "BROWN", "BLACK"},
    {L"WHITE", L"YELLOW", L"ORANGE", L"GREEN", L"BLUE", L"PURPLE", L"BROWN", L"BLACK"},
    L" BELT",

    L"LEVEL ",
    L"TIME ",
    L"PLAYER vs AI    ",
    L"PLAYER vs PLAYER",
    L"    AI vs AI    ",

    {"WHITE", "BLUE", "GREEN", "RED"},
    "BEGIN",
    "HALF POINT",
    "FULL POINT",
    "THE WINNER OF THE CHAMPIONCHIP IS",
    "THIS FIGHT WINS",
    "DRAW",
    "FEND OFF EACH BALL FOR 50 POINTS WITH THE SHIELD.",
    "KICK OFF EACH BOMB FOR 100 POINTS BEFORE THEY EXPLODE.",

    L"ON",
    L"OFF",

    L"P.",
    L"NAME",
    L"BELT",
    L" SCORE",
    "PLAYER",

    L"PAUSE",
    L"P, PAUSE OR START - GO ON",
    L"ESCAPE OR BACK - LEAVE THE MATCH",

    L"PRESS A KEY",
};

const Words GERMAN_WORDS = {
    {"WEISS", "GELB", "ORANGE", "GR\xDCN", "BLAU", "VIOLETT", "BRAUN", "SCHWARZ"},
    {L"WEISSER", L"GELBER", L"ORANGENER", L"GR\u00DCNER", L"BLAUER", L"VIOLETTER", L"BRAUNER", L"SCHWARZER"},
    L" G\u00DCRTEL",

    L"LEVEL ",
    L"ZEIT ",
    L"SPIELER vs KI     ",
    L"SPIELER vs SPIELER",
    L"     KI vs KI     ",

    {"WEISS", "BLAU", "GR\xDCN", "ROT"},
    "START",
    "HALBER PUNKT",
    "VOLLER PUNKT",
    "DER GEWINNER DES TURNIERS IST",
    "DEN KAMPF GEWINNT",
    "UNENTSCHIEDEN",
    "WEHRE JEDEN BALL F\xDCR 50 PUNKTE MIT DEM SCHILD AB. ",
    "TRETE JEDE BOMBE F\xDCR 100 PUNKTE WEG, BEVOR SIE EXPLODIEREN.",

    L"AN",
    L"AUS",

    L"P.",
    L"NAME",
    L"G\u00DCRTEL",
    L" SCORE",
    "SPIELER",

    L"PAUSE",
    L"P, PAUSE ODER START - WEITER",
    L"ESCAPE ODER BACK - KAMPF VERLASSEN",

    L"NEUE TASTE",
};

const Words& wordsFor(const std::string& language) {
    // A setting such as "fr" ends here in English, but in German through wordsEnglishOnlyFor.
    return language == "ger" ? GERMAN_WORDS : ENGLISH_WORDS;
}

const Words& wordsEnglishOnlyFor(const std::string& language) {
    return language == "eng" ? ENGLISH_WORDS : GERMAN_WORDS;
}

std::string beltName(int belt, const std::string& language) {
    // Tested before the index is used, so -1 and 8 never reach the array.
    if (belt < 0 || belt >= WORDS_BELT_COUNT) return "ERROR";
    return wordsFor(language).beltNames[belt];
}
