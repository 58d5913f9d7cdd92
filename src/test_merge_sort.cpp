// test_merge_sort.cpp - merge sort of random lists in both directions.
#include "test_merge_sort.h"

#include "merge_sort.h"
#include "test_sorting_algorithms.h"

// Each test passes merge_sort_list and an order criterion to _assert_sorted_list, which builds,
// sorts, checks and releases its own list.
void test_merge_sort_ascending(TestCase* tc) {
    _assert_sorted_list(tc, "ascending", merge_sort_list, is_in_asc_order, nullptr, false);
}

void test_merge_sort_descending(TestCase* tc) {
    _assert_sorted_list(tc, "descending", merge_sort_list, is_in_desc_order, nullptr, false);
}

// With true as the last argument the list also gets three equal values, 19 in all, so duplicates
// must survive the inclusive order check.
void test_merge_sort_ascending_multiple(TestCase* tc) {
    _assert_sorted_list(tc, "ascending", merge_sort_list, is_in_asc_order, nullptr, true);
}

void test_merge_sort_descending_multiple(TestCase* tc) {
    _assert_sorted_list(tc, "descending", merge_sort_list, is_in_desc_order, nullptr, true);
}

// Sorting by the opposite criterion first means the checked sort starts from reversed input.
void test_merge_sort_ascending_reverse(TestCase* tc) {
    _assert_sorted_list(tc, "ascending", merge_sort_list, is_in_asc_order, is_in_desc_order, false);
}

void test_merge_sort_descending_reverse(TestCase* tc) {
    _assert_sorted_list(tc, "descending", merge_sort_list, is_in_desc_order, is_in_asc_order,
                        false);
}
