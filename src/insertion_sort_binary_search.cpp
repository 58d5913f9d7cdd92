// insertion_sort_binary_search.cpp - placeholder.
#include "insertion_sort_binary_search.h"

void insertion_sort_binsearch_list(IntList, criterion_fn*) {}
void insertion_sort_binsearch_array(int*, int, criterion_fn*) {}
