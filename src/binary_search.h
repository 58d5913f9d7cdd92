// binary_search.h - binary search in ordered lists and arrays with an insertion-slot result.
//
// Result: the index of an element equal to `needle` (whichever the halving probes first), or the
// negated insertion slot when it is absent; -1 when no search is possible (invalid list, null
// criterion, empty range). So 0 also means slot 0 and -1 also means slot 1. The criterion is
// called as criterion(element, needle), only for unequal values.
#pragma once

#include "list_types.h"
#include "sorting_criteria.h"

int binary_search_list(IntList haystack, criterion_fn* criterion, int needle);

// Searches only the first `length` elements (clamped to the list's size).
int binary_search_list_limited(IntList haystack, int length, criterion_fn* criterion, int needle);

// As binary_search_list_limited over the first `length` elements of an array.
int binary_search_array(int* haystack, int length, criterion_fn* criterion, int needle);
