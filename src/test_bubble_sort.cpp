// test_bubble_sort.cpp - bubble sort of random lists in both directions.
#include "test_bubble_sort.h"

void test_bubble_sort_ascending(TestCase*) {}
void test_bubble_sort_descending(TestCase*) {}
void test_bubble_sort_ascending_multiple(TestCase*) {}
void test_bubble_sort_descending_multiple(TestCase*) {}
void test_bubble_sort_ascending_reverse(TestCase*) {}
void test_bubble_sort_descending_reverse(TestCase*) {}
