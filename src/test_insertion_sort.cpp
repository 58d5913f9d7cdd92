// test_insertion_sort.cpp - insertion sort of random lists in both directions.
#include "test_insertion_sort.h"

void test_insertion_sort_ascending(TestCase*) {}
void test_insertion_sort_descending(TestCase*) {}
void test_insertion_sort_ascending_multiple(TestCase*) {}
void test_insertion_sort_descending_multiple(TestCase*) {}
void test_insertion_sort_ascending_reverse(TestCase*) {}
void test_insertion_sort_descending_reverse(TestCase*) {}
