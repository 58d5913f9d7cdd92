// search_suites.cpp - one suite of the criteria, the front end or the searches, run alone by the
// framework in a process of its own.
//
// Usage: search_suites <criteria|front_end|binary|linear> [refuse]. The tests are registered in
// the driver's order; with `refuse` the tracker refuses every allocation from the start, so each
// list the suite obtains is invalid. An unknown suite name registers nothing and exits with 2.
#include "allocator.h"
#include "test_binary_search.h"
#include "test_linear_search.h"
#include "test_sorting.h"
#include "test_sorting_criteria.h"
#include "vetkit.h"

#include <cstring>
#include <span>

namespace {

struct Registration {
    void (*test_function)(TestCase*);
    const char* name;
};

// test_sorting_criteria
constexpr Registration CRITERIA_TESTS[] = {
    {test_is_in_asc_order__shall_be_true_for_ascending_params,
     "test_is_in_asc_order__shall_be_true_for_ascending_params"},
    {test_is_in_asc_order__shall_be_true_for_equal_params,
     "test_is_in_asc_order__shall_be_true_for_equal_params"},
    {test_is_in_asc_order__shall_be_false_for_descending_params,
     "test_is_in_asc_order__shall_be_false_for_descending_params"},
    {test_is_in_desc_order__shall_be_false_for_ascending_params,
     "test_is_in_desc_order__shall_be_false_for_ascending_params"},
    {test_is_in_desc_order__shall_be_true_for_equal_params,
     "test_is_in_desc_order__shall_be_true_for_equal_params"},
    {test_is_in_desc_order__shall_be_true_for_descending_params,
     "test_is_in_desc_order__shall_be_true_for_descending_params"},
};

// test_sorting
constexpr Registration FRONT_END_TESTS[] = {
    {test_sorting_get_algorithm_name__shall_provide_name,
     "test_sorting_get_algorithm_name__shall_provide_name"},
    {test_sorting_init_list_random__shall_initialize_the_list,
     "test_sorting_init_list_random__shall_initialize_the_list"},
    {test_sorting_sort_list__shall_sort_the_list_ascending,
     "test_sorting_sort_list__shall_sort_the_list_ascending"},
    {test_sorting_sort_list__shall_sort_the_list_descending,
     "test_sorting_sort_list__shall_sort_the_list_descending"},
};

// test_binary_search
constexpr Registration BINARY_TESTS[] = {
    {test_binary_search_list__shall_find_first_item,
     "test_binary_search_list__shall_find_first_item"},
    {test_binary_search_list__shall_find_middle_item,
     "test_binary_search_list__shall_find_middle_item"},
    {test_binary_search_list__shall_find_last_item,
     "test_binary_search_list__shall_find_last_item"},
    {test_binary_search_list__shall_find_first_item_in_ambiguous_values,
     "test_binary_search_list__shall_find_first_item_in_ambiguous_values"},
    {test_binary_search_list__shall_find_middle_item_in_ambiguous_values,
     "test_binary_search_list__shall_find_middle_item_in_ambiguous_values"},
    {test_binary_search_list__shall_find_last_item_in_ambiguous_values,
     "test_binary_search_list__shall_find_last_item_in_ambiguous_values"},
    {test_binary_search_list__shall_find_slot_at_beginning,
     "test_binary_search_list__shall_find_slot_at_beginning"},
    {test_binary_search_list__shall_find_slot_in_the_middle,
     "test_binary_search_list__shall_find_slot_in_the_middle"},
    {test_binary_search_list__shall_find_slot_at_the_end,
     "test_binary_search_list__shall_find_slot_at_the_end"},
    {test_binary_search_list__shall_find_slot_at_beginning_in_ambiguous_values,
     "test_binary_search_list__shall_find_slot_at_beginning_in_ambiguous_values"},
    {test_binary_search_list__shall_find_slot_in_the_middle_in_ambiguous_values,
     "test_binary_search_list__shall_find_slot_in_the_middle_in_ambiguous_values"},
    {test_binary_search_list__shall_find_slot_at_the_end_in_ambiguous_values,
     "test_binary_search_list__shall_find_slot_at_the_end_in_ambiguous_values"},
    {test_binary_search_list_limited__shall_find_first_item,
     "test_binary_search_list_limited__shall_find_first_item"},
    {test_binary_search_list_limited__shall_find_middle_item,
     "test_binary_search_list_limited__shall_find_middle_item"},
    {test_binary_search_list_limited__shall_find_last_item,
     "test_binary_search_list_limited__shall_find_last_item"},
    {test_binary_search_list_limited__shall_find_first_item_in_ambiguous_values,
     "test_binary_search_list_limited__shall_find_first_item_in_ambiguous_values"},
    {test_binary_search_list_limited__shall_find_middle_item_in_ambiguous_values,
     "test_binary_search_list_limited__shall_find_middle_item_in_ambiguous_values"},
    {test_binary_search_list_limited__shall_find_last_item_in_ambiguous_values,
     "test_binary_search_list_limited__shall_find_last_item_in_ambiguous_values"},
    {test_binary_search_list_limited__shall_find_slot_at_beginning,
     "test_binary_search_list_limited__shall_find_slot_at_beginning"},
    {test_binary_search_list_limited__shall_find_slot_in_the_middle,
     "test_binary_search_list_limited__shall_find_slot_in_the_middle"},
    {test_binary_search_list_limited__shall_find_slot_at_the_end,
     "test_binary_search_list_limited__shall_find_slot_at_the_end"},
    {test_binary_search_list_limited__shall_find_slot_at_beginning_in_ambiguous_values,
     "test_binary_search_list_limited__shall_find_slot_at_beginning_in_ambiguous_values"},
    {test_binary_search_list_limited__shall_find_slot_in_the_middle_in_ambiguous_values,
     "test_binary_search_list_limited__shall_find_slot_in_the_middle_in_ambiguous_values"},
    {test_binary_search_list_limited__shall_find_slot_at_the_end_in_ambiguous_values,
     "test_binary_search_list_limited__shall_find_slot_at_the_end_in_ambiguous_values"},
};

// test_linear_search
constexpr Registration LINEAR_TESTS[] = {
    {test_linear_search_list__shall_find_first_item,
     "test_linear_search_list__shall_find_first_item"},
    {test_linear_search_list__shall_find_middle_item,
     "test_linear_search_list__shall_find_middle_item"},
    {test_linear_search_list__shall_find_last_item,
     "test_linear_search_list__shall_find_last_item"},
    {test_linear_search_list__shall_find_first_item_in_ambiguous_values,
     "test_linear_search_list__shall_find_first_item_in_ambiguous_values"},
    {test_linear_search_list__shall_find_middle_item_in_ambiguous_values,
     "test_linear_search_list__shall_find_middle_item_in_ambiguous_values"},
    {test_linear_search_list__shall_find_last_item_in_ambiguous_values,
     "test_linear_search_list__shall_find_last_item_in_ambiguous_values"},
    {test_linear_search_list__shall_not_find_missing_value,
     "test_linear_search_list__shall_not_find_missing_value"},
};

struct Suite {
    const char* key;
    std::span<const Registration> tests;
};

constexpr Suite SUITES[] = {
    {"criteria", CRITERIA_TESTS},
    {"front_end", FRONT_END_TESTS},
    {"binary", BINARY_TESTS},
    {"linear", LINEAR_TESTS},
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    for (const Suite& suite : SUITES) {
        if (std::strcmp(argv[1], suite.key) != 0) {
            continue;
        }
        for (const Registration& test : suite.tests) {
            add_test(test.test_function, test.name);
        }
        if (argc > 2 && std::strcmp(argv[2], "refuse") == 0) {
            mem_block_allocs(true);
        }
        run_tests();
        return 0;
    }
    return 2;
}
