// test_sorting_criteria.cpp - the suite of the two sorting criteria.
#include "test_sorting_criteria.h"

void test_is_in_asc_order__shall_be_true_for_ascending_params(TestCase*) {}
void test_is_in_asc_order__shall_be_true_for_equal_params(TestCase*) {}
void test_is_in_asc_order__shall_be_false_for_descending_params(TestCase*) {}
void test_is_in_desc_order__shall_be_false_for_ascending_params(TestCase*) {}
void test_is_in_desc_order__shall_be_true_for_equal_params(TestCase*) {}
void test_is_in_desc_order__shall_be_true_for_descending_params(TestCase*) {}
