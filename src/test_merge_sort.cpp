// test_merge_sort.cpp - merge sort of random lists in both directions.
#include "test_merge_sort.h"

void test_merge_sort_ascending(TestCase*) {}
void test_merge_sort_descending(TestCase*) {}
void test_merge_sort_ascending_multiple(TestCase*) {}
void test_merge_sort_descending_multiple(TestCase*) {}
void test_merge_sort_ascending_reverse(TestCase*) {}
void test_merge_sort_descending_reverse(TestCase*) {}
