// insertion_sort.h - insertion sort, by adjacent swaps for lists and by shifting for arrays.
#pragma once

#include "list_types.h"
#include "sorting_criteria.h"

// Orders the list so that criterion(earlier, later) holds for every pair of neighbours; an
// invalid list, a null criterion or fewer than two values leave everything unchanged.
void insertion_sort_list(IntList list, criterion_fn* criterion);

// The same for the first `length` elements of `array`, shifting the values that `current` passes
// one place up; a null array or a length below 2 changes nothing. The criterion must not throw:
// the value being placed is held aside, so the array would lose it.
void insertion_sort_array(int* array, int length, criterion_fn* criterion);
