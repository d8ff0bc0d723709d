// The menus' pictures, font and click sound, with the drawing steps the screens share.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

struct BitmapFont;

// Help pages, in page order.
constexpr int HELP_PAGE_COUNT = 6;
// The page that names the keys; a pad player sees it in a version for the pad's make.
constexpr int HELP_CONTROLS_PAGE = 1;
constexpr int HELP_PAD_MAKES = 3;  // by PadMake (input/pad_bindings.h)

// Every picture and the font as a pair by look (0 8-bit, 1 16-bit); null when not loaded.
struct MenuResources {
    BitmapFont* font[2] = {};            // options text and highscore table
    SDL_Texture* mainMenu[2] = {};       // main menu background
    SDL_Texture* confirmButton[2] = {};  // two 52 x 52 frames side by side
    SDL_Texture* arrows[2] = {};         // left arrow, then right arrow, 16 x 18 each
    SDL_Texture* dotLit[2] = {};         // volume dot, lit
    SDL_Texture* dotUnlit[2] = {};       // volume dot, unlit
    SDL_Texture* flags[2] = {};          // 2 x 2 frames of 78 x 44: English row, German row
    SDL_Texture* padButtons[2] = {};     // the pads' face buttons by make (24 x 24 cells)

    // Pictures of the language folder.
    SDL_Texture* startComputer[2] = {};    // start button against the computer
    SDL_Texture* startTwoPlayers[2] = {};  // start button for two players
    SDL_Texture* optionsButton[2] = {};
    SDL_Texture* helpButton[2] = {};
    SDL_Texture* highscoreButton[2] = {};
    SDL_Texture* creditsButton[2] = {};
    SDL_Texture* quitButton[2] = {};
    SDL_Texture* onlineButton[2] = {};  // the online page
    SDL_Texture* recordingsButton[2] = {};  // the recordings browser
    SDL_Texture* recordingsScreen[2] = {};
    SDL_Texture* optionsScreen[2] = {};
    SDL_Texture* helpScreen[2] = {};
    SDL_Texture* creditsScreen[2] = {};
    SDL_Texture* highscoreScreen[2] = {};
    SDL_Texture* worldHighscoreScreen[2] = {};        // the highscore screen's WORLD page
    SDL_Texture* worldButton[2] = {};                 // the button to it, 122 x 30
    SDL_Texture* controlsScreen[2] = {};              // the key bindings' screen
    SDL_Texture* padControlsScreen[2] = {};           // its pad page
    SDL_Texture* moreOptionsScreen[2] = {};           // the options' second page
    SDL_Texture* sidesScreen[2] = {};                 // the side choice
    SDL_Texture* helpPages[HELP_PAGE_COUNT][2] = {};  // overlays drawn over the help screen
    SDL_Texture* padHelpPages[HELP_PAD_MAKES][2] = {};  // the controls page with a make's buttons

    Mix_Chunk* click = nullptr;  // every menu click
};

// The menus' resources, owned here and freed by releaseMenuResources.
extern MenuResources gMenuResources;

// The confirm button of the options, help, credits and highscore screens.
constexpr SDL_Rect CONFIRM_BUTTON = {556, 338, 52, 52};
// Source rectangles of the two arrows in the arrows picture.
constexpr SDL_Rect ARROW_LEFT_SOURCE = {0, 0, 16, 18};
constexpr SDL_Rect ARROW_RIGHT_SOURCE = {16, 0, 16, 18};

// The font, the language-independent pictures, the language pictures, then the click sound.
void loadMenuResources();
// Replaces every language picture (both looks) with those of the current Text/Language; the
// online screens' pictures are dropped, to load in the new language when next drawn.
void loadMenuLanguagePictures();
// Frees everything the menus loaded.
void releaseMenuResources();

// Plays the click sound once.
void playMenuClick();
// Copies the whole texture over the logical screen; null draws nothing.
void drawFullScreen(SDL_Renderer* renderer, SDL_Texture* texture);
// The confirm button, highlighted under the mouse or the focus.
void drawConfirmButton(SDL_Renderer* renderer, int look);
// The left or right arrow into the 16 x 18 cell at (x, y).
void drawArrow(SDL_Renderer* renderer, int look, bool right, int x, int y);
