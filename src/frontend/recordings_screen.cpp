// The RECORDINGS browser: the list, its scrolling, the actions and the question before a delete.
#include "frontend/recordings_screen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "fight/recording_store.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_input.h"
#include "frontend/menu_resources.h"
#include "frontend/target_highlight.h"
#include "input/game_controllers.h"
#include "platform/data_checksum.h"
#include "platform/look.h"
#include "senvaro_version.h"
#include "settings/game_settings.h"
#include "text/recordings_words.h"
#include "text/words.h"

// Holds the browser's list, chosen row and scroll position in file-wide state, and draws, speaks
// and acts on them. Opening or refreshing reads the folder into gEntries; keys, wheel, pads and
// clicks then move the choice through choose(), which keeps row and scroll in range. Drawing and
// reading aloud both take their words from rowTexts and recordingsQuestionTexts, so they agree.
// Watching only fills gWatchRequest, and deleting goes through STATE_RECORDINGS_DELETE, where the
// question is answered. Each reading of the folder replaces gEntries, so a pointer from chosen()
// must not be used after it.
WatchRequest gWatchRequest;

namespace {

constexpr TextColour INK = {40, 22, 14, 255};
constexpr TextColour RED_INK = {150, 24, 12, 255};
constexpr TextColour GREY_INK = {110, 96, 84, 255};
constexpr TextColour LIT = {255, 240, 204, 255};
constexpr int ROW_TEXT = 14;
constexpr int ROW_FLAGS = TEXT_LEFT | TEXT_VCENTER | TEXT_SINGLE_LINE;
constexpr int CENTRED = TEXT_HCENTER | TEXT_VCENTER | TEXT_SINGLE_LINE;
constexpr SDL_Rect TOTAL_LINE = {24, 340, 520, 18};
constexpr SDL_Rect HINT_LINE = {24, 362, 524, 18};
// The columns of a row: x from the row's left and width.
struct Column {
    int x, w;
};
// REASON starts where KIND does and runs to the end of KEPT_MARK (170 + 420 = 548 + 42), since a
// row that cannot be played shows its reason in place of those columns.
constexpr Column DATE = {4, 164}, KIND = {170, 106}, COLOURS = {278, 102}, RESULT = {382, 118},
                 LENGTH = {502, 44}, KEPT_MARK = {548, 42}, REASON = {170, 420};

std::vector<RecordingEntry> gEntries;
int gChosen = 0;  // the chosen row of the list
int gTop = 0;     // the first row shown
std::string gFolderForTests;

std::string folder() { return gFolderForTests.empty() ? recordingsFolder() : gFolderForTests; }

const RecordingsWords& words(const std::string& language) { return recordingsWordsFor(language); }

// Each byte becomes the character of the same number, as in Latin-1. Going through unsigned char
// keeps bytes above 127 from turning negative first.
std::wstring widened(const std::string& text) {
    std::wstring wide;
    for (unsigned char c : text) wide += static_cast<wchar_t>(c);
    return wide;
}

// Null when the list is empty or gChosen lies outside it, so callers test the result. The pointer
// leads into gEntries and lasts only until the list is replaced.
const RecordingEntry* chosen() {
    if (gChosen < 0 || gChosen >= static_cast<int>(gEntries.size())) return nullptr;
    return &gEntries[static_cast<std::size_t>(gChosen)];
}

// Takes any row number and clamps it, so callers can pass gChosen - 1 or a whole page past the
// end. The scroll then moves just far enough: with 25 entries, ten rows shown and gTop 0, choosing
// row 12 makes gTop 3. The last clamp pulls gTop back when the list has become shorter.
void choose(int row) {
    const int count = static_cast<int>(gEntries.size());
    gChosen = count == 0 ? 0 : std::clamp(row, 0, count - 1);
    if (gChosen < gTop) gTop = gChosen;
    if (gChosen >= gTop + RECORDINGS_ROWS_SHOWN) gTop = gChosen - RECORDINGS_ROWS_SHOWN + 1;
    gTop = std::clamp(gTop, 0, std::max(0, count - RECORDINGS_ROWS_SHOWN));
}

// Leaves gChosen and gTop as they were, so the caller has to call choose() to fit them to the new
// list.
void readFolder() { gEntries = listRecordingFiles(folder(), RecordingNeeds{SENVARO_VERSION, gDataChecksum}); }

std::wstring colourName(int index, const std::string& language) {
    // An unknown colour is -1 and must not reach the array.
    if (index < 0 || index >= WORDS_COLOUR_COUNT) return L"?";
    return widened(wordsFor(language).colourNames[index]);
}

// A match against the computer shows the first fighter's score alone, a match between two players
// the bouts won, such as "2:1". Unless the match ended as Decided, the word for a match that was
// left goes in front.
std::wstring resultText(const RecordingEntry& e, const RecordingsWords& w) {
    wchar_t buffer[FORMAT_WIDE_CAPACITY];
    if (e.vsComputer) {
        formatWide(buffer, L"%d", e.result.scores[0]);
    } else {
        formatWide(buffer, L"%d:%d", e.result.boutsWon[0], e.result.boutsWon[1]);
    }
    if (e.result.end == MatchEnd::Decided) return buffer;
    return std::wstring(w.left) + L" " + buffer;
}

// The text cut with "..." until it fits the width in the font at the size.
std::wstring fitted(const BitmapFont* font, std::wstring text, int width, int size) {
    // Measures in a box 4000 wide, far wider than a row, so the result is the text's own width
    // rather than that of its cell.
    const auto widthOf = [&](const std::wstring& t) {
        return measureText(font, t, {0, 0, 4000, 100}, ROW_FLAGS, size, nullptr, true).w;
    };
    // Without a font nothing can be measured, so the text stays whole. Otherwise the loop drops
    // one character at a time and measures with the dots included, so the dots themselves fit too;
    // if even they are too wide, they alone are returned.
    if (!font || widthOf(text) <= width) return text;
    while (!text.empty() && widthOf(text + L"...") > width) text.pop_back();
    return text + L"...";
}

SDL_Rect cell(const SDL_Rect& row, Column c) { return {row.x + c.x, row.y, c.w, row.h}; }

// The texts of one row, in its colour (lit when chosen).
void rowTexts(std::vector<ShownText>& out, const RecordingEntry& e, const SDL_Rect& row, bool lit, int look,
              const std::string& language) {
    const RecordingsWords& w = words(language);
    const BitmapFont* font = gMenuResources.font[look];
    const TextColour colour = lit ? LIT : e.status == RecordingStatus::Playable ? INK : GREY_INK;
    const auto add = [&](const std::wstring& text, Column c) {
        out.push_back(
            ShownText{font, fitted(font, text, c.w, ROW_TEXT), cell(row, c), ROW_FLAGS, ROW_TEXT, colour});
    };
    // The first 16 characters of the date end at the minutes, leaving out the seconds. A file
    // without a date shows its name here, so that the row can still be told from others.
    std::wstring date = e.recordedAt.empty() ? widened(e.name) : widened(e.recordedAt.substr(0, 16));
    add(date, DATE);
    // For these rows the kind, colours and result may be mere defaults, so the reason replaces
    // them and the row ends here.
    if (e.status != RecordingStatus::Playable) {
        const wchar_t* format = e.status == RecordingStatus::Foreign   ? w.foreign
                                : e.status == RecordingStatus::Damaged ? w.damaged
                                                                       : w.unreadable;
        wchar_t buffer[FORMAT_WIDE_CAPACITY];
        formatWide(buffer, format, e.why.c_str());
        add(buffer, REASON);
        return;
    }
    // The computer is tested first, so the online flag counts only for a match between two
    // players.
    add(e.vsComputer ? w.kindComputer : e.online ? w.kindOnline : w.kindTwoPlayers, KIND);
    add(colourName(e.colours[0], language) + L"/" + colourName(e.colours[1], language), COLOURS);
    add(resultText(e, w), RESULT);
    add(recordingClockText(e.seconds), LENGTH);
    if (e.kept) add(w.kept, KEPT_MARK);
}

bool playable(const RecordingEntry* e) { return e && e->status == RecordingStatus::Playable; }

void watchChosen() {
    const RecordingEntry* e = chosen();
    if (!playable(e)) return;
    // The game state is not changed here; the request alone carries the full path to whoever takes
    // it up.
    gWatchRequest = {true, (std::filesystem::path(folder()) / e->name).string()};
}

// The kept mark is part of the file's name, so changing it renames the file. The folder is then
// read again, which makes `e` invalid, and the choice follows the file by its new name to
// whichever row it now has. Files whose names do not have the recordings' own form are left alone.
void toggleKept() {
    const RecordingEntry* e = chosen();
    if (!e || !isRecordingFileName(e->name)) return;
    std::string newName;
    if (!setRecordingKept(folder(), e->name, !e->kept, newName)) return;
    readFolder();
    for (int i = 0; i < static_cast<int>(gEntries.size()); ++i)
        if (gEntries[static_cast<std::size_t>(i)].name == newName) choose(i);
}

// Deletes nothing itself: the new state brings up the question, and clickRecordingsQuestion does
// the work.
void askDelete() {
    if (!chosen()) return;
    gGameState = STATE_RECORDINGS_DELETE;
}

void drawButton(SDL_Renderer* renderer, int look, const std::wstring& text, const SDL_Rect& rect,
                bool enabled) {
    // A disabled button is never lit, even with the highlight on it, so it does not look ready to
    // press.
    const bool lit = enabled && isHighlighted(rect);
    SDL_SetRenderDrawColor(renderer, lit ? 120 : 214, lit ? 30 : 190, lit ? 20 : 150, 255);
    SDL_RenderFillRect(renderer, &rect);
    drawText(gMenuResources.font[look], text, rect, CENTRED, 17, lit ? LIT : enabled ? RED_INK : GREY_INK);
}

}  // namespace

SDL_Rect recordingsRow(int i) {
    // Row 0 starts at y 102 and row 9 at 282, which ends at 302, just above the buttons at 312.
    return {RECORDINGS_FIRST_ROW.x, RECORDINGS_FIRST_ROW.y + i * RECORDINGS_FIRST_ROW.h,
            RECORDINGS_FIRST_ROW.w, RECORDINGS_FIRST_ROW.h};
}

void setRecordingsFolderForTests(const std::string& path) { gFolderForTests = path; }

void showRecordingsForTests(const std::vector<RecordingEntry>& entries, int chosenRow) {
    gEntries = entries;
    // The scroll goes back to the top first, so what is shown depends only on the row given and
    // not on an earlier list.
    gTop = 0;
    choose(chosenRow);
}

void openRecordingsScreen() {
    readFolder();
    gTop = 0;
    choose(0);
    gGameState = STATE_RECORDINGS;
}

void refreshRecordingsScreen() {
    // The name is copied, not pointed to, because readFolder replaces the entries.
    const std::string was = chosen() ? chosen()->name : std::string();
    const int row = gChosen;
    readFolder();
    // Choosing the old row number first covers a file that is gone. After deleting row 3 of six,
    // the entry that moves up into row 3 is chosen; after deleting the last one, the clamp gives
    // the new last. If the file still exists, the loop below overrides this by name.
    choose(row);
    for (int i = 0; i < static_cast<int>(gEntries.size()); ++i)
        if (gEntries[static_cast<std::size_t>(i)].name == was) choose(i);
}

const std::vector<RecordingEntry>& recordingsShown() { return gEntries; }
int recordingsChosen() { return gChosen; }

std::vector<ShownText> recordingsTexts(int look, const std::string& language) {
    look = normalLook(look);
    const RecordingsWords& w = words(language);
    const BitmapFont* font = gMenuResources.font[look];
    std::vector<ShownText> out;
    // Row 4 is the fifth of ten, so the message for an empty list stands near the middle.
    if (gEntries.empty()) out.push_back(ShownText{font, w.none, recordingsRow(4), CENTRED, ROW_TEXT, INK});
    for (int i = 0; i < RECORDINGS_ROWS_SHOWN && gTop + i < static_cast<int>(gEntries.size()); ++i)
        rowTexts(out, gEntries[static_cast<std::size_t>(gTop + i)], recordingsRow(i), gTop + i == gChosen,
                 look, language);
    wchar_t total[FORMAT_WIDE_CAPACITY];
    formatWide(total, w.total, static_cast<int>(gEntries.size()),
               sizeText(recordingsBytes(gEntries)).c_str());
    out.push_back(ShownText{font, total, TOTAL_LINE, ROW_FLAGS, ROW_TEXT, INK});
    out.push_back(
        ShownText{font, fitted(font, w.browserHint, HINT_LINE.w, 12), HINT_LINE, ROW_FLAGS, 12, INK});
    return out;
}

void drawRecordingsScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    look = normalLook(look);
    const RecordingsWords& w = words(language);
    drawFullScreen(renderer, gMenuResources.recordingsScreen[look]);
    if (!gEntries.empty()) {
        // choose() keeps gChosen within the rows shown, so this difference is 0 to 9. The bar is
        // painted before the texts, which would otherwise vanish under it.
        const SDL_Rect row = recordingsRow(gChosen - gTop);
        SDL_SetRenderDrawColor(renderer, 120, 30, 20, 255);
        SDL_RenderFillRect(renderer, &row);
    }
    // The scroll bar beside the rows when they do not all fit.
    const int count = static_cast<int>(gEntries.size());
    if (count > RECORDINGS_ROWS_SHOWN) {
        const int height = RECORDINGS_FIRST_ROW.h * RECORDINGS_ROWS_SHOWN;
        const SDL_Rect track = {RECORDINGS_FIRST_ROW.x + RECORDINGS_FIRST_ROW.w - 4, RECORDINGS_FIRST_ROW.y,
                                4, height};
        // The thumb's place and height are shares of the 200 pixel track. With 25 entries it is 80
        // high, and at the last gTop, 15, it starts 120 down and so ends with the track. The
        // minimum of 6 keeps it visible in very long lists.
        const SDL_Rect thumb = {track.x, track.y + height * gTop / count, 4,
                                std::max(6, height * RECORDINGS_ROWS_SHOWN / count)};
        SDL_SetRenderDrawColor(renderer, 214, 190, 150, 255);
        SDL_RenderFillRect(renderer, &track);
        SDL_SetRenderDrawColor(renderer, 150, 24, 12, 255);
        SDL_RenderFillRect(renderer, &thumb);
    }
    for (const ShownText& t : recordingsTexts(look, language))
        drawText(t.font, t.text, t.rect, t.flags, t.size, t.colour);
    const RecordingEntry* e = chosen();
    drawButton(renderer, look, w.watch, RECORDINGS_WATCH, playable(e));
    drawButton(renderer, look, e && e->kept ? w.unkeep : w.keep, RECORDINGS_KEEP,
               e && isRecordingFileName(e->name));
    drawButton(renderer, look, w.erase, RECORDINGS_DELETE, e != nullptr);
    drawConfirmButton(renderer, look);
    // The question is painted last, to lie over the list. Without a chosen entry there is nothing
    // to ask about.
    if (gGameState != STATE_RECORDINGS_DELETE || !e) return;
    // The question over the list.
    SDL_SetRenderDrawColor(renderer, 120, 84, 50, 255);
    SDL_RenderFillRect(renderer, &RECORDINGS_QUESTION);
    const SDL_Rect paper = {RECORDINGS_QUESTION.x + 2, RECORDINGS_QUESTION.y + 2, RECORDINGS_QUESTION.w - 4,
                            RECORDINGS_QUESTION.h - 4};
    SDL_SetRenderDrawColor(renderer, 255, 250, 236, 255);
    SDL_RenderFillRect(renderer, &paper);
    for (const ShownText& t : recordingsQuestionTexts(look, language))
        drawText(t.font, t.text, t.rect, t.flags, t.size, t.colour);
    drawButton(renderer, look, w.yes, RECORDINGS_YES, true);
    drawButton(renderer, look, w.no, RECORDINGS_NO, true);
}

std::vector<ShownText> recordingsQuestionTexts(int look, const std::string& language) {
    look = normalLook(look);
    const RecordingEntry* e = chosen();
    const BitmapFont* font = gMenuResources.font[look];
    // The line is 30 high and starts 20 below the box's top, so it ends at y 200, clear of the
    // answers at 220.
    const SDL_Rect line = {RECORDINGS_QUESTION.x + 10, RECORDINGS_QUESTION.y + 20, RECORDINGS_QUESTION.w - 20,
                           30};
    wchar_t buffer[FORMAT_WIDE_CAPACITY];
    formatWide(buffer, words(language).confirmErase, e ? e->name.c_str() : "");
    return {ShownText{font, fitted(font, buffer, line.w, ROW_TEXT), line, CENTRED, ROW_TEXT, INK}};
}

std::wstring recordingsSpokenItem(const std::string& language) {
    const RecordingsWords& w = words(language);
    // The number counts the targets of the current state, so it means an answer on the question
    // and an action on the list.
    const int focus = focusedTarget(gGameState);
    const std::wstring back = language == "ger" ? L"ZUR\u00dcCK" : L"BACK";
    if (gGameState == STATE_RECORDINGS_DELETE) {
        const std::vector<ShownText> question = recordingsQuestionTexts(0, language);
        // 0 is yes and 1 is no; any other focus is read as the way back.
        const std::wstring answer = focus == 0 ? w.yes : focus == 1 ? w.no : back;
        return (question.empty() ? L"" : question.front().text) + L" " + answer;
    }
    std::wstring line;
    if (const RecordingEntry* e = chosen()) {
        std::vector<ShownText> row;
        // Look 0, the top row and the unlit colour are only fillers, as just the words are used.
        // They are the words cut to their columns, so a long reason is spoken as shortened for
        // that look.
        rowTexts(row, *e, recordingsRow(0), false, 0, language);
        for (const ShownText& t : row) line += (line.empty() ? L"" : L", ") + t.text;
    } else {
        line = w.none;
    }
    // The order has to match the focus numbers 0, 1 and 2. Changing the order of the targets
    // without this array would make the wrong action be spoken.
    const wchar_t* const actions[] = {w.watch, chosen() && chosen()->kept ? w.unkeep : w.keep, w.erase};
    return line + L". " + (focus >= 0 && focus < 3 ? std::wstring(actions[focus]) : back);
}

bool clickRecordingsScreen() {
    // The loop stops at the last entry, so a click on an empty row below it does not count as a
    // hit on the list.
    for (int i = 0; i < RECORDINGS_ROWS_SHOWN && gTop + i < static_cast<int>(gEntries.size()); ++i) {
        if (!mouseOver(recordingsRow(i))) continue;
        // A click chooses the row; a click on the chosen one watches it.
        if (gTop + i == gChosen) {
            watchChosen();
        } else {
            choose(gTop + i);
        }
        // The click counts as used even when watchChosen refuses an entry that cannot be played.
        return true;
    }
    if (mouseOver(RECORDINGS_WATCH)) {
        watchChosen();
    } else if (mouseOver(RECORDINGS_KEEP)) {
        toggleKept();
    } else if (mouseOver(RECORDINGS_DELETE)) {
        askDelete();
    } else if (mouseOver(CONFIRM_BUTTON)) {
        gGameState = STATE_MAIN_MENU;
    } else {
        return false;
    }
    return true;
}

bool clickRecordingsQuestion() {
    if (mouseOver(RECORDINGS_YES)) {
        if (const RecordingEntry* e = chosen()) {
            std::error_code error;
            // The path is built from the chosen entry while it is still valid; the refresh below
            // replaces the list.
            const std::filesystem::path path = std::filesystem::path(folder()) / e->name;
            if (std::filesystem::remove(path, error)) {
                std::printf("[INFO] : Deleted the recording %s.\n", e->name.c_str());
            } else {
                std::printf("[WARN] : Could not delete the recording %s: %s\n", e->name.c_str(),
                            error.message().c_str());
            }
        }
        // Runs whether or not the removal worked, so the list shows what is really in the folder:
        // a file that could not be deleted stays chosen.
        refreshRecordingsScreen();
        gGameState = STATE_RECORDINGS;
    } else if (mouseOver(RECORDINGS_NO) || mouseOver(CONFIRM_BUTTON)) {
        gGameState = STATE_RECORDINGS;
    } else {
        return false;
    }
    return true;
}

// The first switch only hands the highlight to the focus for keys that move through the rows; the
// second does the work. False leaves a key such as Enter to the menus.
bool handleRecordingsKeyPress(const SDL_KeyboardEvent& key) {
    const int page = RECORDINGS_ROWS_SHOWN;
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_PAGEUP:
        case SDL_SCANCODE_PAGEDOWN:
        case SDL_SCANCODE_HOME:
        case SDL_SCANCODE_END:
            giveHighlightToFocus();  // the keys are in use: the action they would press is lit
            break;
        default:
            break;
    }
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_UP:
            choose(gChosen - 1);
            return true;
        case SDL_SCANCODE_DOWN:
            choose(gChosen + 1);
            return true;
        case SDL_SCANCODE_PAGEUP:
            // Relies on the clamp in choose(): from row 3 this asks for row -7 and gets row 0.
            choose(gChosen - page);
            return true;
        case SDL_SCANCODE_PAGEDOWN:
            choose(gChosen + page);
            return true;
        case SDL_SCANCODE_HOME:
            choose(0);
            return true;
        case SDL_SCANCODE_END:
            // An empty list asks for row -1, which choose() turns into 0.
            choose(static_cast<int>(gEntries.size()) - 1);
            return true;
        case SDL_SCANCODE_K:
            // A held key would otherwise rename the file back and forth. The repeats still return
            // true, so they do not reach the menus either.
            if (key.repeat == 0) toggleKept();
            return true;
        case SDL_SCANCODE_DELETE:
        case SDL_SCANCODE_BACKSPACE:
            if (key.repeat == 0) askDelete();
            return true;
        default:
            return false;
    }
}

void handleRecordingsWheel(const SDL_MouseWheelEvent& wheel) {
    // Moves one row for each event, whatever the size of wheel.y; a purely sideways turn has y 0
    // and does nothing.
    if (wheel.y > 0) choose(gChosen - 1);
    if (wheel.y < 0) choose(gChosen + 1);
}

void handleRecordingsPad(unsigned presses) {
    if (presses & (PadUp | PadDown)) giveHighlightToFocus();
    if (presses & PadUp) choose(gChosen - 1);
    if (presses & PadDown) choose(gChosen + 1);
    // Up and down are taken out of the bits, because the menus would otherwise act on the same
    // press that moved the row.
    handlePadPresses(presses & ~(PadUp | PadDown));
}
