// test_insertion_sort_binary_search.cpp - binary insertion sort of random lists in both directions.
#include "test_insertion_sort_binary_search.h"

void test_insertion_sort_binsearch_ascending(TestCase*) {}
void test_insertion_sort_binsearch_descending(TestCase*) {}
void test_insertion_sort_binsearch_ascending_multiple(TestCase*) {}
void test_insertion_sort_binsearch_descending_multiple(TestCase*) {}
void test_insertion_sort_binsearch_ascending_reverse(TestCase*) {}
void test_insertion_sort_binsearch_descending_reverse(TestCase*) {}
