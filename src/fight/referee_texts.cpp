// What the referee says, in German and English.
#include "fight/referee_texts.h"

#include "settings/game_settings.h"
#include "text/words.h"

// Picks the word list by language and the entry by message kind, then widens it for the text
// drawing. Values that match no entry give an empty string, which Referee::drawReferee takes as
// the sign to show no bubble.
const char* refereeTextLatin1(int kind, int colourIndex, int param, bool german) {
    const Words& words = german ? GERMAN_WORDS : ENGLISH_WORDS;
    switch (kind) {
        case MsgStart:
            return words.start;
        case MsgColour:
            if (colourIndex < 0 || colourIndex >= WORDS_COLOUR_COUNT) return "";
            return words.colourNames[colourIndex];
        case MsgPoint:
            if (param == 1) return words.halfPoint;
            if (param == 2) return words.fullPoint;
            return "";
        case MsgChampion:
            return words.champion;
        case MsgBoutWinner:
            return words.boutWinner;
        case MsgDraw:
            return words.draw;
        case MsgBallRules:
            return words.ballRules;
        case MsgBombRules:
            return words.bombRules;
        default:
            return "";
    }
}

std::wstring refereeText(int kind, int colourIndex, int param, bool german) {
    std::wstring text;
    // The step through unsigned char matters where char is signed: the Latin-1 byte 0xFC would
    // otherwise be widened as -4 instead of 252.
    for (const char* p = refereeTextLatin1(kind, colourIndex, param, german); *p; ++p)
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
    return text;
}

bool refereeSpeaksGerman() { return languageSetting() == "ger"; }
