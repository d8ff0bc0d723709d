// The RECORDINGS browser of the main menu: the recordings folder's files, newest first, one a row
// (scrolled when there are more than fit), with WATCH, KEEP or UNKEEP and DELETE (after a
// question) for the chosen one, the space they take and the keys. Watching leaves a request that
// the program's loop takes up (the player lives above the front end) and comes back here.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "frontend/recordings_list.h"
#include "text/text_layout.h"

// What the browser asked to watch.
struct WatchRequest {
    bool pending = false;
    std::string path;
};
extern WatchRequest gWatchRequest;

// The rows of the list, one below the other from the first.
constexpr SDL_Rect RECORDINGS_FIRST_ROW = {24, 102, 592, 20};
constexpr int RECORDINGS_ROWS_SHOWN = 10;
// The action buttons under the list.
constexpr SDL_Rect RECORDINGS_WATCH = {24, 312, 150, 22};
constexpr SDL_Rect RECORDINGS_KEEP = {184, 312, 150, 22};
constexpr SDL_Rect RECORDINGS_DELETE = {344, 312, 150, 22};
// The question before a file is deleted and its answers.
constexpr SDL_Rect RECORDINGS_QUESTION = {100, 150, 440, 110};
constexpr SDL_Rect RECORDINGS_YES = {150, 220, 140, 26};
constexpr SDL_Rect RECORDINGS_NO = {350, 220, 140, 26};

// The rectangle of the shown row `i` (0 the top one).
[[nodiscard]] SDL_Rect recordingsRow(int i);
// Opens the browser on the folder read afresh, the newest chosen.
void openRecordingsScreen();
// Reads the folder again, keeping the chosen file where it still is (after watching).
void refreshRecordingsScreen();
// The folder the browser reads ("" the save folder's recordings); tests set their own.
void setRecordingsFolderForTests(const std::string& folder);
// Shows these entries as if read from the folder, the row chosen (tests).
void showRecordingsForTests(const std::vector<RecordingEntry>& entries, int chosenRow);
void drawRecordingsScreen(SDL_Renderer* renderer, int look, const std::string& language);
// Clicks on the browser and on its question; true when a target was hit.
[[nodiscard]] bool clickRecordingsScreen();
[[nodiscard]] bool clickRecordingsQuestion();
// The browser's own keys before the menus' (the rows, K, Delete); true when the key was its own.
[[nodiscard]] bool handleRecordingsKeyPress(const SDL_KeyboardEvent& key);
// The mouse wheel scrolls the rows.
void handleRecordingsWheel(const SDL_MouseWheelEvent& wheel);
// The pads' up and down choose the row; the rest goes to the menus. presses: PadButton bits.
void handleRecordingsPad(unsigned presses);
// What the browser shows, as drawn (for the text-fit test and reading aloud).
[[nodiscard]] const std::vector<RecordingEntry>& recordingsShown();
[[nodiscard]] int recordingsChosen();
[[nodiscard]] std::vector<ShownText> recordingsTexts(int look, const std::string& language);
[[nodiscard]] std::vector<ShownText> recordingsQuestionTexts(int look, const std::string& language);
// What reading aloud says for the focus: the chosen row's texts and the focused action (on the
// question, the question and the focused answer).
[[nodiscard]] std::wstring recordingsSpokenItem(const std::string& language);
