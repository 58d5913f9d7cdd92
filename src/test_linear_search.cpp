// test_linear_search.cpp - linear search in lists of multiples of ten.
#include "test_linear_search.h"

void test_linear_search_list__shall_find_first_item(TestCase*) {}
void test_linear_search_list__shall_find_middle_item(TestCase*) {}
void test_linear_search_list__shall_find_last_item(TestCase*) {}
void test_linear_search_list__shall_find_first_item_in_ambiguous_values(TestCase*) {}
void test_linear_search_list__shall_find_middle_item_in_ambiguous_values(TestCase*) {}
void test_linear_search_list__shall_find_last_item_in_ambiguous_values(TestCase*) {}
void test_linear_search_list__shall_not_find_missing_value(TestCase*) {}
