// merge_sort.h - merge sort through temporary lists, and for arrays through one scratch buffer.
#pragma once

#include "list_types.h"
#include "sorting_criteria.h"

// Orders the list so that criterion(earlier, later) holds for every pair of neighbours, keeping
// equal values in their order. A null criterion changes nothing and calls nothing. Otherwise the
// sort obtains one result list from the tracker and releases it at the end, also for an invalid
// list or fewer than two values, whose values stay as they are: one alloc_mem and one free_mem
// call for an invalid or empty list, two of each for one value (the result list's buffer). Every
// part of two or more values obtains four more lists (two halves and their sorted results) and
// releases them before it returns. When the tracker refuses a list or a growth, the values are
// sorted where they are by rotations, to the same order. The criterion must not throw: the values
// would be left in temporary lists, out of `list`.
void merge_sort_list(IntList list, criterion_fn* criterion);

// The same for the first `length` elements of `array` (a null array or a length below 2 changes
// nothing), through a scratch buffer of `length` ints taken from malloc, outside the tracker, and
// freed again; when malloc refuses it, the array is merged in place by rotations without one, to
// the same order.
void merge_sort_array(int* array, int length, criterion_fn* criterion);
