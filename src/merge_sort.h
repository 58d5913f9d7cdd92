// merge_sort.h - merge sort through temporary lists, for lists and arrays.
#pragma once

#include "list_types.h"
#include "sorting_criteria.h"

// Orders the list so that criterion(earlier, later) holds for every pair of neighbours; an
// invalid list, a null criterion or fewer than two values leave everything unchanged. The
// criterion must not throw: the values would be left in temporary lists, out of `list`.
void merge_sort_list(IntList list, criterion_fn* criterion);

// The same for the first `length` elements of `array`.
void merge_sort_array(int* array, int length, criterion_fn* criterion);
