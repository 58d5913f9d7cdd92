// sorting_criteria.cpp - ascending and descending order as direct signed comparisons.
#include "sorting_criteria.h"

bool is_in_asc_order(int fst, int snd) {
    return fst <= snd;
}

bool is_in_desc_order(int fst, int snd) {
    return fst >= snd;
}
