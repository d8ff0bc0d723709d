// The words of the recordings browser and the player, in each language.
#pragma once

#include <string>

struct RecordingsWords {
    // The browser.
    const wchar_t* kindComputer;  // the kinds of match
    const wchar_t* kindTwoPlayers;
    const wchar_t* kindOnline;
    const wchar_t* watch;  // the action buttons
    const wchar_t* keep;
    const wchar_t* unkeep;
    const wchar_t* erase;
    const wchar_t* kept;          // the mark of a kept recording
    const wchar_t* none;          // the list when the folder holds none
    const wchar_t* total;         // "%d", "%s": how many and the space they take
    const wchar_t* damaged;       // "%s": a file that is no whole recording, and why
    const wchar_t* foreign;       // "%s": a recording of another version or other data
    const wchar_t* unreadable;    // "%s": a file that cannot be read, and why
    const wchar_t* confirmErase;  // "%s": the question before a file is deleted
    const wchar_t* yes;
    const wchar_t* no;
    const wchar_t* browserHint;  // the keys of the browser
    const wchar_t* left;         // the result of a match left before it was decided
    // The player.
    const wchar_t* paused;
    const wchar_t* playerHint;  // the keys of the player
};

extern const RecordingsWords ENGLISH_RECORDINGS_WORDS;
extern const RecordingsWords GERMAN_RECORDINGS_WORDS;

// "M:SS" for seconds of a recording (whole seconds passed; a sum of frame times just short of a
// whole second counts as it).
[[nodiscard]] std::wstring recordingClockText(double seconds);
// German for exactly "ger", English for anything else (as wordsFor chooses).
[[nodiscard]] const RecordingsWords& recordingsWordsFor(const std::string& language);
