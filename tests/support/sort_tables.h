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
#include "test_sorting_algorithms.h"

#include <cstddef>
#include <iterator>
#include <ostream>
#include <string_view>

struct ListSort {
    const char* name;
    list_sorting_fn* sort;
    bool uses_temporary_lists;
    // Compares is_in_asc_order and is_in_desc_order inline, never calling them; merge_sort_list
    // calls every criterion.
    bool compares_known_criteria_inline;
};

inline constexpr ListSort kListSorts[] = {
    {"bubble", bubble_sort_list, false, true},
    {"insertion", insertion_sort_list, false, true},
    {"merge", merge_sort_list, true, false},
    {"quick", quick_sort_list, false, true},
    {"binary_insertion", insertion_sort_binsearch_list, true, true},
};

// An array sort both as the library declares it, with an int length, and as the suites take it,
// an array_sorting_fn with a std::size_t length.
struct ArraySort {
    const char* name;
    void (*sort)(int* array, int length, criterion_fn* criterion);
    array_sorting_fn* sized;
};

inline constexpr ArraySort kArraySorts[] = {
    {"bubble", bubble_sort_array, array_sort_sized<bubble_sort_array>},
    {"insertion", insertion_sort_array, array_sort_sized<insertion_sort_array>},
    {"merge", merge_sort_array, array_sort_sized<merge_sort_array>},
    {"quick", quick_sort_array, array_sort_sized<quick_sort_array>},
    {"binary_insertion", insertion_sort_binsearch_array,
     array_sort_sized<insertion_sort_binsearch_array>},
};

// Both tables hold the same algorithms in the same order, so a test may pair them by index.
static_assert([] {
    if (std::size(kListSorts) != std::size(kArraySorts)) {
        return false;
    }
    for (std::size_t i = 0; i < std::size(kListSorts); ++i) {
        if (std::string_view(kListSorts[i].name) != kArraySorts[i].name) {
            return false;
        }
    }
    return true;
}());

// The sort of `table` named `name`; a name that is not there fails the build.
template <typename Sort, std::size_t N>
consteval const Sort& sort_named(const Sort (&table)[N], std::string_view name) {
    for (const Sort& sort : table) {
        if (sort.name == name) {
            return sort;
        }
    }
    throw "no sort of that name";
}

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
