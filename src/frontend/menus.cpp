// The main menu, the help pages and the credits.
#include "frontend/menus.h"

#include "fighters/colours.h"
#include "settings/game_settings.h"

#include "fight/match.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_resources.h"
#include "frontend/recordings_screen.h"
#include "frontend/sides_screen.h"
#include "frontend/target_highlight.h"
#include "input/game_controllers.h"
#include "input/input.h"
#include "input/pad_bindings.h"
#include "platform/screen.h"

namespace {

// A menu button picture holds the normal frame at y 0 and the highlighted one at y 30, shown
// under the mouse or the focus.
void drawButton(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& target) {
    if (!texture) return;
    // The renderer clips the source to the picture, so a 138-wide picture is copied 1:1.
    const SDL_Rect source = {0, isHighlighted(target) ? 30 : 0, 258, 30};
    SDL_RenderCopy(renderer, texture, &source, &target);
}

void startFight(bool vsComputer) {
    gGameState = STATE_FIGHT;
    setSideSwaps(false, false);
    setColourSafeDeal(colourSafeSetting());
    startMatch(vsComputer);
}

}  // namespace

void drawMainMenu(SDL_Renderer* renderer, int look) {
    const MenuResources& r = gMenuResources;
    drawFullScreen(renderer, r.mainMenu[look]);
    drawButton(renderer, r.startComputer[look], MAIN_START_COMPUTER);
    drawButton(renderer, r.startTwoPlayers[look], MAIN_START_TWO_PLAYERS);
    drawButton(renderer, r.optionsButton[look], MAIN_OPTIONS);
    drawButton(renderer, r.helpButton[look], MAIN_HELP);
    drawButton(renderer, r.highscoreButton[look], MAIN_HIGHSCORE);
    drawButton(renderer, r.creditsButton[look], MAIN_CREDITS);
    drawButton(renderer, r.quitButton[look], MAIN_QUIT);
    drawButton(renderer, r.onlineButton[look], MAIN_ONLINE);
    drawButton(renderer, r.recordingsButton[look], MAIN_RECORDINGS);
}

bool clickMainMenu() {
    if (mouseOver(MAIN_START_COMPUTER)) {
        startFight(true);
    } else if (mouseOver(MAIN_START_TWO_PLAYERS)) {
        // With a pad connected the players first take their sides.
        if (sidesScreenWanted()) {
            openSidesScreen();
        } else {
            startFight(false);
        }
    } else if (mouseOver(MAIN_OPTIONS)) {
        gGameState = STATE_OPTIONS;
    } else if (mouseOver(MAIN_HELP)) {
        // The page is kept, so help reopens where it was left.
        gGameState = STATE_HELP;
    } else if (mouseOver(MAIN_HIGHSCORE)) {
        gGameState = STATE_HIGHSCORE;
    } else if (mouseOver(MAIN_CREDITS)) {
        gGameState = STATE_CREDITS;
    } else if (mouseOver(MAIN_QUIT)) {
        gQuitRequested = true;
    } else if (mouseOver(MAIN_ONLINE)) {
        gGameState = STATE_ONLINE;
    } else if (mouseOver(MAIN_RECORDINGS)) {
        openRecordingsScreen();
    } else {
        return false;
    }
    return true;
}

void drawHelpScreen(SDL_Renderer* renderer, int look) {
    const MenuResources& r = gMenuResources;
    drawFullScreen(renderer, r.helpScreen[look]);
    drawConfirmButton(renderer, look);
    drawArrow(renderer, look, false, HELP_ARROW_LEFT.x, HELP_ARROW_LEFT.y);
    drawArrow(renderer, look, true, HELP_ARROW_RIGHT.x, HELP_ARROW_RIGHT.y);
    for (const bool right : {false, true}) {
        const SDL_Rect& arrow = right ? HELP_ARROW_RIGHT : HELP_ARROW_LEFT;
        if (!isHighlighted(arrow)) continue;
        drawArrowHighlight(renderer, look, right, arrow.x, arrow.y);
        drawHighlightFrame(renderer, arrow);
    }
    // The page is an overlay on top of the controls, which stay clickable beneath it.
    if (gHelpPage < 0 || gHelpPage >= HELP_PAGE_COUNT) return;
    SDL_Texture* page = r.helpPages[gHelpPage][look];
    // A pad player reads the pad's buttons where the keys are named; a joystick without a
    // mapping keeps the keys' page, as the pause lines do, and so does a missing pad version.
    if (gHelpPage == HELP_CONTROLS_PAGE && !keyboardUsedLast() && lastPadType() != SDL_CONTROLLER_TYPE_UNKNOWN) {
        SDL_Texture* pad = r.padHelpPages[padMake(lastPadType())][look];
        if (pad) page = pad;
    }
    drawFullScreen(renderer, page);
}

bool clickHelpScreen() {
    if (mouseOver(CONFIRM_BUTTON)) {
        gGameState = STATE_MAIN_MENU;
    } else if (mouseOver(HELP_ARROW_LEFT)) {
        if (gHelpPage > 0) --gHelpPage;
    } else if (mouseOver(HELP_ARROW_RIGHT)) {
        if (gHelpPage < HELP_PAGE_COUNT - 1) ++gHelpPage;
    } else {
        return false;
    }
    return true;
}

void drawCreditsScreen(SDL_Renderer* renderer, int look) {
    drawFullScreen(renderer, gMenuResources.creditsScreen[look]);
    drawConfirmButton(renderer, look);
}

bool clickCreditsScreen() {
    if (!mouseOver(CONFIRM_BUTTON)) return false;
    gGameState = STATE_MAIN_MENU;
    return true;
}
