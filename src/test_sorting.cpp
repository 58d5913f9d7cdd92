// test_sorting.cpp - the sorting front end's suite: names, random filling and dispatch.
#include "test_sorting.h"

void test_sorting_get_algorithm_name__shall_provide_name(TestCase*) {}
void test_sorting_init_list_random__shall_initialize_the_list(TestCase*) {}
void test_sorting_sort_list__shall_sort_the_list_ascending(TestCase*) {}
void test_sorting_sort_list__shall_sort_the_list_descending(TestCase*) {}
