// sorting.cpp - sorting front end: algorithm names, random filling, printing and dispatch.
#include "sorting.h"

#include "bubble_sort.h"
#include "insertion_sort.h"
#include "list.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Random values run from 0 to 2^20 inclusive.
constexpr int RANDOM_VALUE_MODULUS = 1048577;

// 1 once the generator has been seeded; never reset, so a run seeds only once.
int is_random_initialized = 0;

} // namespace

const char* get_algorithm_name(SortingAlgorithm algorithm) {
    // FIRST_ALGORITHM shares the value 0 with BUBBLE_SORT, so it takes that case; a label of its
    // own would be a duplicate and not compile.
    switch (algorithm) {
    case BUBBLE_SORT:
        return "Bubble Sort";
    case INSERTION_SORT:
        return "Insertion Sort";
    // The end marker leaves the switch and, like a value matching no case, reaches the fallback
    // return.
    case ALGORITHM_ENUM_END:
        break;
    }
    return "Unknown Algorithm";
}

void init_list_random(IntList list, int item_count) {
    if (!list_is_valid(list)) {
        return;
    }
    // Seeding again on each call would restart the sequence, and two calls within the same clock
    // second would then produce identical values.
    if (is_random_initialized == 0) {
        std::srand(static_cast<unsigned int>(std::time(nullptr)));
        is_random_initialized = 1;
    }
    // Cleared before the loop, so an `item_count` of zero or less leaves the list empty.
    list_clear(list);
    for (int i = 0; i < item_count; ++i) {
        const int random_value = std::rand() % RANDOM_VALUE_MODULUS;
        list_insert(list, random_value);
    }
}

void print_list(const char* prefix, IntList list) {
    if (!list_is_valid(list)) {
        return;
    }
    if (prefix != nullptr) {
        std::printf("%s", prefix);
    }
    std::fputs("[", stdout);
    const int size = list_get_size(list);
    for (int i = 0; i < size; ++i) {
        std::printf("%d", list_get_at(list, static_cast<unsigned int>(i)));
        // No separator follows the last value: with size 3 it is printed after indices 0 and 1. An
        // empty list skips the loop and prints "[]".
        if (i < size - 1) {
            std::fputs(", ", stdout);
        }
    }
    std::fputs("]\n", stdout);
}

void sort_list(IntList list, SortingAlgorithm algorithm, criterion_fn* criterion) {
    if (!list_is_valid(list)) {
        return;
    }
    switch (algorithm) {
    case BUBBLE_SORT:
        bubble_sort_list(list, criterion);
        break;
    case INSERTION_SORT:
        insertion_sort_list(list, criterion);
        break;
    case ALGORITHM_ENUM_END:
        break;
    }
}
