// test_sorting_algorithms.h - private: the shared check behind the five sorting algorithm suites.
#pragma once

#include "list_types.h"
#include "sorting_criteria.h"
#include "vetkit.h"

#include <climits>
#include <cstddef>

using list_sorting_fn = void(IntList, criterion_fn*);
using array_sorting_fn = void(int*, std::size_t, criterion_fn*);

// Sorts 16 random values (19 with three added 42s when `multiple`) by `criterion`, first by
// `reverse_criterion` when it is not null, and asserts the order after each sort.
void _assert_sorted_list(TestCase* tc, const char* direction_txt, list_sorting_fn* sorter,
                         criterion_fn* criterion, criterion_fn* reverse_criterion, bool multiple);

// The same check for an array sort, over an array filled with the same kind of values.
void _assert_sorted_array(TestCase* tc, const char* direction_txt, array_sorting_fn* sorter,
                          criterion_fn* criterion, criterion_fn* reverse_criterion, bool multiple);

// An array sort with a std::size_t length, as array_sorting_fn takes it. A length beyond the int
// range, which the sorts cannot take, leaves the array as it is.
template <void (*Sort)(int*, int, criterion_fn*)>
void array_sort_sized(int* array, std::size_t length, criterion_fn* criterion) {
    if (length <= static_cast<std::size_t>(INT_MAX)) {
        Sort(array, static_cast<int>(length), criterion);
    }
}
