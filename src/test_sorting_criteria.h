// test_sorting_criteria.h - private: the suite of the two sorting criteria.
#pragma once

#include "vetkit.h"

void test_is_in_asc_order__shall_be_true_for_ascending_params(TestCase* tc);
// The shared sort checks apply the criterion to each neighbouring pair, so sorted repeats such as
// 42, 42 pass only if equal values count as ordered.
void test_is_in_asc_order__shall_be_true_for_equal_params(TestCase* tc);
void test_is_in_asc_order__shall_be_false_for_descending_params(TestCase* tc);
void test_is_in_desc_order__shall_be_false_for_ascending_params(TestCase* tc);
// Equality must hold here too: descending sorts are checked with the same repeated values.
void test_is_in_desc_order__shall_be_true_for_equal_params(TestCase* tc);
void test_is_in_desc_order__shall_be_true_for_descending_params(TestCase* tc);
