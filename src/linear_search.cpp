// linear_search.cpp - front-to-back scan for the first equal value.
#include "linear_search.h"

int linear_search_list(IntList, int) {
    return -1;
}
int linear_search_array(int*, int, int) {
    return -1;
}
