// test_sorting.h - private: the sorting front end's suite: names, random filling and dispatch.
#pragma once

#include "vetkit.h"

void test_sorting_get_algorithm_name__shall_provide_name(TestCase* tc);
void test_sorting_init_list_random__shall_initialize_the_list(TestCase* tc);
void test_sorting_sort_list__shall_sort_the_list_ascending(TestCase* tc);
void test_sorting_sort_list__shall_sort_the_list_descending(TestCase* tc);
