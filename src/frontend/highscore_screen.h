// The highscore screen: the table with rank, name, belt and score, and the name entry.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "text/text_layout.h"

// Height of a table row; the header lies at y 155 and row r at y 180 + 25 r.
constexpr int HIGHSCORE_ROW_HEIGHT = 25;

// The table's texts as drawn: the header, then each row's rank, name (in a smaller face when it
// would run into the belt column; the typed one with its cursor), belt and score.
[[nodiscard]] std::vector<ShownText> highscoreTexts(int look, const std::string& language);
// The screen picture, the confirm button and the table (with the typed name and cursor).
void drawHighscoreScreen(SDL_Renderer* renderer, int look, const std::string& language);
// The name entry's hint in the sidebar, above the figure: typing and Return after the keyboard
// was used last, the pad's buttons after a pad was.
constexpr SDL_Rect NAME_ENTRY_HINT_BOX = {22, 112, 122, 120};
void drawNameEntryHint(int look, const std::string& language);
// The button to the WORLD page, in the sidebar where the name entry's hint stands while a name
// is typed; shown while the world highscores are on and no name is being typed.
constexpr SDL_Rect HIGHSCORE_WORLD_BUTTON = {22, 112, 122, 30};
[[nodiscard]] bool worldButtonShown();
// The WORLD page: the service's best rows, the player's best in the sidebar, or why there are none.
void drawWorldHighscoreScreen(SDL_Renderer* renderer, int look, const std::string& language);
// Its confirm button goes back to the highscore screen; true when hit.
[[nodiscard]] bool clickWorldHighscoreScreen();
// The confirm button: back to the main menu, committing a running name entry; true when hit.
[[nodiscard]] bool clickHighscoreScreen();
// Writes the typed name (or the default name when empty) into the entry row and ends the entry.
void commitPlayerName();
