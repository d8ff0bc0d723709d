// The fight's score table.
#include "fight/score_table.h"

namespace {

// One row: move, full, half, full after a turn, half after a turn.
struct ScoreRow {
    int move;
    int values[SCORE_COLUMNS];
};

constexpr ScoreRow SCORES[] = {
    {MoveDoubleKick, {200, 100, 0, 0}},   {MoveJumpKick, {1000, 500, 0, 0}},
    {MovePunchMid, {200, 100, 400, 200}}, {MovePunchLow, {400, 200, 0, 0}},
    {MoveKickLow2, {400, 200, 800, 400}}, {MoveKickLow, {400, 200, 0, 0}},
    {MoveKickMid, {200, 100, 0, 0}},      {MoveKickHigh, {800, 400, 1000, 500}},
    {MoveKickMidHigh, {400, 200, 0, 0}},  {MoveHeadbutt, {1000, 500, 0, 0}},
};

}  // namespace

void fillScoreTable(int (&table)[MOVE_COUNT][SCORE_COLUMNS]) {
    for (auto& row : table)
        for (int& value : row) value = 0;
    for (const ScoreRow& row : SCORES)
        for (int c = 0; c < SCORE_COLUMNS; ++c) table[row.move][c] = row.values[c];
}

int scoreColumn(bool afterTurn, bool fullPoint) { return (afterTurn ? 2 : 0) + (fullPoint ? 0 : 1); }
