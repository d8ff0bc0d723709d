// The highscore screen and its name entry.
#include "frontend/highscore_screen.h"

#include "fighters/colours.h"
#include "frontend/front_end.h"
#include "frontend/menu_resources.h"
#include "frontend/name_entry.h"
#include "settings/game_settings.h"
#include "settings/highscores.h"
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
    drawCell(font, Belt, y, buffer, beltTextColour(entry.diff, look));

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

}  // namespace

void drawHighscoreScreen(SDL_Renderer* renderer, int look, const std::string& language) {
    drawFullScreen(renderer, gMenuResources.highscoreScreen[look]);
    drawConfirmButton(renderer, look);
    const BitmapFont* font = gMenuResources.font[look];
    drawHeader(font, language);
    drawNameSelection(renderer, font);
    for (int row = 0; row < HIGHSCORE_COUNT; ++row) {
        if (const HighscoreEntry* entry = highscoreAt(row)) drawRow(font, look, language, row, *entry);
    }
}

bool clickHighscoreScreen() {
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
