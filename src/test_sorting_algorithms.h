// test_sorting_algorithms.h - the shared check behind the five sorting algorithm suites.
#pragma once

#include "list_types.h"
#include "sorting_criteria.h"
#include "vetkit.h"

#include <cstddef>

using list_sorting_fn = void(IntList, criterion_fn*);
using array_sorting_fn = void(int*, std::size_t, criterion_fn*);

// Sorts 16 random values (19 with three added 42s when `multiple`) by `criterion`, first by
// `reverse_criterion` when it is not null, and asserts the order after each sort.
void _assert_sorted_list(TestCase* tc, const char* direction_txt, list_sorting_fn* sorter,
                         criterion_fn* criterion, criterion_fn* reverse_criterion, bool multiple);

// The same check for an array sort.
void _assert_sorted_array(TestCase* tc, const char* direction_txt, array_sorting_fn* sorter,
                          criterion_fn* criterion, criterion_fn* reverse_criterion, bool multiple);
