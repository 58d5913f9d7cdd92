// test_bubble_sort.h - private: bubble sort of random lists in both directions.
#pragma once

#include "vetkit.h"

void test_bubble_sort_ascending(TestCase* tc);
void test_bubble_sort_descending(TestCase* tc);
void test_bubble_sort_ascending_multiple(TestCase* tc);
void test_bubble_sort_descending_multiple(TestCase* tc);
void test_bubble_sort_ascending_reverse(TestCase* tc);
void test_bubble_sort_descending_reverse(TestCase* tc);
