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

namespace {

constexpr int kHeaderY = 155;
constexpr int kFirstRowY = 180;
constexpr int kCellWidth = 100;

enum Column { Rank, Name, Belt, Score, ColumnCount };
constexpr int kColumnX[ColumnCount] = {170, 200, 350, 450};
constexpr int kColumnFlags[ColumnCount] = {TEXT_LEFT | TEXT_VCENTER, TEXT_LEFT | TEXT_VCENTER,
                                           TEXT_LEFT | TEXT_VCENTER, TEXT_RIGHT | TEXT_VCENTER};

constexpr TextColour kBlack = {0, 0, 0, 255};
constexpr TextColour kShadow = {0, 0, 0, 130};
constexpr SDL_Color kSelection = {255, 214, 102, 255};

// One cell: a shadow one pixel right and down, then the text in its colour.
void drawCell(const BitmapFont* font, Column column, int y, const wchar_t* text, const TextColour& colour) {
    const SDL_Rect cell = {kColumnX[column], y, kCellWidth, HIGHSCORE_ROW_HEIGHT};
    drawTextWithShadow(font, text, cell, kColumnFlags[column], -1, colour, kShadow);
}

// A belt's colour in the look; a belt outside the table draws fully transparent.
TextColour beltTextColour(int look, int belt) {
    if (belt < 0 || belt >= BELT_COUNT) return TextColour{0, 0, 0, 0};
    const SDL_Color c = beltColours[look][belt];
    return TextColour{c.r, c.g, c.b, c.a};
}

void drawHeader(const BitmapFont* font, const std::string& language) {
    const Words& words = wordsFor(language);
    drawCell(font, Rank, kHeaderY, words.rankHeader, kBlack);
    drawCell(font, Name, kHeaderY, words.nameHeader, kBlack);
    drawCell(font, Belt, kHeaderY, words.beltHeader, kBlack);
    drawCell(font, Score, kHeaderY, words.scoreHeader, kBlack);
}

void drawRow(const BitmapFont* font, int look, const std::string& language, int row,
             const HighscoreEntry& entry) {
    const int y = kFirstRowY + HIGHSCORE_ROW_HEIGHT * row;
    wchar_t buffer[FORMAT_WIDE_CAPACITY] = {};
    formatWide(buffer, L"%i.", row + 1);
    drawCell(font, Rank, y, buffer, kBlack);

    buffer[0] = L'\0';
    if (gNameEntryActive && row == gNameEntryRow) {
        const char* cursor = gCursorBlink < 0.5 ? "|" : " ";
        formatWide(buffer, L"%S%S", gPlayerName.c_str(), cursor);
    } else {
        // An edited file may hold any length; the row shows what a typed name can have.
        formatWide(buffer, L"%S", entry.name.substr(0, PLAYER_NAME_MAX).c_str());
    }
    drawCell(font, Name, y, buffer, kBlack);

    buffer[0] = L'\0';
    formatWide(buffer, L"%S", beltName(entry.diff, language).c_str());
    drawCell(font, Belt, y, buffer, beltTextColour(look, entry.diff));

    buffer[0] = L'\0';
    formatWide(buffer, L"%10i", entry.score);
    drawCell(font, Score, y, buffer, kBlack);
}

// The default name standing as a selection: a light band behind it in the name cell.
void drawNameSelection(SDL_Renderer* renderer, const BitmapFont* font) {
    if (!nameEntrySelected() || gNameEntryRow < 0 || gNameEntryRow >= HIGHSCORE_COUNT) return;
    wchar_t name[FORMAT_WIDE_CAPACITY] = {};
    formatWide(name, L"%S", gPlayerName.c_str());
    const SDL_Rect cell = {kColumnX[Name], kFirstRowY + HIGHSCORE_ROW_HEIGHT * gNameEntryRow, kCellWidth,
                           HIGHSCORE_ROW_HEIGHT};
    const TextBox box = measureText(font, name, cell, kColumnFlags[Name], -1, nullptr, true);
    if (box.w <= 0) return;
    const SDL_Rect band = {static_cast<int>(box.x) - 1, static_cast<int>(box.y), static_cast<int>(box.w) + 2,
                           static_cast<int>(box.h)};
    SDL_SetRenderDrawColor(renderer, kSelection.r, kSelection.g, kSelection.b, 255);
    SDL_RenderFillRect(renderer, &band);
}

// A row of the WORLD page: the service's rank, its name, belt and score.
void drawWorldRow(const BitmapFont* font, int look, const std::string& language, int row, const WorldRow& entry) {
    const int y = kFirstRowY + HIGHSCORE_ROW_HEIGHT * row;
    wchar_t buffer[FORMAT_WIDE_CAPACITY] = {};
    formatWide(buffer, L"%i.", entry.rank);
    drawCell(font, Rank, y, buffer, kBlack);
    buffer[0] = L'\0';
    formatWide(buffer, L"%S", entry.name.substr(0, PLAYER_NAME_MAX).c_str());
    drawCell(font, Name, y, buffer, kBlack);
    buffer[0] = L'\0';
    formatWide(buffer, L"%S", beltName(entry.belt, language).c_str());
    drawCell(font, Belt, y, buffer, beltTextColour(look, entry.belt));
    buffer[0] = L'\0';
    formatWide(buffer, L"%10lld", entry.score);
    drawCell(font, Score, y, buffer, kBlack);
}

// The sidebar under the painted heading: the player's best as rank, name, belt and score.
constexpr SDL_Rect kWorldBestBox = {22, 134, 122, 100};

void drawWorldBest(int look, const std::string& language, const WorldTable& table) {
    const BitmapFont* small =
        gFightResources.font12[look] ? gFightResources.font12[look] : gMenuResources.font[look];
    if (!small || table.status != WorldStatus::Ready) return;
    wchar_t text[FORMAT_WIDE_CAPACITY] = {};
    if (table.hasBest) {
        formatWide(text, L"%i. %S\n%S\n%lld", table.best.rank, table.best.name.substr(0, PLAYER_NAME_MAX).c_str(),
                   beltName(table.best.belt, language).c_str(), table.best.score);
    } else {
        formatWide(text, L"%ls", controlWordsFor(language).worldNoBest);
    }
    drawTextWithShadow(small, text, kWorldBestBox, TEXT_HCENTER | TEXT_TOP | TEXT_WRAP_WORDS, -1, kBlack,
                       kShadow);
}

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

}  // namespace

bool worldButtonShown() { return worldHighscoresSetting() && !gNameEntryActive; }

void drawWorldHighscoreScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    drawFullScreen(renderer, gMenuResources.worldHighscoreScreen[look]);
    drawConfirmButton(renderer, look);
    const BitmapFont* font = gMenuResources.font[look];
    drawHeader(font, language);
    const WorldTable table = worldTable();
    if (const wchar_t* status = worldStatusText(table, language)) {
        const SDL_Rect box = {kColumnX[Rank], kFirstRowY, 381, HIGHSCORE_ROW_HEIGHT * 4};
        drawTextWithShadow(font, status, box, TEXT_HCENTER | TEXT_VCENTER | TEXT_WRAP_WORDS, -1, kBlack, kShadow);
    } else {
        for (int row = 0; row < WORLD_TABLE_ROWS && row < static_cast<int>(table.top.size()); ++row)
            drawWorldRow(font, look, language, row, table.top[row]);
    }
    drawWorldBest(look, language, table);
}

bool clickWorldHighscoreScreen() {
    if (!mouseOver(CONFIRM_BUTTON)) return false;
    gGameState = STATE_HIGHSCORE;
    return true;
}

void drawHighscoreScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    drawFullScreen(renderer, gMenuResources.highscoreScreen[look]);
    drawConfirmButton(renderer, look);
    const BitmapFont* font = gMenuResources.font[look];
    drawHeader(font, language);
    drawNameSelection(renderer, font);
    for (int row = 0; row < HIGHSCORE_COUNT; ++row) {
        if (const HighscoreEntry* entry = highscoreAt(row)) drawRow(font, look, language, row, *entry);
    }
    if (gNameEntryActive) drawNameEntryHint(look, language);
    if (worldButtonShown()) {
        if (SDL_Texture* button = gMenuResources.worldButton[look])
            SDL_RenderCopy(renderer, button, nullptr, &HIGHSCORE_WORLD_BUTTON);
        if (isHighlighted(HIGHSCORE_WORLD_BUTTON)) drawHighlightFrame(renderer, HIGHSCORE_WORLD_BUTTON);
    }
}

void drawNameEntryHint(int look, const std::string& language) {
    const BitmapFont* small =
        gFightResources.font12[look] ? gFightResources.font12[look] : gMenuResources.font[look];
    if (!small) return;
    const ControlWords& words = controlWordsFor(language);
    const wchar_t* hint = keyboardUsedLast() ? words.nameHintKeys : words.nameHintPad;
    drawTextWithShadow(small, hint, NAME_ENTRY_HINT_BOX, TEXT_HCENTER | TEXT_TOP | TEXT_WRAP_WORDS, -1,
                       kBlack, kShadow);
}

bool clickHighscoreScreen() {
    if (worldButtonShown() && mouseOver(HIGHSCORE_WORLD_BUTTON)) {
        gGameState = STATE_WORLD_HIGHSCORE;
        requestWorldTable();
        return true;
    }
    if (!mouseOver(CONFIRM_BUTTON)) return false;
    gGameState = STATE_MAIN_MENU;
    if (gNameEntryActive) commitPlayerName();
    return true;
}

void commitPlayerName() {
    if (gPlayerName.empty()) gPlayerName = defaultPlayerName(languageSetting());
    if (HighscoreEntry* entry = highscoreAt(gNameEntryRow)) entry->name = gPlayerName;
    gNameEntryActive = false;
}
