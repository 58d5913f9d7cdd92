// insertion_sort_binary_search.h - insertion sort that places each value by binary search, for
// lists and arrays.
#pragma once

#include "list_types.h"
#include "sorting_criteria.h"

// Orders the list so that criterion(earlier, later) holds for every pair of neighbours; an
// invalid list, a null criterion or fewer than two values leave everything unchanged. Each value
// after the first is placed by a binary search over a temporary copy of the values before it,
// obtained from the tracker and released in the same step; when the tracker refuses the copy,
// the search reads the list itself, to the same place.
void insertion_sort_binsearch_list(IntList list, criterion_fn* criterion);

// The same for the first `length` elements of `array`, keeping equal values in their order; a
// null array or a length below 2 changes nothing.
void insertion_sort_binsearch_array(int* array, int length, criterion_fn* criterion);
