// bubble_sort.cpp - placeholder.
#include "bubble_sort.h"

void bubble_sort_list(IntList, criterion_fn*) {}
void bubble_sort_array(int*, int, criterion_fn*) {}
