// The recordings browser's and the player's words in English and German, in the order of
// RecordingsWords.
#include "text/recordings_words.h"

#include <algorithm>
#include <cmath>

#include "text/text_layout.h"

// Keeps the recordings texts in two tables filled by position, chooses between them by language
// code, and writes a time in seconds as minutes and seconds. Both tables must follow the field
// order of RecordingsWords.
const RecordingsWords ENGLISH_RECORDINGS_WORDS = {
    L"COMPUTER",
    L"TWO PLAYERS",
    L"ONLINE",
    L"WATCH",
    L"KEEP",
    L"UNKEEP",
    L"DELETE",
    L"KEPT",
    L"NO RECORDINGS YET: EVERY MATCH YOU PLAY IS RECORDED.",
    L"%d FILES, %s",
    L"DAMAGED: %s",
    L"CANNOT BE PLAYED: %s",
    L"CANNOT BE READ: %s",
    L"DELETE %s?",
    L"YES",
    L"NO",
    L"UP/DOWN  RETURN WATCH  K KEEP  DEL DELETE  ESC BACK",
    L"LEFT",
    L"PAUSED",
    L"SPACE PAUSE  . FRAME  LEFT/RIGHT 5 S  UP/DOWN SPEED  ESC BACK",
};

// A placeholder may move within its sentence, as in the delete question, but several in one text
// must keep their order.
const RecordingsWords GERMAN_RECORDINGS_WORDS = {
    L"COMPUTER",
    L"ZWEI SPIELER",
    L"ONLINE",
    L"ANSEHEN",
    L"BEHALTEN",
    L"FREIGEBEN",
    L"L\u00d6SCHEN",
    L"FEST",
    L"NOCH KEINE AUFNAHMEN: JEDER KAMPF WIRD AUFGENOMMEN.",
    L"%d DATEIEN, %s",
    L"BESCH\u00c4DIGT: %s",
    L"NICHT ABSPIELBAR: %s",
    L"NICHT LESBAR: %s",
    L"%s L\u00d6SCHEN?",
    L"JA",
    L"NEIN",
    L"AUF/AB  RETURN ANSEHEN  K BEHALTEN  ENTF L\u00d6SCHEN  ESC ZUR\u00dcCK",
    L"ABBRUCH",
    L"PAUSE",
    L"LEERTASTE PAUSE  . BILD  LINKS/RECHTS 5 S  AUF/AB TEMPO  ESC ZUR\u00dcCK",
};

// Minutes are not carried into hours: 3725 seconds give "62:05".
std::wstring recordingClockText(double seconds) {
    // Negative times count as 0. The small addition keeps a sum just short of a whole second, such
    // as 59.9999999, from showing "0:59" instead of "1:00".
    const long whole = static_cast<long>(std::floor(std::max(0.0, seconds) + 1e-6));
    wchar_t buffer[FORMAT_WIDE_CAPACITY];
    // The casts matter because %d takes an int from the variable arguments, not a long.
    formatWide(buffer, L"%d:%02d", static_cast<int>(whole / 60), static_cast<int>(whole % 60));
    return buffer;
}

const RecordingsWords& recordingsWordsFor(const std::string& language) {
    return language == "ger" ? GERMAN_RECORDINGS_WORDS : ENGLISH_RECORDINGS_WORDS;
}
