// The words baked into the language pictures, English and German.
#pragma once

#include <string>
#include <vector>

namespace datagen {

// One help page: its title and its lines (an empty line leaves a gap).
struct HelpPage {
    std::string title;
    std::vector<std::string> lines;
};

// Every text of one language's pictures.
struct InterfaceTexts {
    std::string folder;                    // "eng" or "ger"
    std::vector<std::string> mainButtons;  // start, start2, optionen, hilfe, highscore, credits, beenden,
                                           // online
    std::string menuButton;                // the fight screen's menu button
    std::string optionsTitle, fullscreen, effects, music, language;
    std::string pixelPerfect;  // the options row of whole-factor scaling
    std::string helpTitle, creditsTitle, highscoreTitle;
    // The highscore screen's button to the world highscores, that page's title and the heading
    // of the player's best in its sidebar.
    std::string worldButton, worldTitle, worldBest;
    std::string pageWord;              // "PAGE" / "SEITE"
    std::vector<HelpPage> help;        // six pages in the order A, CA, CB, S2, TA, TB
    std::vector<std::string> credits;  // lines; a line starting with '#' is a heading
    std::string pauseTitle = "PAUSE";  // the same word in both languages
};

// The help's controls page as a pad player reads it, in the language of the folder ("eng" or
// "ger"): {A} {B} {X} {Y} stand for the face buttons south, east, west and north (drawn as the
// make's pictures), {START} and {BACK} for those buttons' names on the make.
const std::vector<std::string>& padHelpLines(const std::string& folder);

// The English and the German texts.
const InterfaceTexts& englishTexts();
const InterfaceTexts& germanTexts();

}  // namespace datagen
