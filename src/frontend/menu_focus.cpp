// The focus of the menu screens: the target tables, moving, clicking and who shows the highlight.
#include "frontend/menu_focus.h"

#include "frontend/controls_screen.h"
#include "frontend/highscore_screen.h"
#include "frontend/menu_resources.h"
#include "frontend/menus.h"
#include "frontend/online_menu.h"
#include "frontend/online_menu_rooms.h"
#include "frontend/options_screen.h"
#include "frontend/recordings_screen.h"
#include "platform/geometry.h"
#include "platform/screen.h"

namespace {

// The tables in reading order; a new target is one more line.
const FocusTarget MAIN_MENU_TARGETS[] = {
    {MAIN_START_COMPUTER, FOCUS_MOVES, FOCUS_MOVES}, {MAIN_START_TWO_PLAYERS, FOCUS_MOVES, FOCUS_MOVES},
    {MAIN_HIGHSCORE, FOCUS_MOVES, FOCUS_MOVES},      {MAIN_OPTIONS, FOCUS_MOVES, FOCUS_MOVES},
    {MAIN_HELP, FOCUS_MOVES, FOCUS_MOVES},           {MAIN_CREDITS, FOCUS_MOVES, FOCUS_MOVES},
    {MAIN_QUIT, FOCUS_MOVES, FOCUS_MOVES},           {MAIN_ONLINE, FOCUS_MOVES, FOCUS_MOVES},
    {MAIN_RECORDINGS, FOCUS_MOVES, FOCUS_MOVES},
};
const FocusTarget HELP_TARGETS[] = {
    {HELP_ARROW_LEFT, FOCUS_MOVES, FOCUS_MOVES},
    {HELP_ARROW_RIGHT, FOCUS_MOVES, FOCUS_MOVES},
    {CONFIRM_BUTTON, FOCUS_MOVES, FOCUS_MOVES},
};
// Left and right on a volume row click that row's left or right arrow; on a flag, the flag on
// that side.
const FocusTarget OPTIONS_TARGETS[] = {
    {FOCUS_PIXEL_PERFECT_ROW, 0, 0},
    {FOCUS_FULLSCREEN_ROW, 0, 0},
    {OPTIONS_MORE, FOCUS_MOVES, FOCUS_MOVES},
    {FOCUS_SOUND_ROW, FOCUS_ARROWS, FOCUS_ARROWS},
    {FOCUS_MUSIC_ROW, FOCUS_ARROWS, FOCUS_ARROWS},
    {OPTIONS_FLAG_GERMAN, 0, 1},
    {OPTIONS_FLAG_ENGLISH, -1, 0},
    {OPTIONS_CONTROLS, FOCUS_MOVES, FOCUS_MOVES},
    {CONFIRM_BUTTON, FOCUS_MOVES, FOCUS_MOVES},
};
const FocusTarget MORE_OPTIONS_TARGETS[] = {
    {moreOptionsRow(0), FOCUS_ARROWS, FOCUS_ARROWS}, {moreOptionsRow(1), FOCUS_ARROWS, FOCUS_ARROWS},
    {moreOptionsRow(2), FOCUS_ARROWS, FOCUS_ARROWS}, {moreOptionsRow(3), FOCUS_ARROWS, FOCUS_ARROWS},
    {moreOptionsRow(4), FOCUS_ARROWS, FOCUS_ARROWS}, {moreOptionsRow(5), FOCUS_ARROWS, FOCUS_ARROWS},
    {CONFIRM_BUTTON, FOCUS_MOVES, FOCUS_MOVES},
};
// Player 1's column from top to bottom, then player 2's, so up and down walk a column.
const FocusTarget CONTROLS_TARGETS[] = {
    {controlsBox(0, 0), FOCUS_MOVES, FOCUS_MOVES}, {controlsBox(0, 1), FOCUS_MOVES, FOCUS_MOVES},
    {controlsBox(0, 2), FOCUS_MOVES, FOCUS_MOVES}, {controlsBox(0, 3), FOCUS_MOVES, FOCUS_MOVES},
    {controlsBox(0, 4), FOCUS_MOVES, FOCUS_MOVES}, {controlsBox(0, 5), FOCUS_MOVES, FOCUS_MOVES},
    {controlsBox(1, 0), FOCUS_MOVES, FOCUS_MOVES}, {controlsBox(1, 1), FOCUS_MOVES, FOCUS_MOVES},
    {controlsBox(1, 2), FOCUS_MOVES, FOCUS_MOVES}, {controlsBox(1, 3), FOCUS_MOVES, FOCUS_MOVES},
    {controlsBox(1, 4), FOCUS_MOVES, FOCUS_MOVES}, {controlsBox(1, 5), FOCUS_MOVES, FOCUS_MOVES},
    {CONTROLS_DEFAULTS, FOCUS_MOVES, FOCUS_MOVES}, {CONTROLS_PAGE_BUTTON, FOCUS_MOVES, FOCUS_MOVES},
    {CONFIRM_BUTTON, FOCUS_MOVES, FOCUS_MOVES},
};
const FocusTarget PAD_CONTROLS_TARGETS[] = {
    {controlsBox(0, 0), FOCUS_MOVES, FOCUS_MOVES}, {controlsBox(0, 1), FOCUS_MOVES, FOCUS_MOVES},
    {controlsBox(0, 2), FOCUS_MOVES, FOCUS_MOVES}, {controlsBox(1, 0), FOCUS_MOVES, FOCUS_MOVES},
    {controlsBox(1, 1), FOCUS_MOVES, FOCUS_MOVES}, {controlsBox(1, 2), FOCUS_MOVES, FOCUS_MOVES},
    {CONTROLS_DEFAULTS, FOCUS_MOVES, FOCUS_MOVES}, {CONTROLS_PAGE_BUTTON, FOCUS_MOVES, FOCUS_MOVES},
    {CONFIRM_BUTTON, FOCUS_MOVES, FOCUS_MOVES},
};
// The confirm button keeps the first place, so the focus stays on it when the WORLD button
// comes or goes (it shows only with the world highscores on and no name being typed).
const FocusTarget HIGHSCORE_TARGETS[] = {
    {CONFIRM_BUTTON, FOCUS_MOVES, FOCUS_MOVES},
    {HIGHSCORE_WORLD_BUTTON, FOCUS_MOVES, FOCUS_MOVES},
};
const FocusTarget ONLINE_TARGETS[] = {
    {ONLINE_HOST, FOCUS_MOVES, FOCUS_MOVES},
    {ONLINE_JOIN, FOCUS_MOVES, FOCUS_MOVES},
    {ONLINE_CREATE_ROOM, FOCUS_MOVES, FOCUS_MOVES},
    {ONLINE_JOIN_ROOM, FOCUS_MOVES, FOCUS_MOVES},
    {ONLINE_QUICK_MATCH, FOCUS_MOVES, FOCUS_MOVES},
    {ONLINE_WATCH, FOCUS_MOVES, FOCUS_MOVES},
    {ONLINE_BACK, FOCUS_MOVES, FOCUS_MOVES},
};
// The rows take up and down themselves (frontend/recordings_screen.cpp): left and right walk the
// actions.
const FocusTarget RECORDINGS_TARGETS[] = {
    {RECORDINGS_WATCH, FOCUS_MOVES, FOCUS_MOVES},
    {RECORDINGS_KEEP, FOCUS_MOVES, FOCUS_MOVES},
    {RECORDINGS_DELETE, FOCUS_MOVES, FOCUS_MOVES},
    {CONFIRM_BUTTON, FOCUS_MOVES, FOCUS_MOVES},
};
const FocusTarget RECORDINGS_QUESTION_TARGETS[] = {
    {RECORDINGS_YES, FOCUS_MOVES, FOCUS_MOVES},
    {RECORDINGS_NO, FOCUS_MOVES, FOCUS_MOVES},
    {CONFIRM_BUTTON, FOCUS_MOVES, FOCUS_MOVES},
};
const FocusTarget CONFIRM_ONLY[] = {
    {CONFIRM_BUTTON, FOCUS_MOVES, FOCUS_MOVES},
};

template <int N>
FocusTable tableOf(const FocusTarget (&targets)[N], int first) {
    return FocusTable{targets, N, first};
}

constexpr int STATE_COUNT = GAME_STATE_COUNT;

int gFocus[STATE_COUNT] = {};  // focused target by state
bool gShown = false;           // the focus shows the highlight, not the mouse
int gScreen = -1;              // the state the focus last saw

// The pointer in window pixels and the window's size at the last watchMouse.
struct PointerWatch {
    bool known = false;
    int x = 0, y = 0, w = 0, h = 0;
};
PointerWatch gPointer;

bool validState(GameState state) { return state >= 0 && state < STATE_COUNT; }

SDL_Point centreOf(const SDL_Rect& r) { return SDL_Point{r.x + r.w / 2, r.y + r.h / 2}; }

// A screen opened afresh starts at its first target; the main menu keeps its place, so leaving
// a screen lands on the button that opened it.
void followScreen(GameState state) {
    if (!validState(state) || state == gScreen) return;
    gScreen = state;
    if (state != STATE_MAIN_MENU) gFocus[state] = focusTable(state).first;
}

FocusAction clickOn(const FocusTarget& target) { return FocusAction{true, centreOf(target.rect)}; }

}  // namespace

FocusTable focusTable(GameState state) {
    switch (state) {
        case STATE_MAIN_MENU:
            return tableOf(MAIN_MENU_TARGETS, 0);
        case STATE_HELP:
            return tableOf(HELP_TARGETS, 1);  // the next page first
        case STATE_OPTIONS:
            return tableOf(OPTIONS_TARGETS, 0);
        case STATE_CONTROLS:
            return tableOf(CONTROLS_TARGETS, 0);
        case STATE_MORE_OPTIONS:
            return tableOf(MORE_OPTIONS_TARGETS, 0);
        case STATE_PAD_CONTROLS:
            return tableOf(PAD_CONTROLS_TARGETS, 0);
        case STATE_ONLINE:
            return tableOf(ONLINE_TARGETS, 0);
        case STATE_RECORDINGS:
            return tableOf(RECORDINGS_TARGETS, 0);
        case STATE_RECORDINGS_DELETE:
            return tableOf(RECORDINGS_QUESTION_TARGETS, 1);  // NO first: a delete is asked for twice
        case STATE_HIGHSCORE:
            return worldButtonShown() ? tableOf(HIGHSCORE_TARGETS, 0) : tableOf(CONFIRM_ONLY, 0);
        case STATE_CREDITS:
        case STATE_WORLD_HIGHSCORE:
            return tableOf(CONFIRM_ONLY, 0);
        default:
            return FocusTable{nullptr, 0, 0};
    }
}

FocusAction applyMenuCommand(GameState state, MenuCommand command) {
    followScreen(state);
    const FocusTable table = focusTable(state);
    if (table.count == 0) return FocusAction{};
    int& focus = gFocus[state];
    if (focus < 0 || focus >= table.count) focus = table.first;

    if (command == MenuCommand::Back) {
        if (state == STATE_MAIN_MENU) return FocusAction{};
        gShown = true;
        for (int i = 0; i < table.count; ++i) {
            if (SDL_RectEquals(&table.targets[i].rect, &CONFIRM_BUTTON)) return clickOn(table.targets[i]);
        }
        return FocusAction{};
    }
    // The first key after the mouse only shows where the focus is, so nothing happens unseen;
    // a target under the resting mouse takes the focus first, so the keys go on from there.
    if (!gShown) {
        gShown = true;
        for (int i = 0; i < table.count; ++i) {
            if (mouseOver(table.targets[i].rect)) {
                focus = i;
                break;
            }
        }
        return FocusAction{};
    }

    const FocusTarget& target = table.targets[focus];
    int step = 0;
    switch (command) {
        case MenuCommand::Up:
            step = -1;
            break;
        case MenuCommand::Down:
            step = 1;
            break;
        case MenuCommand::Left:
        case MenuCommand::Right: {
            const int to = command == MenuCommand::Left ? target.onLeft : target.onRight;
            if (to == FOCUS_ARROWS) {
                const SDL_Rect& r = target.rect;
                const int x = command == MenuCommand::Left ? r.x + 8 : r.x + r.w - 8;
                return FocusAction{true, SDL_Point{x, r.y + r.h / 2}};
            }
            if (to == FOCUS_MOVES) {
                step = command == MenuCommand::Left ? -1 : 1;
                break;
            }
            const int clicked = focus + to;
            if (clicked < 0 || clicked >= table.count) return FocusAction{};
            focus = clicked;
            return clickOn(table.targets[clicked]);
        }
        case MenuCommand::Activate:
            return clickOn(target);
        case MenuCommand::Back:
            break;
    }
    focus = (focus + step + table.count) % table.count;
    return FocusAction{};
}

bool isHighlighted(const SDL_Rect& rect) {
    const GameState state = gGameState;
    followScreen(state);
    if (!gShown) return mouseOver(rect);
    const int focus = focusedTarget(state);
    if (focus < 0) return false;
    const SDL_Point centre = centreOf(rect);
    return pointInRect(centre.x, centre.y, focusTable(state).targets[focus].rect);
}

bool focusShown() { return gShown; }

int focusedTarget(GameState state) {
    followScreen(state);
    const FocusTable table = focusTable(state);
    if (table.count == 0) return -1;
    const int focus = gFocus[state];
    return focus >= 0 && focus < table.count ? focus : table.first;
}

void giveHighlightToMouse() { gShown = false; }

void watchMouse() {
    PointerWatch now;
    now.known = true;
    SDL_GetMouseState(&now.x, &now.y);
    if (gWindow) SDL_GetWindowSize(gWindow, &now.w, &now.h);
    const bool moved = now.x != gPointer.x || now.y != gPointer.y;
    const bool sameWindow = now.w == gPointer.w && now.h == gPointer.h;
    if (gPointer.known && moved && sameWindow) gShown = false;
    gPointer = now;
}

void giveHighlightToFocus() { gShown = true; }

void resetMenuFocus() {
    for (int state = 0; state < STATE_COUNT; ++state)
        gFocus[state] = focusTable(static_cast<GameState>(state)).first;
    gShown = false;
    gScreen = -1;
    gPointer = PointerWatch{};
}
