// The eight-row highscore table, kept in the settings (section "Highscore").
#pragma once

#include <string>
#include <vector>

// Rows of the table, from loading to the end of the run.
constexpr int HIGHSCORE_COUNT = 8;
// The rank of a score that does not enter the table.
constexpr int HIGHSCORE_NO_RANK = -1;

// One result: the player's name, the belt index reached (0 white .. 7 black) and the points.
struct HighscoreEntry {
    std::string name;
    int diff = 0;
    int score = 0;
};

// The rows, best first (as stored: the table is never sorted).
using HighscoreTable = std::vector<HighscoreEntry>;

// The one table of the process.
extern HighscoreTable gHighscores;

// Replaces the table with the eight rows read from gSettings (fallbacks 0, "---", 0).
void loadHighscores();
// Writes every row into gSettings as HS_Score i, HS_Name i, HS_Diff i.
void saveHighscores();
// The row a score would take (below equal scores), or HIGHSCORE_NO_RANK.
[[nodiscard]] int highscoreRankFor(int score);
// True when the score enters the table.
[[nodiscard]] bool qualifiesForHighscore(int score);
// Inserts the result at its rank, drops the last row and saves; a score without rank changes nothing.
void insertHighscore(const std::string& name, int diff, int score);
// The row at index, changeable in place, or null for an index outside the table.
[[nodiscard]] HighscoreEntry* highscoreAt(int index);
