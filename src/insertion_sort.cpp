// insertion_sort.cpp - placeholder.
#include "insertion_sort.h"

void insertion_sort_list(IntList, criterion_fn*) {}
void insertion_sort_array(int*, int, criterion_fn*) {}
