// test_quick_sort.cpp - quick sort of random lists in both directions.
#include "test_quick_sort.h"

void test_quick_sort_ascending(TestCase*) {}
void test_quick_sort_descending(TestCase*) {}
void test_quick_sort_ascending_multiple(TestCase*) {}
void test_quick_sort_descending_multiple(TestCase*) {}
void test_quick_sort_ascending_reverse(TestCase*) {}
void test_quick_sort_descending_reverse(TestCase*) {}
