// The highscore screen and its name entry.
#include "frontend/highscore_screen.h"

#include "fight/fight_resources.h"
#include "fighters/colours.h"
#include "frontend/front_end.h"
#include "frontend/menu_resources.h"
#include "frontend/menu_focus.h"
#include "frontend/name_entry.h"
#include "frontend/target_highlight.h"
#include "frontend/world_table.h"
#include "input/game_controllers.h"
#include "settings/game_settings.h"
#include "settings/highscores.h"
#include "text/control_words.h"
#include "text/text_layout.h"
#include "text/words.h"

#include <cmath>

namespace {

// The header fills one 25-pixel row directly above the first table row: 155 + 25 = 180.
constexpr int HEADER_Y = 155;
constexpr int FIRST_ROW_Y = 180;
// Width of the score cell alone; the other columns get theirs from the distance to their right
// neighbour.
constexpr int CELL_WIDTH = 100;

// Indexes COLUMN_X and COLUMN_FLAGS, so the three must change together. The order must stay left
// to right, with Score last, because cellBox takes a column's end from the entry after it.
enum Column { Rank, Name, Belt, Score, ColumnCount };
constexpr int COLUMN_X[ColumnCount] = {170, 200, 350, 450};
constexpr int COLUMN_FLAGS[ColumnCount] = {TEXT_LEFT | TEXT_VCENTER, TEXT_LEFT | TEXT_VCENTER,
                                           TEXT_LEFT | TEXT_VCENTER, TEXT_RIGHT | TEXT_VCENTER};

constexpr TextColour BLACK_COLOUR = {0, 0, 0, 255};
constexpr TextColour SHADOW_COLOUR = {0, 0, 0, 130};
constexpr SDL_Color SELECTION = {255, 214, 102, 255};

// Where a column's texts may run: from its x to just before the next column (the belt's, to
// just before the score's first figure); the scores right-aligned in x 450 to 549, beside the
// frame's bay.
SDL_Rect cellBox(Column column, int y) {
    if (column == Score) return {COLUMN_X[Score], y, CELL_WIDTH, HIGHSCORE_ROW_HEIGHT};
    // Score has returned above, so column + 1 stays inside COLUMN_X. The 2 pixels taken off keep
    // neighbours apart: Rank gets 28 pixels, Name 148 and Belt 98.
    return {COLUMN_X[column], y, COLUMN_X[column + 1] - 2 - COLUMN_X[column], HIGHSCORE_ROW_HEIGHT};
}

ShownText cell(const BitmapFont* font, Column column, int y, std::wstring text, const TextColour& colour) {
    return {font, std::move(text), cellBox(column, y), COLUMN_FLAGS[column], -1, colour};
}

// Names and belts are narrow strings while ShownText holds wide ones; formatWide's %S does the
// conversion.
std::wstring wide(const std::string& value) {
    wchar_t buffer[FORMAT_WIDE_CAPACITY] = {};
    formatWide(buffer, L"%S", value.c_str());
    return buffer;
}

// Drops leading blanks only, as the padding of a "%10i" score puts them there: "      1250"
// becomes "1250". Text of nothing but blanks gives an empty string.
std::wstring trimmed(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L' ');
    return first == std::wstring::npos ? std::wstring() : text.substr(first);
}

int textWidth(const BitmapFont* font, const std::wstring& text) {
    if (!font) return 0;
    // Far larger than any table text needs, so the box does not limit the measured width.
    const SDL_Rect wide = {0, 0, 1 << 20, 1 << 10};
    return static_cast<int>(
        std::ceil(measureText(font, text, wide, TEXT_LEFT | TEXT_SINGLE_LINE, -1, nullptr, true).w));
}

// A name wider than its column takes the fight's smaller faces, down to the 12-pixel one.
const BitmapFont* nameFont(const BitmapFont* font, int look, const std::wstring& name) {
    // The candidates run from the largest face to the smallest. Only the width of the cell matters
    // here, hence the row position 0.
    return fittingFont({font, gFightResources.font16[look], gFightResources.font12[look]}, name,
                       cellBox(Name, 0).w);
}

// Row `row` of the table showing `rank` (the WORLD page's ranks are the service's; its rows are
// never typed into).
void addRow(std::vector<ShownText>& texts, const BitmapFont* font, int look, const std::string& language,
            int row, const HighscoreEntry& entry, int rank, bool typing) {
    // Row 3, for example, lies at 180 + 25 * 3 = 255. drawNameSelection finds the name cell by
    // this same sum, so both must change together.
    const int y = FIRST_ROW_Y + HIGHSCORE_ROW_HEIGHT * row;
    wchar_t buffer[FORMAT_WIDE_CAPACITY] = {};
    formatWide(buffer, L"%i.", rank);
    texts.push_back(cell(font, Rank, y, buffer, BLACK_COLOUR));

    // The typed row shows gPlayerName; entry.name keeps its old value until commitPlayerName
    // writes it.
    if (typing) {
        // The face is chosen with the cursor shown, so it stays while the cursor blinks.
        const std::wstring name = wide(gPlayerName);
        const BitmapFont* face = nameFont(font, look, name + L"|");
        // gCursorBlink falls from 1.0 to 0, so the bar shows in the second half of each period: at
        // 0.7 a blank stands there, at 0.3 the bar.
        texts.push_back(cell(face, Name, y, name + (gCursorBlink < 0.5 ? L"|" : L" "), BLACK_COLOUR));
    } else {
        // An edited file may hold any length; the row shows what a typed name can have.
        const std::wstring name = wide(entry.name.substr(0, PLAYER_NAME_MAX));
        texts.push_back(cell(nameFont(font, look, name), Name, y, name, BLACK_COLOUR));
    }
    // An edited file may hold a score wider than its cell, and the belt runs up to the score's
    // first figure: either takes a smaller face when it must.
    formatWide(buffer, L"%10i", entry.score);
    const std::wstring score = buffer;
    // Fitted without the padding, since the blanks of "%10i" would otherwise count as width and
    // shrink a short score for nothing.
    const BitmapFont* scoreFace = fittingFont(
        {font, gFightResources.font16[look], gFightResources.font12[look]}, trimmed(score), CELL_WIDTH);
    ShownText scoreText = cell(scoreFace, Score, y, score, BLACK_COLOUR);
    // The score ends at x 550, so its first figure starts at 550 minus its width. A score 60
    // pixels wide starts at 490, which leaves the belt 490 - 4 - 350 = 136 pixels instead of the
    // usual 98.
    const int scoreLeft = COLUMN_X[Score] + CELL_WIDTH - textWidth(scoreFace, trimmed(score));
    ShownText belt =
        cell(font, Belt, y, wide(beltName(entry.diff, language)), beltTextColour(entry.diff, look));
    // Replaces the width cellBox gave. The belt's face is chosen only after this, as it depends on
    // the room the score leaves.
    belt.rect.w = scoreLeft - 4 - belt.rect.x;
    belt.font = fittingFont({font, gFightResources.font12[look]}, belt.text, belt.rect.w);
    // The score had to be measured first, but the list keeps the column order: rank, name, belt,
    // score.
    texts.push_back(belt);
    texts.push_back(scoreText);
}

// The default name standing as a selection: a light band behind it in its name cell.
void drawNameSelection(SDL_Renderer* renderer, const std::vector<ShownText>& texts) {
    if (!nameEntrySelected() || gNameEntryRow < 0 || gNameEntryRow >= HIGHSCORE_COUNT) return;
    const int y = FIRST_ROW_Y + HIGHSCORE_ROW_HEIGHT * gNameEntryRow;
    for (const ShownText& t : texts) {
        // The name cell is recognised by its position, not by its index in the list. The header
        // cannot match, as it lies at y 155, above every row.
        if (t.rect.x != COLUMN_X[Name] || t.rect.y != y) continue;
        const std::wstring name = wide(gPlayerName);
        // Measured in the face the cell really uses, but without the cursor, so the band covers
        // the name alone and does not change as the cursor blinks.
        const TextBox box = measureText(t.font, name, t.rect, t.flags, t.size, nullptr, true);
        if (box.w <= 0) return;
        // One pixel wider on each side: a name measured at x 200 and 50 wide gets a band from x
        // 199, 52 wide.
        const SDL_Rect band = {static_cast<int>(box.x) - 1, static_cast<int>(box.y),
                               static_cast<int>(box.w) + 2, static_cast<int>(box.h)};
        SDL_SetRenderDrawColor(renderer, SELECTION.r, SELECTION.g, SELECTION.b, 255);
        SDL_RenderFillRect(renderer, &band);
        return;
    }
}

// The sidebar under the painted heading: the player's best as rank, name, belt and score.
constexpr SDL_Rect WORLD_BEST_BOX = {22, 134, 122, 100};

void drawWorldBest(int look, const std::string& language, const WorldTable& table) {
    const BitmapFont* small =
        gFightResources.font12[look] ? gFightResources.font12[look] : gMenuResources.font[look];
    // The best is shown only with a loaded table; in the other states the status text in the
    // table's place says why.
    if (!small || table.status != WorldStatus::Ready) return;
    wchar_t text[FORMAT_WIDE_CAPACITY] = {};
    if (table.hasBest) {
        // The temporary strings behind both c_str() calls live until this statement ends, so the
        // pointers hold for the call. Kept in pointer variables beforehand, they would dangle.
        formatWide(text, L"%i. %S\n%S\n%i", table.best.rank, table.best.name.substr(0, PLAYER_NAME_MAX).c_str(),
                   beltName(table.best.belt, language).c_str(), table.best.score);
    } else {
        // This text is wide already, so it takes %ls where the narrow names take %S.
        formatWide(text, L"%ls", controlWordsFor(language).worldNoBest);
    }
    drawTextWithShadow(small, text, WORLD_BEST_BOX, TEXT_HCENTER | TEXT_TOP | TEXT_WRAP_WORDS, -1, BLACK_COLOUR,
                       SHADOW_COLOUR);
}

// Null means there are rows to draw. A table that loaded but is empty still gets a text, so the
// page does not stay blank.
const wchar_t* worldStatusText(const WorldTable& table, const std::string& language) {
    const ControlWords& words = controlWordsFor(language);
    switch (table.status) {
        case WorldStatus::Off:
            return words.worldOff;
        case WorldStatus::NoService:
            return words.worldNoService;
        case WorldStatus::Loading:
            return words.worldLoading;
        case WorldStatus::Unreachable:
            return words.worldUnreachable;
        case WorldStatus::Ready:
            return table.top.empty() ? words.worldEmpty : nullptr;
    }
    return nullptr;
}

// The header, as both pages show it.
std::vector<ShownText> headerTexts(const BitmapFont* font, const std::string& language) {
    const Words& words = wordsFor(language);
    return {
        cell(font, Rank, HEADER_Y, words.rankHeader, BLACK_COLOUR),
        cell(font, Name, HEADER_Y, words.nameHeader, BLACK_COLOUR),
        cell(font, Belt, HEADER_Y, words.beltHeader, BLACK_COLOUR),
        cell(font, Score, HEADER_Y, words.scoreHeader, BLACK_COLOUR),
    };
}

}  // namespace

// The rank is the row's place plus one, and a row without an entry is skipped and leaves its place
// free. At most one row is drawn as being typed, and only while the entry runs.
std::vector<ShownText> highscoreTexts(int look, const std::string& language) {
    const BitmapFont* font = gMenuResources.font[look];
    std::vector<ShownText> texts = headerTexts(font, language);
    for (int row = 0; row < HIGHSCORE_COUNT; ++row) {
        if (const HighscoreEntry* entry = highscoreAt(row))
            addRow(texts, font, look, language, row, *entry, row + 1, gNameEntryActive && row == gNameEntryRow);
    }
    return texts;
}

// Drawing, clicking and the focus table all ask this one function, so the button cannot be visible
// yet dead, or clickable yet unseen. It gives way during a name entry because the hint uses the
// same part of the sidebar.
bool worldButtonShown() { return worldHighscoresSetting() && !gNameEntryActive; }

void drawWorldHighscoreScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    drawFullScreen(renderer, gMenuResources.worldHighscoreScreen[look]);
    drawConfirmButton(renderer, look);
    const BitmapFont* font = gMenuResources.font[look];
    std::vector<ShownText> texts = headerTexts(font, language);
    // One copy serves the whole draw, so status, rows and the player's best belong together.
    const WorldTable table = worldTable();
    if (const wchar_t* status = worldStatusText(table, language)) {
        // Spans all columns, from x 170 to just past the scores, and the height of the first four
        // rows.
        const SDL_Rect box = {COLUMN_X[Rank], FIRST_ROW_Y, 381, HIGHSCORE_ROW_HEIGHT * 4};
        texts.push_back({font, status, box, TEXT_HCENTER | TEXT_VCENTER | TEXT_WRAP_WORDS, -1, BLACK_COLOUR});
    } else {
        // Bounded by the page's row count and by what arrived, so a short table draws fewer rows
        // and a long one is cut.
        for (int row = 0; row < WORLD_TABLE_ROWS && row < static_cast<int>(table.top.size()); ++row) {
            const WorldRow& r = table.top[row];
            // Wrapped as a HighscoreEntry so both pages share addRow: the belt takes the place of
            // diff, from which addRow gets the belt's name and colour.
            addRow(texts, font, look, language, row, HighscoreEntry{r.name, r.belt, r.score}, r.rank, false);
        }
    }
    for (const ShownText& t : texts)
        drawTextWithShadow(t.font, t.text, t.rect, t.flags, t.size, t.colour, SHADOW_COLOUR);
    drawWorldBest(look, language, table);
}

// Goes back one page, not to the main menu, and has no name to commit, since worldButtonShown
// closes the way here during an entry.
bool clickWorldHighscoreScreen() {
    if (!mouseOver(CONFIRM_BUTTON)) return false;
    gGameState = STATE_HIGHSCORE;
    return true;
}

void drawHighscoreScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    drawFullScreen(renderer, gMenuResources.highscoreScreen[look]);
    drawConfirmButton(renderer, look);
    const std::vector<ShownText> texts = highscoreTexts(look, language);
    // The band must come after the screen picture and before the texts, or it would be hidden or
    // would cover the name. It gets the same list that is drawn below, so it measures the same
    // face.
    drawNameSelection(renderer, texts);
    for (const ShownText& t : texts)
        drawTextWithShadow(t.font, t.text, t.rect, t.flags, t.size, t.colour, SHADOW_COLOUR);
    if (gNameEntryActive) drawNameEntryHint(look, language);
    if (worldButtonShown()) {
        if (SDL_Texture* button = gMenuResources.worldButton[look])
            SDL_RenderCopy(renderer, button, nullptr, &HIGHSCORE_WORLD_BUTTON);
        if (isHighlighted(HIGHSCORE_WORLD_BUTTON)) drawHighlightFrame(renderer, HIGHSCORE_WORLD_BUTTON);
    }
}

void drawNameEntryHint(int look, const std::string& language) {
    // Falls back to the menu font when the 12-pixel face is not there; with neither, no hint is
    // drawn.
    const BitmapFont* small =
        gFightResources.font12[look] ? gFightResources.font12[look] : gMenuResources.font[look];
    if (!small) return;
    const ControlWords& words = controlWordsFor(language);
    const wchar_t* hint = keyboardUsedLast() ? words.nameHintKeys : words.nameHintPad;
    drawTextWithShadow(small, hint, NAME_ENTRY_HINT_BOX, TEXT_HCENTER | TEXT_TOP | TEXT_WRAP_WORDS, -1,
                       BLACK_COLOUR, SHADOW_COLOUR);
}

bool clickHighscoreScreen() {
    // Not reachable while a name is typed, so an entry cannot be left through the WORLD page
    // without being committed.
    if (worldButtonShown() && mouseOver(HIGHSCORE_WORLD_BUTTON)) {
        gGameState = STATE_WORLD_HIGHSCORE;
        // Asked for on each opening of the page; until rows are there, the page shows the status
        // text.
        requestWorldTable();
        return true;
    }
    if (!mouseOver(CONFIRM_BUTTON)) return false;
    gGameState = STATE_MAIN_MENU;
    // Without this check, every later confirm would write the last typed name into gNameEntryRow
    // again.
    if (gNameEntryActive) commitPlayerName();
    return true;
}

void commitPlayerName() {
    if (gPlayerName.empty()) gPlayerName = defaultPlayerName(languageSetting());
    // Writes straight into the table's entry. If the row does not exist the name is dropped, but
    // the entry still ends below, so the screen cannot stay stuck in typing.
    if (HighscoreEntry* entry = highscoreAt(gNameEntryRow)) entry->name = gPlayerName;
    gNameEntryActive = false;
}
