// Training's screens: the fight and its overlays, the menu of settings, keys, pad and mouse.
#include "frontend/training_screen.h"

#include "fight/fight_resources.h"
#include "fight/fight_screen.h"
#include "fight/fight_state.h"
#include "fight/match_world.h"
#include "fight/pick_test.h"
#include "fight/training_session.h"
#include "fighters/moves.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_resources.h"
#include "frontend/target_highlight.h"
#include "input/game_controllers.h"
#include "input/input.h"
#include "media/backgrounds.h"
#include "platform/geometry.h"
#include "platform/screen.h"
#include "text/training_words.h"

#include <algorithm>
#include <vector>

namespace {

// Runs training's two states: the fight with its overlays, and the settings menu drawn over the
// standing fight. Keys, pad and mouse switch gGameState between the two, or pass through
// changeTrainingRow, which edits gTraining.settings and then copies them to gKept, from which the
// next openTraining starts. Drawing goes the other way: overlayTexts and menuTexts turn the
// session into a list of placed texts, and drawTexts paints it. trainingTexts builds the same
// lists without drawing, so what it measures is what the screens show.
enum Row {
    RowStance,
    RowGuard,
    RowAfterHit,
    RowAfterGuard,
    RowSlot,
    RowPlays,
    RowPlayback,
    RowRecord,
    RowResetPlace,
    RowSavePlace,
    RowOutlines,
    RowHistory,
    RowFrameData,
    RowDelay,
    RowBackground,
    // A row's number is also its place on the screen and its index in the words' rows, so the
    // order here must match both; the last number, 15, fits TRAINING_MENU_ROW_COUNT of 16.
    RowLeave,
};

constexpr TextColour LABEL = {255, 236, 200, 255};
constexpr TextColour VALUE = {255, 255, 255, 255};
constexpr TextColour SHADOW = {0, 0, 0, 200};
constexpr TextColour STRIKE_OUTLINE = {255, 40, 40, 255};
constexpr TextColour BODY_OUTLINE = {60, 200, 255, 255};
constexpr SDL_Rect FRAME_DATA_LINE = {20, 58, 600, 16};
constexpr SDL_Rect RECORDING_LINE = {40, 76, 560, 16};
constexpr SDL_Rect HINT_LINE = {8, 382, 540, 14};
constexpr int HISTORY_TOP = 96;
constexpr int HISTORY_LINE = 13;
constexpr int HISTORY_INPUTS_W = 78;  // room for every direction and fire, then the steps
constexpr SDL_Rect HISTORY_COLUMNS[2] = {{4, HISTORY_TOP, 112, HISTORY_LINE},
                                         {524, HISTORY_TOP, 112, HISTORY_LINE}};

TrainingSettings gKept;  // the settings of the last training in this run

// Falls back to the menu font when the fight's font for this look is not loaded.
const BitmapFont* smallFont(int look) {
    return gFightResources.font11[look] ? gFightResources.font11[look] : gMenuResources.font[look];
}
const BitmapFont* rowFont(int look) {
    return gFightResources.font12[look] ? gFightResources.font12[look] : gMenuResources.font[look];
}
// The row's face, or the small one where the text is too wide for it.
const BitmapFont* fitting(int look, const std::wstring& text, int width) {
    const BitmapFont* font = fittingFont({rowFont(look), smallFont(look)}, text, width);
    // If neither face fits the width, the larger one is used all the same, so the text is still
    // shown.
    return font ? font : rowFont(look);
}

// Gives -1 for a move that is not in the list; nextAnswer and answerWord both read that as no
// answer.
int attackIndex(int move) {
    for (int i = 0; i < static_cast<int>(std::size(ATTACK_MOVES)); ++i)
        if (ATTACK_MOVES[i] == move) return i;
    return -1;
}

// Cycles through none and the attacks.
int nextAnswer(int answer, int delta) {
    const int count = static_cast<int>(std::size(ATTACK_MOVES)) + 1;
    // Index 0 stands for none and the attacks follow from 1. Stepping back from none gives (-1 + 1
    // - 1 + count) % count = count - 1, the last attack.
    const int index = (attackIndex(answer) + 1 + delta + count) % count;
    return index == 0 ? TRAINING_REACTION_NONE : ATTACK_MOVES[index - 1];
}

template <typename E>
E cycled(E value, int delta, int count) {
    // The count is added first because % keeps the sign of a negative number: value 0 with delta
    // -1 and count 3 gives 2, not -1. The enum's values must run from 0 to count - 1 without gaps.
    return static_cast<E>((static_cast<int>(value) + delta + count) % count);
}

std::wstring formatted(const wchar_t* format, int a, int b = 0) {
    wchar_t buffer[FORMAT_WIDE_CAPACITY];
    formatWide(buffer, format, a, b);
    return buffer;
}

std::wstring answerWord(const TrainingWords& w, int answer) {
    // The words for the moves are looked up by position, so they must stand in the order of
    // ATTACK_MOVES.
    const int index = attackIndex(answer);
    return index < 0 ? w.nothing : w.moves[index];
}

std::wstring rowValue(int row, const TrainingWords& w) {
    const TrainingSettings& s = gTraining.settings;
    switch (row) {
        case RowStance:
            return w.stances[static_cast<int>(s.stance)];
        case RowGuard:
            return w.guards[static_cast<int>(s.guard)];
        case RowAfterHit:
            return answerWord(w, s.reactionAfterHit);
        case RowAfterGuard:
            return answerWord(w, s.reactionAfterGuard);
        case RowSlot: {
            // The clamp keeps the lookup inside the slots; players see the slots numbered from 1.
            const std::size_t steps = gTraining.slots[std::clamp(s.slot, 0, TRAINING_SLOT_COUNT - 1)].size();
            return steps == 0 ? formatted(w.slotEmpty, s.slot + 1)
                              : formatted(w.slotValue, s.slot + 1, static_cast<int>(steps));
        }
        case RowPlays:
            return w.plays[s.playSlot ? 1 : 0];
        case RowPlayback:
            return w.playbacks[static_cast<int>(s.playback)];
        case RowRecord:
            return gTraining.recording ? w.recordingNow : w.press;
        case RowResetPlace:
            return w.places[static_cast<int>(s.resetPlace)];
        case RowOutlines:
            return w.onOff[s.outlines ? 1 : 0];
        case RowHistory:
            return w.onOff[s.inputHistory ? 1 : 0];
        case RowFrameData:
            return w.onOff[s.frameData ? 1 : 0];
        case RowDelay:
            return formatted(w.stepsValue, s.inputDelay);
        case RowBackground:
            return std::to_wstring(s.background + 1);
        // Saving the place and leaving have no value to show, so they get the word for pressing.
        default:
            return w.press;
    }
}

// Takes the whole settings at once, so it has to run while gTraining still holds the running
// session.
void keepSettings() { gKept = gTraining.settings; }

void openMenu() {
    // Training stands still under its menu: the walk's loop stops (a walk starts it again).
    for (auto& fighter : gMatch.fighters)
        if (fighter) fighter->stopWalkSound();
    gGameState = STATE_TRAINING_MENU;
}
void closeMenu() { gGameState = STATE_TRAINING; }

// The pick image's class at a screen point: 2 a strike, 1 a body, 0 neither.
int pickClass(const Karateka& k, int x, int y) {
    // The fighter's picture is mirrored when he faces left, so the pick image is read mirrored
    // too. All four channels must match; any other colour counts as neither.
    const SDL_Color c = pickColourAt(x, y, k.pickSurface, k.sheetRect, k.drawRect, !k.facingRight);
    auto is = [&](SDL_Color want) {
        return c.r == want.r && c.g == want.g && c.b == want.b && c.a == want.a;
    };
    return is(PICK_RED) ? 2 : is(PICK_BLUE) ? 1 : 0;
}

// The edge of each fighter's strike and body as the hit test reads them.
void drawOutlines(SDL_Renderer* renderer) {
    // Indexed by pickClass: 1 for bodies, 2 for strikes; list 0 stays empty.
    std::vector<SDL_Point> edges[3];
    for (const auto& fighter : gMatch.fighters) {
        if (!fighter || !fighter->pickSurface) continue;
        const SDL_Rect r = fighter->drawRect;
        // An empty rectangle has no pixels to trace, and the upper limit bounds the grid allocated
        // below for each fighter in every drawn frame.
        if (r.w <= 0 || r.h <= 0 || r.w > 1024 || r.h > 1024) continue;
        // The grid has a border of zeros one cell wide, so the neighbours of the outermost pixels
        // can be read without a range check, and a shape touching the rectangle's edge is closed
        // there. With r.w = 3 a row takes 5 cells and at(-1, -1) is cell 0.
        std::vector<int> grid(static_cast<std::size_t>((r.w + 2) * (r.h + 2)), 0);
        auto at = [&](int x, int y) -> int& {
            return grid[static_cast<std::size_t>((y + 1) * (r.w + 2) + x + 1)];
        };
        // The whole grid is filled before edges are sought, because a pixel is also compared with
        // its right and lower neighbours.
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) at(x, y) = pickClass(*fighter, r.x + x, r.y + y);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const int c = at(x, y);
                if (c == 0) continue;
                // A pixel is on the edge when one of its four neighbours has another class, so
                // where a strike meets a body both sides of the border are outlined.
                if (at(x - 1, y) != c || at(x + 1, y) != c || at(x, y - 1) != c || at(x, y + 1) != c)
                    edges[c].push_back({r.x + x, r.y + y});
            }
    }
    // Bodies first, strikes second, so a strike's outline lies on top where fighters overlap.
    for (int c = 1; c <= 2; ++c) {
        const TextColour& colour = c == 2 ? STRIKE_OUTLINE : BODY_OUTLINE;
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        if (!edges[c].empty())
            SDL_RenderDrawPoints(renderer, edges[c].data(), static_cast<int>(edges[c].size()));
    }
}

// Numpad notation: 5 for no direction, the directions' digits, F for fire.
std::wstring inputNotation(InputMask inputs) {
    // Position d belongs to input bit d, so this table must follow the order of the inputs, with
    // fire last. The loop stops before fire, which is added after the directions.
    static const wchar_t DIGITS[INPUT_COUNT] = {L'4', L'7', L'8', L'9', L'6', L'3', L'2', L'1', L'F'};
    std::wstring text;
    for (int d = 0; d < INPUT_COUNT - 1; ++d)
        if (inputs & (1u << d)) text += DIGITS[d];
    // Tested before fire is added, so fire alone reads 5F, while the first direction with fire
    // reads 4F.
    if (text.empty()) text = L"5";
    if (inputs & (1u << InputFire)) text += L"F";
    return text;
}

// The advantage is the same number in both cases; only the wording changes with whether the blow
// was guarded.
std::wstring frameDataLine(const TrainingWords& w) {
    const FrameReport& r = gTraining.report;
    std::wstring line = answerWord(w, r.move) + L":  " + formatted(w.startup, r.frames.startup) + L"  " +
                        formatted(w.active, r.frames.active) + L"  " +
                        formatted(w.recovery, r.frames.recovery) + L"  " +
                        formatted(r.guarded ? w.onGuard : w.onHit, r.advantage);
    return line;
}

// The lines over the fight, as shown now.
std::vector<ShownText> overlayTexts(int look, const TrainingWords& w) {
    std::vector<ShownText> texts;
    const BitmapFont* font = smallFont(look);
    // This line has to stay first in the list: trainingTexts picks it out with front().
    if (gTraining.settings.frameData && gTraining.hasReport)
        texts.push_back({fitting(look, frameDataLine(w), FRAME_DATA_LINE.w), frameDataLine(w),
                         FRAME_DATA_LINE, TEXT_HCENTER | TEXT_VCENTER, -1, VALUE});
    if (gTraining.recording)
        texts.push_back({font,
                         formatted(w.recording, gTraining.settings.slot + 1),
                         RECORDING_LINE,
                         TEXT_HCENTER | TEXT_VCENTER,
                         -1,
                         {255, 90, 90, 255}});
    texts.push_back({font, w.hint, HINT_LINE, TEXT_LEFT | TEXT_VCENTER, -1, LABEL});
    if (gTraining.settings.inputHistory) {
        for (int side = 0; side < 2; ++side) {
            // A copy that moves down one line per entry: the heading stands at y 96, the first
            // entry at 109. The column's 112 pixels split into 78 for the inputs and 34 for the
            // steps.
            SDL_Rect line = HISTORY_COLUMNS[side];
            texts.push_back({font, side == 0 ? w.you : w.dummy, line, TEXT_LEFT | TEXT_VCENTER, -1, LABEL});
            for (const HistoryEntry& entry : gTraining.history[side]) {
                line.y += HISTORY_LINE;
                const SDL_Rect inputs = {line.x, line.y, HISTORY_INPUTS_W, line.h};
                const SDL_Rect steps = {line.x + HISTORY_INPUTS_W, line.y, line.w - HISTORY_INPUTS_W, line.h};
                texts.push_back(
                    {font, inputNotation(entry.inputs), inputs, TEXT_LEFT | TEXT_VCENTER, -1, VALUE});
                // Steps are capped at 9999 so a long hold does not outgrow its 34 pixels.
                texts.push_back({font, std::to_wstring(std::min(entry.steps, 9999)), steps,
                                 TEXT_RIGHT | TEXT_VCENTER, -1, VALUE});
            }
        }
    }
    return texts;
}

// The order is fixed: the title is entry 0, row i's label is entry 1 + 2 * i and its value entry 2
// + 2 * i. trainingTexts finds the values by these positions, so a text added before or between
// them would shift its picks.
std::vector<ShownText> menuTexts(int look, const TrainingWords& w) {
    std::vector<ShownText> texts;
    texts.push_back({gFightResources.font18[look] ? gFightResources.font18[look] : rowFont(look),
                     w.title,
                     {TRAINING_PANEL.x, 12, TRAINING_PANEL.w, 30},
                     TEXT_HCENTER | TEXT_VCENTER,
                     -1,
                     LABEL});
    for (int row = 0; row < TRAINING_MENU_ROW_COUNT; ++row) {
        const SDL_Rect value = trainingRowRect(row);
        const SDL_Rect label = {TRAINING_LABEL_X, value.y, TRAINING_VALUE_X - TRAINING_LABEL_X - 8, value.h};
        texts.push_back({fitting(look, w.rows[row], label.w), w.rows[row], label,
                         TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLE_LINE, -1, LABEL});
        // Leaves 18 pixels on both sides for the arrows, 16 wide, and a small gap; of the 240
        // pixels 204 remain for the value.
        const SDL_Rect between = {value.x + 18, value.y, value.w - 36, value.h};
        texts.push_back({fitting(look, rowValue(row, w), between.w), rowValue(row, w), between,
                         TEXT_HCENTER | TEXT_VCENTER | TEXT_SINGLE_LINE, -1, VALUE});
    }
    return texts;
}

void drawTexts(const std::vector<ShownText>& texts) {
    for (const ShownText& t : texts)
        drawTextWithShadow(t.font, t.text, t.rect, t.flags, t.size, t.colour, SHADOW);
}

// Rows that do something instead of stepping through values. They are drawn without arrows, a
// click anywhere on them counts as forward, and trainingTexts must not step them, as that would
// record, save or leave.
bool actsWhenPressed(int row) { return row == RowRecord || row == RowSavePlace || row == RowLeave; }

}  // namespace

// Rows follow each other every 19 pixels: row 0 starts at y 48 and row 15 at 48 + 15 * 19 = 333.
// Drawing and clicking both use this rectangle, so they stay in step.
SDL_Rect trainingRowRect(int row) {
    return {TRAINING_VALUE_X, TRAINING_ROW_TOP + row * (TRAINING_ROW_HEIGHT + TRAINING_ROW_GAP),
            TRAINING_VALUE_W, TRAINING_ROW_HEIGHT};
}

void openTraining() {
    startTraining(gKept, trainingSaveFolder());
    gGameState = STATE_TRAINING;
}

void forgetTrainingSettings() { gKept = TrainingSettings{}; }

void leaveTraining() {
    // Copied before endTraining closes the session the settings belong to.
    keepSettings();
    endTraining();
    gGameState = STATE_MAIN_MENU;
}

// Both the menu and the function keys of the fight come through here. A row that is changed leaves
// the switch by break, so the new settings are kept for the next training.
void changeTrainingRow(int row, int delta) {
    TrainingSettings& s = gTraining.settings;
    switch (row) {
        case RowStance:
            s.stance = cycled(s.stance, delta, DUMMY_STANCE_COUNT);
            break;
        case RowGuard:
            s.guard = cycled(s.guard, delta, GUARD_MODE_COUNT);
            break;
        case RowAfterHit:
            s.reactionAfterHit = nextAnswer(s.reactionAfterHit, delta);
            break;
        case RowAfterGuard:
            s.reactionAfterGuard = nextAnswer(s.reactionAfterGuard, delta);
            break;
        case RowSlot:
            s.slot = (s.slot + delta + TRAINING_SLOT_COUNT) % TRAINING_SLOT_COUNT;
            // What the dummy noted about the slot played before is cleared, so it does not carry
            // over to the new choice.
            gTraining.dummy.slotPlayed = -1;
            gTraining.dummy.slotFinished = false;
            break;
        case RowPlays:
            s.playSlot = !s.playSlot;
            gTraining.dummy.slotPlayed = -1;
            gTraining.dummy.slotFinished = false;
            break;
        case RowPlayback:
            s.playback = cycled(s.playback, delta, SLOT_PLAYBACK_COUNT);
            // Clears the finished mark but leaves slotPlayed alone, since the slot itself has not
            // changed.
            gTraining.dummy.slotFinished = false;
            break;
        case RowRecord:
            toggleTrainingRecording(trainingSaveFolder());
            // The menu closes when a recording has just begun, so the fight can go on; stopping
            // one leaves the state as it is. From the fight, with F7, this sets the state it
            // already has.
            if (gTraining.recording) closeMenu();
            break;
        case RowResetPlace:
            s.resetPlace = cycled(s.resetPlace, delta, RESET_PLACE_COUNT);
            break;
        case RowSavePlace:
            saveTrainingPlace();
            // Saving also selects the saved place as the reset place, so the player need not
            // change that row as well.
            s.resetPlace = ResetPlace::Saved;
            break;
        case RowOutlines:
            s.outlines = !s.outlines;
            break;
        case RowHistory:
            s.inputHistory = !s.inputHistory;
            break;
        case RowFrameData:
            s.frameData = !s.frameData;
            break;
        case RowDelay:
            // The delay runs from 0 to TRAINING_DELAY_MAX inclusive, hence the + 1 in the count:
            // one step back from 0 gives the maximum.
            setTrainingDelay((s.inputDelay + delta + TRAINING_DELAY_MAX + 1) % (TRAINING_DELAY_MAX + 1));
            break;
        case RowBackground:
            s.background = (s.background + delta + BACKGROUND_COUNT) % BACKGROUND_COUNT;
            gMatch.backgroundIndex = s.background;
            // The stored places carry a background of their own; without this, going back to one
            // would bring the former background with it.
            for (TrainingSnapshot& place : gTraining.places) place.world.backgroundIndex = s.background;
            break;
        case RowLeave:
            leaveTraining();
            // Skips keepSettings below: leaveTraining has already kept the settings, and the
            // session has ended.
            return;
        default:
            return;
    }
    keepSettings();
}

bool handleTrainingEvent(const SDL_Event& event) {
    if (gGameState == STATE_TRAINING) {
        // Repeats are left out, or holding F7 would switch the recording on and off. They reach
        // the last return of this block and are taken without effect, while the first press of a
        // key not listed here is passed on.
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_F5:
                    resetTraining();
                    return true;
                case SDL_SCANCODE_F6:
                    changeTrainingRow(RowSavePlace, 1);
                    return true;
                case SDL_SCANCODE_F7:
                    changeTrainingRow(RowRecord, 1);
                    return true;
                case SDL_SCANCODE_F4:
                    changeTrainingRow(RowOutlines, 1);
                    return true;
                default:
                    return false;
            }
        }
        // On the release, so the menu does not take the same key's release as its own.
        if (event.type == SDL_KEYUP && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
            leaveTraining();
            return true;
        }
        if (event.type == SDL_KEYUP && (event.key.keysym.scancode == SDL_SCANCODE_P ||
                                        event.key.keysym.scancode == SDL_SCANCODE_PAUSE)) {
            openMenu();
            return true;
        }
        if (event.type == SDL_MOUSEBUTTONUP) {
            if (mouseOver(FIGHT_MENU_BUTTON)) {
                openMenu();
                playMenuClick();
            }
            // Taken even when the button was missed, so a click in the fight does not reach the
            // menus.
            return true;
        }
        return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;  // the fighters' keys, not the menus'
    }
    if (gGameState == STATE_TRAINING_MENU) {
        if (event.type == SDL_KEYUP && (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                        event.key.keysym.scancode == SDL_SCANCODE_P ||
                                        event.key.keysym.scancode == SDL_SCANCODE_PAUSE)) {
            closeMenu();
            return true;
        }
        // No repeat check is needed: the first press closes the menu, and the repeats of a held F5
        // then meet the fight's branch, which ignores them.
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F5) {
            resetTraining();
            closeMenu();
            return true;
        }
    }
    return false;
}

bool handleTrainingPad(unsigned presses) {
    if (gGameState == STATE_TRAINING) {
        if (presses & PadStart) openMenu();
        if (presses & PadBack) resetTraining();
        // Every press is taken during the fight, even one that does nothing here. In the menu only
        // the closing buttons are, so the others remain for whoever handles moving and choosing.
        return true;
    }
    if (gGameState == STATE_TRAINING_MENU && (presses & (PadStart | PadEast))) {
        closeMenu();
        return true;
    }
    return false;
}

bool clickTrainingMenu() {
    if (mouseOver(CONFIRM_BUTTON)) {
        closeMenu();
        return true;
    }
    for (int row = 0; row < TRAINING_MENU_ROW_COUNT; ++row) {
        const SDL_Rect r = trainingRowRect(row);
        if (!mouseOver(r)) continue;
        // The first 18 pixels of the row, the left arrow and its gap, step back; the value and the
        // right arrow step forward. With the row at x 300, a click at 317 goes back and one at 318
        // goes forward.
        const bool left = gMouseX < r.x + 18;
        changeTrainingRow(row, left && !actsWhenPressed(row) ? -1 : 1);
        return true;
    }
    return false;
}

void drawTrainingScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    const TrainingWords& w = trainingWordsFor(language);
    drawFightScreen(renderer, look);
    if (gTraining.settings.outlines) drawOutlines(renderer);
    drawTexts(overlayTexts(look, w));
    // The fight and its overlays are drawn in both states, so the menu lies over them.
    if (gGameState != STATE_TRAINING_MENU) return;
    // Blending is needed for the half-clear black that dims the fight, and is switched off again
    // before the panel.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 110);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (gMenuResources.trainingPanel[look]) {
        SDL_RenderCopy(renderer, gMenuResources.trainingPanel[look], nullptr, &TRAINING_PANEL);
    } else {
        // Without a panel picture for this look a plain dark board is filled in, so the texts stay
        // readable.
        SDL_SetRenderDrawColor(renderer, 30, 12, 8, 255);
        SDL_RenderFillRect(renderer, &TRAINING_PANEL);
    }
    for (int row = 0; row < TRAINING_MENU_ROW_COUNT; ++row) {
        const SDL_Rect r = trainingRowRect(row);
        // Comes before the skip below, so rows without arrows are highlighted too.
        if (isHighlighted(r)) drawHighlightFrame(renderer, r);
        if (actsWhenPressed(row)) continue;
        drawArrow(renderer, look, false, r.x, r.y);
        drawArrow(renderer, look, true, r.x + r.w - 16, r.y);
    }
    drawTexts(menuTexts(look, w));
    drawConfirmButton(renderer, look);
}

std::vector<ShownText> trainingTexts(int look, const std::string& language) {
    const TrainingWords& w = trainingWordsFor(language);
    // Every value of every row in its row's room, then the lines over the fight with their
    // longest contents; the session is put back as it was.
    const TrainingSession kept = gTraining;
    // Needs its own copy, like the background below: changeTrainingRow writes gKept and gMatch as
    // well as gTraining.
    const TrainingSettings keptForNextTime = gKept;
    const int background = gMatch.backgroundIndex;
    std::vector<ShownText> texts = menuTexts(look, w);
    for (int row = 0; row < TRAINING_MENU_ROW_COUNT; ++row) {
        if (actsWhenPressed(row)) continue;
        // Twelve steps forward show every value of a row that has up to twelve; shorter rows wrap
        // round and repeat some.
        for (int i = 0; i < 12; ++i) {
            changeTrainingRow(row, 1);
            // The value's place in menuTexts: for RowSlot, which is 4, entry 10.
            texts.push_back(menuTexts(look, w)[static_cast<std::size_t>(2 + row * 2)]);
        }
    }
    // Set directly rather than through the row, which would start a real recording. It stays on,
    // so overlayTexts below includes the recording line.
    gTraining.recording = true;
    texts.push_back(menuTexts(look, w)[static_cast<std::size_t>(2 + RowRecord * 2)]);
    gTraining.hasReport = true;
    gTraining.report.move = MoveKickMidHigh;
    // Two-digit frames and a negative three-digit advantage stand in for the widest numbers.
    gTraining.report.frames = {99, 99, 99, 99};
    gTraining.report.advantage = -199;
    gTraining.settings.frameData = true;
    gTraining.settings.slot = TRAINING_SLOT_COUNT - 1;
    for (const ShownText& t : overlayTexts(look, w)) texts.push_back(t);
    gTraining.report.guarded = true;
    // The frame data line comes first because its setting and hasReport were switched on above; it
    // is taken once more with the guarded wording.
    texts.push_back(overlayTexts(look, w).front());
    gTraining = kept;
    gKept = keptForNextTime;
    gMatch.backgroundIndex = background;
    return texts;
}
