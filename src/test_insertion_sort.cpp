// test_insertion_sort.cpp - insertion sort of random lists in both directions.
#include "test_insertion_sort.h"

#include "insertion_sort.h"
#include "test_sorting_algorithms.h"

// Hands insertion_sort_list and one criterion per test to the _assert_sorted_list helper, which
// does the checking; the tests differ only in their arguments, so a change of direction means
// changing label and criterion together.
void test_insertion_sort_ascending(TestCase* tc) {
    _assert_sorted_list(tc, "ascending", insertion_sort_list, is_in_asc_order, nullptr, false);
}

void test_insertion_sort_descending(TestCase* tc) {
    _assert_sorted_list(tc, "descending", insertion_sort_list, is_in_desc_order, nullptr, false);
}

void test_insertion_sort_ascending_multiple(TestCase* tc) {
    _assert_sorted_list(tc, "ascending", insertion_sort_list, is_in_asc_order, nullptr, true);
}

void test_insertion_sort_descending_multiple(TestCase* tc) {
    _assert_sorted_list(tc, "descending", insertion_sort_list, is_in_desc_order, nullptr, true);
}

void test_insertion_sort_ascending_reverse(TestCase* tc) {
    // A criterion in fifth place, opposite to the sorting one, replaces the null of the four tests
    // above.
    _assert_sorted_list(tc, "ascending", insertion_sort_list, is_in_asc_order, is_in_desc_order,
                        false);
}

void test_insertion_sort_descending_reverse(TestCase* tc) {
    _assert_sorted_list(tc, "descending", insertion_sort_list, is_in_desc_order, is_in_asc_order,
                        false);
}
