// What the referee says, in German and English.
#include "fight/referee_texts.h"

#include "settings/game_settings.h"

namespace {

// Colour names by colour index: white, blue, green, red.
const char* const kColourGerman[] = {"WEISS", "BLAU", "GR\xDCN", "ROT"};
const char* const kColourEnglish[] = {"WHITE", "BLUE", "GREEN", "RED"};

}  // namespace

const char* refereeTextLatin1(int kind, int colourIndex, int param, bool german) {
    switch (kind) {
    case MsgStart: return german ? "START" : "BEGIN";
    case MsgColour:
        if (colourIndex < 0 || colourIndex > 3) return "";
        return german ? kColourGerman[colourIndex] : kColourEnglish[colourIndex];
    case MsgPoint:
        if (param == 1) return german ? "HALBER PUNKT" : "HALF POINT";
        if (param == 2) return german ? "VOLLER PUNKT" : "FULL POINT";
        return "";
    case MsgChampion: return german ? "DER GEWINNER DES TURNIERS IST" : "THE WINNER OF THE CHAMPIONCHIP IS";
    case MsgBoutWinner: return german ? "DEN KAMPF GEWINNT" : "THIS FIGHT WINS";
    case MsgDraw: return german ? "UNENTSCHIEDEN" : "DRAW";
    case MsgBallRules:
        return german ? "WEHRE JEDEN BALL F\xDCR 50 PUNKTE MIT DEM SCHILD AB. "
                      : "FEND OFF EACH BALL FOR 50 POINTS WITH THE SHIELD.";
    case MsgBombRules:
        return german ? "TRETE JEDE BOMBE F\xDCR 100 PUNKTE WEG, BEVOR SIE EXPLODIEREN."
                      : "KICK OFF EACH BOMB FOR 100 POINTS BEFORE THEY EXPLODE.";
    default: return "";
    }
}

std::wstring refereeText(int kind, int colourIndex, int param, bool german) {
    std::wstring text;
    for (const char* p = refereeTextLatin1(kind, colourIndex, param, german); *p; ++p)
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
    return text;
}

bool refereeSpeaksGerman() { return languageSetting() == "ger"; }
