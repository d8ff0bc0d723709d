// The score of a scoring hit by attacking move, by whether it followed a turn, full or half point.
#pragma once

#include "fighters/karateka.h"

// Columns of a score-table row.
enum ScoreColumn { ScoreFull = 0, ScoreHalf = 1, ScoreFullAfterTurn = 2, ScoreHalfAfterTurn = 3 };
constexpr int SCORE_COLUMNS = 4;

// The fight's table: moves without an entry score 0.
void fillScoreTable(int (&table)[MOVE_COUNT][SCORE_COLUMNS]);
// The column of a hit: after a turn (the attacker's prevMove was MoveTurn), full or half point.
[[nodiscard]] int scoreColumn(bool afterTurn, bool fullPoint);
