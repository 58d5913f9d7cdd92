// quick_sort.h - quick sort for lists (last-element pivot) and arrays (ninther or median-of-three).
#pragma once

#include "list_types.h"
#include "sorting_criteria.h"

// Orders the list so that criterion(earlier, later) holds for every pair of neighbours; an
// invalid list, a null criterion or fewer than two values leave everything unchanged.
void quick_sort_list(IntList list, criterion_fn* criterion);

// The same for the first `length` elements of `array`, in O(n log n) criterion calls whatever
// the criterion answers; a null array or a length below 2 changes nothing.
void quick_sort_array(int* array, int length, criterion_fn* criterion);
