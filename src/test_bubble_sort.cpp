// test_bubble_sort.cpp - bubble sort of random lists in both directions.
#include "test_bubble_sort.h"

#include "bubble_sort.h"
#include "test_sorting_algorithms.h"

// Runs bubble_sort_list through the shared _assert_sorted_list helper in both directions; the text
// label has to be kept in step with the criterion beside it, because the compiler cannot tie the
// two.
void test_bubble_sort_ascending(TestCase* tc) {
    _assert_sorted_list(tc, "ascending", bubble_sort_list, is_in_asc_order, nullptr, false);
}

void test_bubble_sort_descending(TestCase* tc) {
    _assert_sorted_list(tc, "descending", bubble_sort_list, is_in_desc_order, nullptr, false);
}

void test_bubble_sort_ascending_multiple(TestCase* tc) {
    _assert_sorted_list(tc, "ascending", bubble_sort_list, is_in_asc_order, nullptr, true);
}

void test_bubble_sort_descending_multiple(TestCase* tc) {
    _assert_sorted_list(tc, "descending", bubble_sort_list, is_in_desc_order, nullptr, true);
}

void test_bubble_sort_ascending_reverse(TestCase* tc) {
    // The fifth argument is the opposite of the wanted criterion, where the four tests above pass
    // null.
    _assert_sorted_list(tc, "ascending", bubble_sort_list, is_in_asc_order, is_in_desc_order,
                        false);
}

void test_bubble_sort_descending_reverse(TestCase* tc) {
    _assert_sorted_list(tc, "descending", bubble_sort_list, is_in_desc_order, is_in_asc_order,
                        false);
}
