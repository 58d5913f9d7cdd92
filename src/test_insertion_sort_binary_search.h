// test_insertion_sort_binary_search.h - private: binary insertion sort of random lists in both
// directions.
#pragma once

#include "vetkit.h"

void test_insertion_sort_binsearch_ascending(TestCase* tc);
void test_insertion_sort_binsearch_descending(TestCase* tc);
void test_insertion_sort_binsearch_ascending_multiple(TestCase* tc);
void test_insertion_sort_binsearch_descending_multiple(TestCase* tc);
void test_insertion_sort_binsearch_ascending_reverse(TestCase* tc);
void test_insertion_sort_binsearch_descending_reverse(TestCase* tc);
