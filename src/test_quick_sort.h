// test_quick_sort.h - private: quick sort of random lists in both directions.
#pragma once

#include "vetkit.h"

void test_quick_sort_ascending(TestCase* tc);
void test_quick_sort_descending(TestCase* tc);
void test_quick_sort_ascending_multiple(TestCase* tc);
void test_quick_sort_descending_multiple(TestCase* tc);
void test_quick_sort_ascending_reverse(TestCase* tc);
void test_quick_sort_descending_reverse(TestCase* tc);
