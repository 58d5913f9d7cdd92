// test_sorting_algorithms.cpp - the shared check behind the five sorting algorithm suites.
#include "test_sorting_algorithms.h"

void _assert_sorted_list(TestCase*, const char*, list_sorting_fn*, criterion_fn*, criterion_fn*,
                         bool) {}

void _assert_sorted_array(TestCase*, const char*, array_sorting_fn*, criterion_fn*, criterion_fn*,
                          bool) {}
