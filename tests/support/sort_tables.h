// sort_tables.h - the five list sorts, the five array sorts and the two directions that the tests
// of the sorts walk, with criteria that the library does not recognise and printers for GoogleTest.
#pragma once

#include "bubble_sort.h"
#include "insertion_sort.h"
#include "insertion_sort_binary_search.h"
#include "list_types.h"
#include "merge_sort.h"
#include "quick_sort.h"
#include "sorting_criteria.h"

#include <ostream>

using list_sort_fn = void(IntList list, criterion_fn* criterion);
using array_sort_fn = void(int* array, int length, criterion_fn* criterion);

struct ListSort {
    const char* name;
    list_sort_fn* sort;
    bool uses_temporary_lists;
};

inline constexpr ListSort kListSorts[] = {
    {"bubble", bubble_sort_list, false},
    {"insertion", insertion_sort_list, false},
    {"merge", merge_sort_list, true},
    {"quick", quick_sort_list, false},
    {"binary_insertion", insertion_sort_binsearch_list, true},
};

struct ArraySort {
    const char* name;
    array_sort_fn* sort;
};

inline constexpr ArraySort kArraySorts[] = {
    {"bubble", bubble_sort_array},
    {"insertion", insertion_sort_array},
    {"merge", merge_sort_array},
    {"quick", quick_sort_array},
    {"binary_insertion", insertion_sort_binsearch_array},
};

// The same orders as is_in_asc_order and is_in_desc_order, as functions the library cannot
// recognise, so that the sorts and searches take their paths for any other criterion. They count
// their calls.
bool unrecognised_asc(int fst, int snd);
bool unrecognised_desc(int fst, int snd);

// Calls of the two unrecognised criteria since the last reset.
long unrecognised_calls();
void reset_unrecognised_calls();

// A direction: the library's criterion, the same order unrecognised, and whether it ascends.
struct Direction {
    const char* name;
    criterion_fn* criterion;
    criterion_fn* unrecognised;
    bool ascending;
};

inline constexpr Direction kDirections[] = {
    {"ascending", is_in_asc_order, unrecognised_asc, true},
    {"descending", is_in_desc_order, unrecognised_desc, false},
};

inline void PrintTo(const ListSort& sort, std::ostream* os) {
    *os << sort.name << " list sort";
}

inline void PrintTo(const ArraySort& sort, std::ostream* os) {
    *os << sort.name << " array sort";
}

inline void PrintTo(const Direction& direction, std::ostream* os) {
    *os << direction.name;
}
