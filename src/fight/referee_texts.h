// What the referee says, from the words of text/words.h, as Latin-1 narrow strings.
#pragma once

#include <string>

// What a referee message says.
enum MessageKind {
    MsgStart = 0,
    MsgColour = 1,
    MsgPoint = 2,
    MsgChampion = 3,
    MsgBoutWinner = 4,
    MsgDraw = 5,
    MsgBallRules = 6,
    MsgBombRules = 7,
};

// The text of a message in Latin-1 ("" for an unknown kind, colour index or param).
[[nodiscard]] const char* refereeTextLatin1(int kind, int colourIndex, int param, bool german);
// The same text widened byte by byte.
[[nodiscard]] std::wstring refereeText(int kind, int colourIndex, int param, bool german);
// The language setting (Text/Language) is exactly "ger".
[[nodiscard]] bool refereeSpeaksGerman();
