// linear_search.h - first position of a value in a list or an array, scanning from the front.
#pragma once

#include "list_types.h"

// Index of the first element equal to `needle`; -1 when absent or for an invalid list.
int linear_search_list(IntList haystack, int needle);

// As linear_search_list over `length` elements; -1 for a null array or a length below 1.
int linear_search_array(int* haystack, int length, int needle);
