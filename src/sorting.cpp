// sorting.cpp - placeholder.
#include "sorting.h"

const char* get_algorithm_name(SortingAlgorithm) {
    return "Unknown Algorithm";
}
void init_list_random(IntList, int) {}
void print_list(const char*, IntList) {}
void sort_list(IntList, SortingAlgorithm, criterion_fn*) {}
