// bubble_sort.h - bubble sort with early exit, for lists and arrays.
#pragma once

#include "list_types.h"
#include "sorting_criteria.h"

// Orders the list so that criterion(earlier, later) holds for every pair of neighbours; an
// invalid list, a null criterion or fewer than two values leave everything unchanged.
void bubble_sort_list(IntList list, criterion_fn* criterion);

// The same for the first `length` elements of `array`; a null array or a length below 2 changes
// nothing. The criterion must not throw: the value
// travelling up a pass is held aside, so the array would lose it.
void bubble_sort_array(int* array, int length, criterion_fn* criterion);
