// leaderboard.h - a high-score table on listlab's list: sorted best first, ranks by search.
#pragma once

#include <listlab/list_types.h>

// A new board holding `count` scores, best first; null when the tracker refuses the list.
IntList leaderboard_make(const int* scores, int count);

// Enters a score at its place, after the equal ones already there.
void leaderboard_enter(IntList board, int score);

// 1-based rank of a score on the board: the rank of its first holder when the board has it, the
// rank that it would take when entered otherwise; 1 on an empty or invalid board.
int leaderboard_rank(IntList board, int score);
