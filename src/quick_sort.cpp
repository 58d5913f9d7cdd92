// quick_sort.cpp - placeholder.
#include "quick_sort.h"

void quick_sort_list(IntList, criterion_fn*) {}
void quick_sort_array(int*, int, criterion_fn*) {}
