// leaderboard.cpp - the board is a list kept in descending order; searches give ranks and places.
#include "leaderboard.h"

#include <listlab/binary_search.h>
#include <listlab/linear_search.h>
#include <listlab/list.h>
#include <listlab/merge_sort.h>
#include <listlab/sorting_criteria.h>

namespace {

// The slot where a score not on the board would go; the binary search's result for an absent
// value is the negated slot (0 is both "found at 0" and "slot 0": rank 1 either way).
int slot_for(IntList board, int score) {
    const int found = binary_search_list(board, is_in_desc_order, score);
    return found < 0 ? -found : found;
}

} // namespace

IntList leaderboard_make(const int* scores, int count) {
    IntList board = list_obtain();
    for (int i = 0; i < count; ++i) {
        list_insert(board, scores[i]);
    }
    merge_sort_list(board, is_in_desc_order);
    return board;
}

void leaderboard_enter(IntList board, int score) {
    if (list_is_empty(board)) {
        list_insert(board, score);
        return;
    }
    // After every equal score: walk past the ones that rank before or with it.
    auto slot = static_cast<unsigned int>(slot_for(board, score));
    const auto size = static_cast<unsigned int>(list_get_size(board));
    while (slot < size && list_get_at(board, slot) >= score) {
        ++slot;
    }
    list_insert_at(board, slot, score);
}

int leaderboard_rank(IntList board, int score) {
    if (list_is_empty(board)) {
        return 1;
    }
    const int first_holder = linear_search_list(board, score);
    if (first_holder >= 0) {
        return first_holder + 1;
    }
    return slot_for(board, score) + 1;
}
