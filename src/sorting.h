// sorting.h - sorting front end: algorithm names, random filling, printing and dispatch.
#pragma once

#include "list_types.h"
#include "sorting_criteria.h"

// The algorithms that sort_list knows; FIRST_ALGORITHM up to, not including, ALGORITHM_ENUM_END
// are all of them, for loops over every algorithm.
enum SortingAlgorithm {
    BUBBLE_SORT = 0,
    FIRST_ALGORITHM = 0,
    INSERTION_SORT = 1,
    ALGORITHM_ENUM_END = 2
};

// "Bubble Sort", "Insertion Sort", or "Unknown Algorithm" for any other value (static storage).
const char* get_algorithm_name(SortingAlgorithm algorithm);

// Replaces the contents with `item_count` pseudo-random values from 0 to 1048576; a count of 0 or
// less leaves the list empty, and values that the list cannot grow for are dropped, so it holds
// fewer. An invalid list changes nothing. The generator is seeded from the wall clock at the
// first call with a valid list.
void init_list_random(IntList list, int item_count);

// Prints `prefix` (if not null) and the values as "[3, 1, 2]" on one line; nothing for an invalid
// list.
void print_list(const char* prefix, IntList list);

// Sorts with the chosen algorithm; an unknown algorithm changes nothing.
void sort_list(IntList list, SortingAlgorithm algorithm, criterion_fn* criterion);
