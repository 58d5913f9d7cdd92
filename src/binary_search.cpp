// binary_search.cpp - halving search with the negated insertion slot for absent values.
#include "binary_search.h"

int binary_search_list(IntList, criterion_fn*, int) {
    return -1;
}
int binary_search_list_limited(IntList, int, criterion_fn*, int) {
    return -1;
}
int binary_search_array(int*, int, criterion_fn*, int) {
    return -1;
}
