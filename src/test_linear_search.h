// test_linear_search.h - private: linear search in lists of multiples of ten.
#pragma once

#include "vetkit.h"

// Each of these tests hands its own index to one shared check, which builds a list of 16 values,
// stored singly or in pairs, searches it and releases it again.
void test_linear_search_list__shall_find_first_item(TestCase* tc);
void test_linear_search_list__shall_find_middle_item(TestCase* tc);
void test_linear_search_list__shall_find_last_item(TestCase* tc);
void test_linear_search_list__shall_find_first_item_in_ambiguous_values(TestCase* tc);
void test_linear_search_list__shall_find_middle_item_in_ambiguous_values(TestCase* tc);
void test_linear_search_list__shall_find_last_item_in_ambiguous_values(TestCase* tc);
void test_linear_search_list__shall_not_find_missing_value(TestCase* tc);
