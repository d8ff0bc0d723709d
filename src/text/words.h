// Every word the game draws as text, in each language, so a translator finds them in one place.
// Narrow words are Latin-1; the pictures with words in them are in the language folders instead.
#pragma once

#include <string>

constexpr int WORDS_BELT_COUNT = 8;    // white, yellow, orange, green, blue, purple, brown, black
constexpr int WORDS_COLOUR_COUNT = 4;  // white, blue, green, red

struct Words {
    // Belts: the name in the highscore table, the adjective before beltWord on the status bar.
    const char* beltNames[WORDS_BELT_COUNT];
    const wchar_t* beltAdjectives[WORDS_BELT_COUNT];
    const wchar_t* beltWord;  // with its leading space

    // The status bar: the words before the bout number and the seconds left, and the mode line,
    // padded as it has always been drawn.
    const wchar_t* levelWord;
    const wchar_t* timeWord;
    const wchar_t* playerVsComputer;
    const wchar_t* playerVsPlayer;
    const wchar_t* computerVsComputer;

    // The referee: the fighters' colours are also their names on the status bar.
    const char* colourNames[WORDS_COLOUR_COUNT];
    const char* start;
    const char* halfPoint;
    const char* fullPoint;
    const char* champion;
    const char* boutWinner;
    const char* draw;
    const char* ballRules;
    const char* bombRules;

    // The options screen's full-screen switch.
    const wchar_t* on;
    const wchar_t* off;

    // The highscore table's header and the name a new entry starts with.
    const wchar_t* rankHeader;
    const wchar_t* nameHeader;
    const wchar_t* beltHeader;
    const wchar_t* scoreHeader;
    const char* defaultPlayerName;

    // The pause over a match: its title, how to go on and how to leave.
    const wchar_t* pauseTitle;
    const wchar_t* pauseGoOn;
    const wchar_t* pauseLeave;

    // The controls screen's box while it waits for a key.
    const wchar_t* pressKey;
};

extern const Words ENGLISH_WORDS;
extern const Words GERMAN_WORDS;

// The words of a language setting: German for exactly "ger", English for anything else.
[[nodiscard]] const Words& wordsFor(const std::string& language);
// The mode line and the on/off switch have always chosen the other way round: English for
// exactly "eng", German for anything else.
[[nodiscard]] const Words& wordsEnglishOnlyFor(const std::string& language);

// The belt's name (Latin-1) in the language setting as wordsFor chooses; "ERROR" outside 0..7.
[[nodiscard]] std::string beltName(int belt, const std::string& language);
