// The front end: game states, event dispatch, per-frame update and drawing by state.
#pragma once

#include <SDL.h>

#include <string>

// What the game shows; 1 is unused and a state without a screen draws and does nothing.
enum GameState : int {
    STATE_MAIN_MENU = 0,
    STATE_OPTIONS = 2,
    STATE_HELP = 3,
    STATE_CREDITS = 4,
    STATE_FIGHT = 5,
    STATE_HIGHSCORE = 6,
    STATE_CONTROLS = 7,
    STATE_MORE_OPTIONS = 8,  // the options' second page
    STATE_PAD_CONTROLS = 9,  // the controls screen's pad page
    STATE_SIDES = 10,        // the side choice before a two-player match with a pad connected
    STATE_ONLINE = 11,       // the online page: host or join
    STATE_ONLINE_JOIN = 12,  // typing the host's address
    STATE_WORLD_HIGHSCORE = 13,  // the highscore screen's WORLD page
    STATE_RECORDINGS = 14,         // the RECORDINGS browser
    STATE_RECORDINGS_DELETE = 15,  // its question before a file is deleted
    STATE_ONLINE_ROOM_CODE = 18,   // typing a lobby room's code, to join or to watch
};
// One past the highest state.
constexpr int GAME_STATE_COUNT = STATE_ONLINE_ROOM_CODE + 1;

// Longest name the name entry accepts.
constexpr std::size_t PLAYER_NAME_MAX = 10;

extern GameState gGameState;  // what the game shows now
extern int gHelpPage;         // help page 0..5
extern int gMouseX;           // mouse position in logical-screen pixels, sampled by updateFrontEnd
extern int gMouseY;
extern bool gNameEntryActive;    // a name is being typed into the highscore table
extern int gNameEntryRow;        // the highscore row that receives the name
extern std::string gPlayerName;  // the name being typed (Latin-1, at most PLAYER_NAME_MAX characters)
extern double gCursorBlink;      // seconds left in the cursor's blink period (1.0 down to 0)

// "SPIELER" for the language "ger", else "PLAYER".
[[nodiscard]] std::string defaultPlayerName(const std::string& language);
// True when the sampled mouse position lies inside the rectangle.
[[nodiscard]] bool mouseOver(const SDL_Rect& rect);

// Clicks the current screen at the logical point as a mouse click there would, the click sound
// included (the keys' and pads' way to press a target).
void clickScreenAt(int x, int y);

// Front-end state and the menu resources (first step of loading).
void initFrontEnd();
// One event from the main loop, after the shell has seen it: clicks, keys for the menus, the
// fight and the name entry, and the pause keys and lost focus in a match.
void handleFrontEndEvent(const SDL_Event& event);
// One frame of game logic, with the pad buttons pressed since the last frame.
void updateFrontEnd(double frameTime);
// True when the picture drawFrontEnd would draw is no longer the one last asked about: a running
// match, a pad press, the state, the pause, the name entry's cursor, a side taken or a pad control
// waiting changed. Events are the
// loop's to count (every one may change the picture). Notes the present picture as shown.
[[nodiscard]] bool frontEndPictureChanged();
// True while the name entry shows its cursor (it blinks with gCursorBlink).
[[nodiscard]] bool cursorShown();
// Leaves the match: into the name entry when the result enters the table, else to the main menu.
void finishMatch();
// Draws the current state in 640 x 400 coordinates.
void drawFrontEnd(SDL_Renderer* renderer);
