// The words of training in each language: its menu's rows and values, and the lines over the fight.
#pragma once

#include <string>

struct TrainingWords {
    const wchar_t* title;  // over the menu
    // The menu's rows, in their order.
    const wchar_t* rows[16];
    const wchar_t* stances[4];    // stand, jump, walk toward, walk away
    const wchar_t* guards[4];     // none, all, after the first hit, random
    const wchar_t* nothing;       // no answer
    const wchar_t* moves[10];     // the attacks, in the order of ATTACK_MOVES
    const wchar_t* slotValue;     // "%d", "%d": slot and its steps
    const wchar_t* slotEmpty;     // "%d": an empty slot
    const wchar_t* plays[2];      // the stance, the slot
    const wchar_t* playbacks[3];  // once, looped, random
    const wchar_t* places[4];     // middle, left edge, right edge, saved
    const wchar_t* onOff[2];      // off, on
    const wchar_t* stepsValue;    // "%d" steps of delay
    const wchar_t* press;         // the value of a row that acts when pressed
    const wchar_t* recordingNow;  // the value of the record row while recording
    // Over the fight.
    const wchar_t* hint;       // the keys of training
    const wchar_t* recording;  // "%d": the slot being recorded
    const wchar_t* startup;    // "%d"
    const wchar_t* active;     // "%d"
    const wchar_t* recovery;   // "%d"
    const wchar_t* onHit;      // "%+d"
    const wchar_t* onGuard;    // "%+d"
    const wchar_t* you;        // the history's columns
    const wchar_t* dummy;
};

// German for exactly "ger", English for anything else.
[[nodiscard]] const TrainingWords& trainingWordsFor(const std::string& language);
