// sort_tables.h - every sort of the library, one row each, as the tests, fuzzers and benchmarks of
// the sorts walk them; the two directions, with criteria that the library does not recognise; and
// printers for GoogleTest.
#pragma once

#include "bubble_sort.h"
#include "insertion_sort.h"
#include "insertion_sort_binary_search.h"
#include "list_types.h"
#include "merge_sort.h"
#include "quick_sort.h"
#include "sorting_criteria.h"
#include "test_sorting_algorithms.h"

#include <array>
#include <climits>
#include <cstddef>
#include <iterator>
#include <ostream>
#include <string_view>

// How large an input a form of a sort is tried at. The tests, the fuzzers and the benchmarks all
// size their inputs by it.
inline constexpr int kAnySize = INT_MAX;
// What a form whose row gives no sizes is tried at: small, so that a sort added without them stays
// quick everywhere.
inline constexpr int kSmallSize = 1000;

struct Growth {
    // The largest input tried where the form's work grows faster than n log n; kAnySize when it
    // never does.
    int largest = kSmallSize;
    bool fast_when_ordered = false; // n log n at most on values already in order
    bool fast_when_random = false;  // n log n on random values
};

// A sort's list form, as the library declares it.
struct ListForm {
    const char* function; // the entry point's own name
    list_sorting_fn* sort;
    bool stable;
    bool uses_temporary_lists;
    // Compares is_in_asc_order and is_in_desc_order inline, never calling them; merge_sort_list
    // calls every criterion.
    bool compares_known_criteria_inline;
    Growth growth;
};

// A sort's array form both as the library declares it, with an int length, and as the suites take
// it, an array_sorting_fn with a std::size_t length.
struct ArrayForm {
    const char* function; // the entry point's own name
    void (*sort)(int* array, int length, criterion_fn* criterion);
    array_sorting_fn* sized;
    bool stable;
    Growth growth;
};

// A sort: its name (the benchmarks' "<name>_list" and "<name>_array") and its two forms. Adding a
// sort to the library is adding its row here.
struct SortRow {
    const char* name;
    ListForm list;
    ArrayForm array;
};

inline constexpr Growth kNLogN = {.largest = kAnySize};
// Bubble and insertion sort: quadratic, but one pass over values already in order.
inline constexpr Growth kQuadraticButOrdered = {.largest = 10000, .fast_when_ordered = true};
// The list quick sort: its last-element pivot is quadratic on ordered, reversed and equal values.
inline constexpr Growth kQuadraticButRandom = {.largest = 10000, .fast_when_random = true};
// The binary insertion sorts. The list form fills a fresh copy of the prefix at every step, each
// copy growing in 64-slot steps: its work grows with the cube of n. The array form's moves are
// quadratic, its comparisons n log n, and values already in order move not at all.
inline constexpr Growth kCubic = {.largest = 3000};
inline constexpr Growth kQuadraticMovesButOrdered = {.largest = 30000, .fast_when_ordered = true};

// Each form: its entry point's name and the entry point, whether it is stable, then (lists)
// whether it uses temporary lists and compares the known criteria inline, and how it grows.
inline constexpr SortRow kSorts[] = {
    {.name = "bubble",
     .list = {"bubble_sort_list", bubble_sort_list, true, false, true, kQuadraticButOrdered},
     .array = {"bubble_sort_array", bubble_sort_array, array_sort_sized<bubble_sort_array>, true,
               kQuadraticButOrdered}},
    {.name = "insertion",
     .list = {"insertion_sort_list", insertion_sort_list, true, false, true, kQuadraticButOrdered},
     .array = {"insertion_sort_array", insertion_sort_array, array_sort_sized<insertion_sort_array>,
               true, kQuadraticButOrdered}},
    {.name = "merge",
     .list = {"merge_sort_list", merge_sort_list, true, true, false, kNLogN},
     .array = {"merge_sort_array", merge_sort_array, array_sort_sized<merge_sort_array>, true,
               kNLogN}},
    {.name = "quick",
     .list = {"quick_sort_list", quick_sort_list, false, false, true, kQuadraticButRandom},
     .array = {"quick_sort_array", quick_sort_array, array_sort_sized<quick_sort_array>, false,
               kNLogN}},
    {.name = "binsearch",
     .list = {"insertion_sort_binsearch_list", insertion_sort_binsearch_list, false, true, true,
              kCubic},
     .array = {"insertion_sort_binsearch_array", insertion_sort_binsearch_array,
               array_sort_sized<insertion_sort_binsearch_array>, true, kQuadraticMovesButOrdered}},
};

// A list form with its sort's name, as the tests walk the list sorts.
struct ListSort : ListForm {
    const char* name;
};

// An array form with its sort's name, as the tests walk the array sorts.
struct ArraySort : ArrayForm {
    const char* name;
};

// One form of every row of kSorts with its sort's name, in kSorts' order.
template <typename Sort, typename Form> consteval auto forms_of(Form SortRow::*form) {
    std::array<Sort, std::size(kSorts)> forms{};
    for (std::size_t i = 0; i < std::size(kSorts); ++i) {
        forms[i] = Sort{kSorts[i].*form, kSorts[i].name};
    }
    return forms;
}

// The list forms and the array forms, in the same order, so that a test may pair them by index.
inline constexpr auto kListSorts = forms_of<ListSort>(&SortRow::list);
inline constexpr auto kArraySorts = forms_of<ArraySort>(&SortRow::array);

// The sort of `table` named `name`; a name that is not there fails the build.
template <typename Sort, std::size_t N>
consteval const Sort& sort_named(const std::array<Sort, N>& table, std::string_view name) {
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
