// The words of the controls screen's pad page, the options' second page, the side choice, the
// name entry's hint and the keys' German names, in both languages.
#pragma once

#include <string>

// One language's words.
struct ControlWords {
    // Pad page: an unbound fire (every fire button fires) and an unbound second fire.
    const wchar_t* anyButton;
    const wchar_t* noButton;
    // A joystick's button by number: the word before the number.
    const wchar_t* buttonNumber;
    // The box waiting for a pad button.
    const wchar_t* pressButton;
    // The options' second page: rumble strengths.
    const wchar_t* rumbleOff;
    const wchar_t* rumbleLow;
    const wchar_t* rumbleNormal;
    // The name entry's hint, by keyboard and by pad.
    const wchar_t* nameHintKeys;
    const wchar_t* nameHintPad;
    // The side choice: its title, the line of each side before anyone took it, how to take one.
    const wchar_t* sidesTitle;
    const wchar_t* sidesOpen;
    const wchar_t* sidesKeyboard;
    const wchar_t* sidesPad;
    const wchar_t* sidesHint;
    // The pause overlay's lines after a pad was used last: after the pad's pause button's name
    // and after its Back button's name.
    const wchar_t* padGoOn;
    const wchar_t* padLeave;
    // Screen titles as read aloud.
    const char* mainMenuTitle;
    const char* optionsTitle;
    const char* moreOptionsTitle;
    const char* controlsTitle;
    const char* padControlsTitle;
    const char* helpTitle;
    const char* creditsTitle;
    const char* highscoreTitle;
    const char* nameEntryTitle;
    // The WORLD page: its title as read aloud, and what it says instead of the table while the
    // setting is off, without a service, while loading, when the service cannot be reached,
    // when the table is empty; and in the sidebar when the player has no score there yet.
    const char* worldTitle;
    const wchar_t* worldOff;
    const wchar_t* worldNoService;
    const wchar_t* worldLoading;
    const wchar_t* worldUnreachable;
    const wchar_t* worldEmpty;
    const wchar_t* worldNoBest;
};

extern const ControlWords ENGLISH_CONTROL_WORDS;
extern const ControlWords GERMAN_CONTROL_WORDS;

// German for exactly "ger", English for anything else.
[[nodiscard]] const ControlWords& controlWordsFor(const std::string& language);

// The key's name in the language: SDL's English name, or for the common keys a German one
// ("Strg rechts", "Num 0") when the language is "ger". Latin-1 in a wide string.
[[nodiscard]] std::wstring keyNameIn(const std::string& sdlName, const std::string& language);
