// merge_sort.cpp - placeholder.
#include "merge_sort.h"

void merge_sort_list(IntList, criterion_fn*) {}
void merge_sort_array(int*, int, criterion_fn*) {}
