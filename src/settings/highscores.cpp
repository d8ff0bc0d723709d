// The highscore table: rank rule, insertion and its keys in the settings.
#include "settings/highscores.h"

#include "settings/game_settings.h"

// The table lives in memory and is copied row by row from and to the settings. It has to be loaded
// first, because an empty table gives no score a rank and insertHighscore then does nothing.
HighscoreTable gHighscores;

void loadHighscores() {
    gHighscores.clear();
    for (int i = 0; i < HIGHSCORE_COUNT; ++i) gHighscores.push_back(highscoreSetting(i));
}

void saveHighscores() {
    const int rows = static_cast<int>(gHighscores.size());
    for (int i = 0; i < rows && i < HIGHSCORE_COUNT; ++i) setHighscoreSetting(i, gHighscores[i]);
}

int highscoreRankFor(int score) {
    const int rows = static_cast<int>(gHighscores.size());
    if (rows == 0) return HIGHSCORE_NO_RANK;
    // The top row has no row above it to compare with, so it is tested apart from the loop.
    if (score > gHighscores[0].score) return 0;
    // The rows are walked as stored, so an edited, unsorted table still gives one answer.
    for (int i = 1; i < rows && i < HIGHSCORE_COUNT; ++i) {
        // For rows 900, 500, 500, 100 a score of 500 gets index 3, behind both equals.
        if (gHighscores[i - 1].score >= score && gHighscores[i].score < score) return i;
    }
    return HIGHSCORE_NO_RANK;
}

bool qualifiesForHighscore(int score) { return highscoreRankFor(score) != HIGHSCORE_NO_RANK; }

void insertHighscore(const std::string& name, int diff, int score) {
    const int rank = highscoreRankFor(score);
    if (rank == HIGHSCORE_NO_RANK) return;
    gHighscores.insert(gHighscores.begin() + rank, HighscoreEntry{name, diff, score});
    while (static_cast<int>(gHighscores.size()) > HIGHSCORE_COUNT) gHighscores.pop_back();
    saveHighscores();
}

HighscoreEntry* highscoreAt(int index) {
    if (index < 0 || index >= static_cast<int>(gHighscores.size())) return nullptr;
    // Inserting or reloading rows can invalidate this pointer, so fetch it anew afterwards.
    // Changes made through it reach the settings with saveHighscores.
    return &gHighscores[index];
}
