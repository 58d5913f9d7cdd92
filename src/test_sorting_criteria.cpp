// test_sorting_criteria.cpp - the suite of the two sorting criteria.
#include "test_sorting_criteria.h"

#include "sorting_criteria.h"

// Checks both criteria on a rising, an equal and a falling pair of values. Each criterion takes
// the left value first and must accept equal values, so the two differ only when the values do.
void test_is_in_asc_order__shall_be_true_for_ascending_params(TestCase* tc) {
    char* msg = format_msg("Expected true for ascending values");
    assert_true(is_in_asc_order(1, 2), tc, msg, __FILE__, __LINE__);
}

// Equal values must count as ordered, because the sorted-list checks apply a criterion to each
// pair of neighbours and would otherwise fail on duplicates.
void test_is_in_asc_order__shall_be_true_for_equal_params(TestCase* tc) {
    char* msg = format_msg("Expected true for equal values");
    assert_true(is_in_asc_order(3, 3), tc, msg, __FILE__, __LINE__);
}

void test_is_in_asc_order__shall_be_false_for_descending_params(TestCase* tc) {
    char* msg = format_msg("Expected false for descending values");
    assert_false(is_in_asc_order(5, 4), tc, msg, __FILE__, __LINE__);
}

void test_is_in_desc_order__shall_be_false_for_ascending_params(TestCase* tc) {
    char* msg = format_msg("Expected false for ascending values");
    // assert_false negates the result and passes the message on unchanged, so the text states the
    // expected outcome.
    assert_false(is_in_desc_order(11, 12), tc, msg, __FILE__, __LINE__);
}

void test_is_in_desc_order__shall_be_true_for_equal_params(TestCase* tc) {
    char* msg = format_msg("Expected true for equal values");
    assert_true(is_in_desc_order(13, 13), tc, msg, __FILE__, __LINE__);
}

void test_is_in_desc_order__shall_be_true_for_descending_params(TestCase* tc) {
    char* msg = format_msg("Expected true for descending values");
    assert_true(is_in_desc_order(15, 14), tc, msg, __FILE__, __LINE__);
}
