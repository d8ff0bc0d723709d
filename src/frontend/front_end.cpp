// The front end's state machine: events, the per-frame update and drawing by state.
#include "frontend/front_end.h"

#include "frontend/online_menu.h"
#include "frontend/online_menu_rooms.h"

#include "fight/fight_screen.h"
#include "fight/match.h"
#include "fight/match_pause.h"
#include "fight/match_world.h"
#include "frontend/controls_screen.h"
#include "frontend/highscore_screen.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_input.h"
#include "frontend/menu_resources.h"
#include "frontend/menus.h"
#include "frontend/name_entry.h"
#include "frontend/name_entry_pad.h"
#include "frontend/options_screen.h"
#include "frontend/read_aloud.h"
#include "frontend/recordings_screen.h"
#include "frontend/sides_screen.h"
#include "frontend/world_table.h"
#include "input/game_controllers.h"
#include "input/input.h"
#include "input/pad_bindings.h"
#include "input/pad_slots.h"
#include "platform/geometry.h"
#include "platform/screen.h"
#include "settings/game_settings.h"
#include "settings/highscores.h"
#include "text/words.h"

// Runs the front end as a state machine in which gGameState decides which screen receives clicks,
// keys and pad presses and which one is drawn. handleFrontEndEvent routes SDL events,
// updateFrontEnd polls the mouse and pads once a frame and advances a running fight, and
// drawFrontEnd paints the current state. Click targets are tested against gMouseX and gMouseY,
// which the update fills, so a click is judged by the last polled position. frontEndPictureChanged
// compares a snapshot with the previous one to tell whether a still screen needs drawing again.
// initFrontEnd has to come first, as it loads the menu resources.
GameState gGameState = STATE_MAIN_MENU;
int gHelpPage = 0;
int gMouseX = 0;
int gMouseY = 0;
bool gNameEntryActive = false;
int gNameEntryRow = 0;
std::string gPlayerName = "PLAYER";
double gCursorBlink = 1.0;

namespace {

// Escape ends a running match when it is released.
constexpr int ESCAPE_SCANCODE = SDL_SCANCODE_ESCAPE;

// What the picture of a still screen depends on beyond the events that change it: the state
// (a match ends by itself), the pause, the name entry's cursor, the sides taken and the control
// waiting for a pad's button (the pads are polled: they send no events); whether the last
// update took pad presses; and the device the prompts follow.
struct StillPicture {
    GameState state = STATE_MAIN_MENU;
    bool paused = false;
    bool naming = false;
    bool cursorShown = false;
    SideDevice sides[2] = {SideDevice::None, SideDevice::None};
    int waitingPad = -1;
    bool padPrompts = false;
    int padMake = PAD_MAKE_XBOX;
    unsigned worldTable = 0;  // the WORLD page's answer came
    int recordingsChosen = 0;  // the browser's chosen row and its count (the pads choose too)
    std::size_t recordings = 0;

    // A field added to the struct has to be added here and in stillPicture too, or a change in it
    // alone will not cause a redraw.
    bool operator==(const StillPicture& other) const {
        return state == other.state && paused == other.paused && naming == other.naming &&
               cursorShown == other.cursorShown && sides[0] == other.sides[0] && sides[1] == other.sides[1] &&
               waitingPad == other.waitingPad && padPrompts == other.padPrompts && padMake == other.padMake &&
               worldTable == other.worldTable && recordingsChosen == other.recordingsChosen &&
               recordings == other.recordings;
    }
};

// The snapshot taken by the last call of frontEndPictureChanged, which the next call compares
// against.
StillPicture gShownPicture;
// Set by each updateFrontEnd and read by frontEndPictureChanged, so a frame with pad presses
// counts as changed whatever the presses did.
bool gPadsPressed = false;

StillPicture stillPicture() {
    StillPicture picture;
    picture.state = gGameState;
    picture.paused = gMatchPaused;
    picture.naming = gNameEntryActive;
    // Holds whether the cursor shows, not gCursorBlink itself: the counter moves with each update
    // and would force a redraw every frame, while this flips only twice per blink.
    picture.cursorShown = cursorShown();
    picture.sides[0] = sideTakenBy(0);
    picture.sides[1] = sideTakenBy(1);
    picture.waitingPad = waitingPadControl();
    picture.padPrompts = !keyboardUsedLast();
    picture.padMake = padMake(lastPadType());
    picture.worldTable = worldTableVersion();
    picture.recordingsChosen = recordingsChosen();
    picture.recordings = recordingsShown().size();
    return picture;
}

// The click targets of the current screen; true when one was hit.
bool clickCurrentScreen() {
    switch (gGameState) {
        case STATE_MAIN_MENU:
            return clickMainMenu();
        case STATE_OPTIONS:
            return clickOptionsScreen();
        case STATE_HELP:
            return clickHelpScreen();
        case STATE_CREDITS:
            return clickCreditsScreen();
        case STATE_HIGHSCORE:
            return clickHighscoreScreen();
        case STATE_WORLD_HIGHSCORE:
            return clickWorldHighscoreScreen();
        case STATE_CONTROLS:
            return clickControlsScreen();
        case STATE_PAD_CONTROLS:
            return clickPadControlsScreen();
        case STATE_MORE_OPTIONS:
            return clickMoreOptionsScreen();
        case STATE_SIDES:
            return clickSidesScreen();
        case STATE_ONLINE:
            return clickOnlineMenu();
        case STATE_ONLINE_JOIN:
            return clickOnlineJoin();
        // The room code screen has no click targets here; its input goes through
        // handleOnlineRoomCodeEvent and handleOnlineRoomCodePad.
        case STATE_ONLINE_ROOM_CODE:
            return false;
        case STATE_RECORDINGS:
            return clickRecordingsScreen();
        case STATE_RECORDINGS_DELETE:
            return clickRecordingsQuestion();
        default:
            // States without a case, such as STATE_FIGHT, report no hit, so a click there makes no
            // menu sound.
            return false;
    }
}

// In a fight the menus see no releases at all. Elsewhere they have first claim, and the name entry
// gets only the keys they did not take.
void handleKeyRelease(const SDL_KeyboardEvent& key) {
    if (gGameState == STATE_FIGHT) {
        if (key.keysym.scancode == ESCAPE_SCANCODE) finishMatch();
    } else if (handleMenuKeyRelease(key)) {
        return;
    } else if (gGameState == STATE_HIGHSCORE && gNameEntryActive) {
        handleNameEntryKey(key);
    }
}

}  // namespace

std::string defaultPlayerName(const std::string& language) { return wordsFor(language).defaultPlayerName; }

bool mouseOver(const SDL_Rect& rect) { return pointInRect(gMouseX, gMouseY, rect); }

void clickScreenAt(int x, int y) {
    // Puts the given point in place of the mouse for one click, so the same hit tests serve
    // callers that have no pointer there. The real position is put back before returning, or the
    // next mouse test would use the borrowed point.
    const int mouseX = gMouseX;
    const int mouseY = gMouseY;
    gMouseX = x;
    gMouseY = y;
    const bool hit = clickCurrentScreen();
    gMouseX = mouseX;
    gMouseY = mouseY;
    if (hit) playMenuClick();
}

void initFrontEnd() {
    // Besides choosing the first screen, this drops whatever was under way: the help page, a name
    // entry, the menu focus and a control waiting for a key or button.
    gGameState = STATE_MAIN_MENU;
    gHelpPage = 0;
    gMouseX = 0;
    gMouseY = 0;
    loadMenuResources();
    gNameEntryActive = false;
    gPlayerName = defaultPlayerName(languageSetting());
    gNameEntryRow = 0;
    gCursorBlink = 1.0;
    resetMenuFocus();
    cancelKeyWait();
}

void handleFrontEndEvent(const SDL_Event& event) {
    // The online screens come first and end the handling when they take an event; one they pass
    // over goes on through the general routing below.
    if (gGameState == STATE_ONLINE_JOIN && handleOnlineJoinEvent(event)) return;
    if (gGameState == STATE_ONLINE_ROOM_CODE && handleOnlineRoomCodeEvent(event)) return;
    if (gGameState == STATE_ONLINE && event.type == SDL_KEYUP &&
        event.key.keysym.scancode == ESCAPE_SCANCODE) {
        gGameState = STATE_MAIN_MENU;
        return;
    }
    // Releases are left out because handleKeyRelease deals with them further down. There is no
    // return here, so a key press or mouse release in a fight also runs through the chain below.
    if (gGameState == STATE_FIGHT && event.type != SDL_KEYUP) {
        handleFightEvent(event);
        handlePauseEvent(event);
    }
    if (event.type == SDL_MOUSEBUTTONUP) {
        giveHighlightToMouse();
        // Judged by the position of the last update, not the event's own.
        if (clickCurrentScreen()) playMenuClick();
    } else if (event.type == SDL_KEYUP) {
        handleKeyRelease(event.key);
    } else if (event.type == SDL_KEYDOWN) {
        // A control waiting for its key takes the press before the menus do.
        noteKeyboardUsed();
        if (gGameState == STATE_CONTROLS && handleControlsKeyPress(event.key)) return;
        if (gGameState == STATE_PAD_CONTROLS && handlePadControlsKeyPress(event.key)) return;
        // The sides screen takes each key press, so none goes on to the menus.
        if (gGameState == STATE_SIDES) {
            handleSidesKeyPress(event.key);
            return;
        }
        if (gGameState == STATE_RECORDINGS && handleRecordingsKeyPress(event.key)) return;
        // Read before handleMenuKeyPress, which may change the state, so the press is judged by
        // the screen it arrived on and not by one it has just opened.
        const bool naming = gGameState == STATE_HIGHSCORE && gNameEntryActive;
        handleMenuKeyPress(event.key);
        if (naming) handleNameEntryPress(event.key);
    } else if (gGameState == STATE_RECORDINGS && event.type == SDL_MOUSEWHEEL) {
        handleRecordingsWheel(event.wheel);
    } else if (gGameState == STATE_HIGHSCORE && gNameEntryActive && event.type == SDL_TEXTINPUT) {
        handleNameEntryText(event.text.text);
    }
}

void updateFrontEnd(double frameTime) {
    const int look = lookSetting();
    const SDL_Point mouse = logicalMousePosition();
    watchMouse();
    // Set before the pad presses are handled and before any later click event, since mouseOver
    // tests these two.
    gMouseX = mouse.x;
    gMouseY = mouse.y;
    // A pad unplugged in a match gets its slot back; one lost there pauses the match.
    holdPadSlots(gGameState == STATE_FIGHT);
    // Asked for in each state but acted on only in a fight; on a menu screen the answer is
    // dropped.
    const bool padLost = takeLostPad();
    // A pad control waiting for its button takes the frame's pad presses.
    const bool padWait = gGameState == STATE_PAD_CONTROLS && updatePadControlsWait();
    // Called even while a pad control waits, because gPadsPressed needs the answer; the padWait
    // branch then leaves the presses unused.
    const unsigned presses = takePadPresses(frameTime);
    gPadsPressed = presses != 0;
    if (padWait) {
        // the wait has bound the button
    } else if (gGameState == STATE_ONLINE_JOIN) {
        handleOnlineJoinPad(presses);
    } else if (gGameState == STATE_ONLINE_ROOM_CODE) {
        handleOnlineRoomCodePad(presses);
    } else if (gGameState == STATE_ONLINE && (presses & (PadEast | PadBack)) != 0) {
        gGameState = STATE_MAIN_MENU;
    } else if (gGameState == STATE_RECORDINGS) {
        handleRecordingsPad(presses);
    } else {
        handlePadPresses(presses);
    }
    // The state is tested afresh after the presses, so a sides screen or fight opened by one of
    // them is already updated in this frame.
    if (gGameState == STATE_SIDES) updateSidesScreen(frameTime);
    if (gGameState == STATE_FIGHT) {
        // Pauses before updateFight, so the frame in which the pad is lost already runs as paused.
        if (padLost) setMatchPaused(true);
        updateFight(look, frameTime);
        // Checked after the update, so a match that asks to end during this frame leaves at once
        // and the next drawing shows the new screen.
        if (gMatch.leaveFight) finishMatch();
    } else if (gGameState == STATE_HIGHSCORE && gNameEntryActive) {
        // Counts down from 1.0 and starts over at zero: with 0.02 left, a frame of 0.03 gives
        // -0.01 and the counter returns to 1.0.
        gCursorBlink -= frameTime;
        if (gCursorBlink <= 0.0) gCursorBlink = 1.0;
    }
    // Comes last, so it works on the state left by the input and the match update.
    updateReadAloud();
}

// The cursor is hidden while the counter runs from 1.0 down to 0.5 and shown below that, so a name
// entry opened with a fresh counter starts with it hidden.
bool cursorShown() { return gNameEntryActive && gCursorBlink < 0.5; }

bool frontEndPictureChanged() {
    const StillPicture now = stillPicture();
    // A running fight counts as changed on every frame, while a paused one is compared like any
    // still screen.
    const bool moving = gGameState == STATE_FIGHT && !gMatchPaused;
    const bool changed = moving || gPadsPressed || !(now == gShownPicture);
    // Stored on each call, changed or not, so asking has a side effect: on a still screen without
    // pad presses, a second call in the same frame answers false. Call it once per frame.
    gShownPicture = now;
    return changed;
}

void finishMatch() {
    // Runs on both ways out, before the results in gMatch are read.
    endMatch();
    setSideSwaps(false, false);
    if (gMatch.highscorePending && qualifiesForHighscore(gMatch.finalScore)) {
        gGameState = STATE_HIGHSCORE;
        gPlayerName = defaultPlayerName(languageSetting());
        // The score enters the table at once under the default name, and the name entry is opened
        // on its row afterwards. A player who types nothing is therefore still listed.
        insertHighscore(gPlayerName, gMatch.finalBelt, gMatch.finalScore);
        gNameEntryRow = gMatch.highscoreRank;
        gNameEntryActive = true;
        openNameEntry();
        resetNameEntryPad();
    } else {
        gGameState = STATE_MAIN_MENU;
    }
}

void drawFrontEnd(SDL_Renderer* renderer) {
    const int look = lookSetting();
    // The language is read only by the screens that show words, not by every frame of a fight.
    switch (gGameState) {
        case STATE_MAIN_MENU:
            drawMainMenu(renderer, look);
            break;
        case STATE_OPTIONS:
            drawOptionsScreen(renderer, look, languageSetting());
            break;
        case STATE_HELP:
            drawHelpScreen(renderer, look);
            break;
        case STATE_CREDITS:
            drawCreditsScreen(renderer, look);
            break;
        case STATE_FIGHT:
            drawFightScreen(renderer, look);
            break;
        case STATE_HIGHSCORE:
            drawHighscoreScreen(renderer, look, languageSetting());
            break;
        case STATE_WORLD_HIGHSCORE:
            drawWorldHighscoreScreen(renderer, look, languageSetting());
            break;
        case STATE_CONTROLS:
            drawControlsScreen(renderer, look, languageSetting());
            break;
        case STATE_PAD_CONTROLS:
            drawPadControlsScreen(renderer, look, languageSetting());
            break;
        case STATE_MORE_OPTIONS:
            drawMoreOptionsScreen(renderer, look, languageSetting());
            break;
        case STATE_SIDES:
            drawSidesScreen(renderer, look, languageSetting());
            break;
        case STATE_ONLINE:
            drawOnlineMenu(renderer, look);
            break;
        case STATE_ONLINE_JOIN:
            drawOnlineJoin(renderer, look);
            break;
        case STATE_ONLINE_ROOM_CODE:
            drawOnlineRoomCode(renderer, look);
            break;
        case STATE_RECORDINGS:
        case STATE_RECORDINGS_DELETE:
            // The delete question is drawn by the browser's own function, though its clicks go to
            // a separate handler in clickCurrentScreen.
            drawRecordingsScreen(renderer, look, languageSetting());
            break;
    }
}
