// test_registry.cpp - the tables of every suite's tests, in report order.
#include "test_registry.h"

#include "test_binary_search.h"
#include "test_bubble_sort.h"
#include "test_insertion_sort.h"
#include "test_insertion_sort_binary_search.h"
#include "test_linear_search.h"
#include "test_list.h"
#include "test_merge_sort.h"
#include "test_quick_sort.h"
#include "test_sorting.h"
#include "test_sorting_criteria.h"
#include "test_stopwatch.h"

#include <cstring>

namespace {

// A row of the tables: the test function and its own name as text, so that a row cannot report one
// test and run another. The one macro of the registry: no function can turn a name into its text.
// The tables keep one row per line, in report order, which clang-format would set in columns.
// clang-format off
#define REGISTER(test_function) Registration{test_function, #test_function}

// Constant tables tie each test function to its name and each suite to its tests.
// add_registered_suites walks them and hands every row to add_test, which must happen before
// run_tests is called; registered_suites and suite_tests only read them, as a whole or for one
// suite by name. The tables are constexpr, so nothing changes at run time and no call order
// applies among the readers. A new test needs a declaration in its suite's header and a row in
// that suite's table; a new suite also needs a row in SUITES, since all three functions start from
// there.
constexpr Registration LIST_TESTS[] = {
    REGISTER(test_list_obtain__shall_allocate_a_list),
    REGISTER(test_list_obtain__shall_allocate_a_fresh_list),
    REGISTER(test_list_obtain__shall_allocate_a_different_list),
    REGISTER(test_list_obtain_failed__shall_not_allocate_a_list),
    REGISTER(test_list_get_size__shall_be_0_for_newly_obtained_list),
    REGISTER(test_list_get_size__shall_reflect_number_of_values_after_adding_values),
    REGISTER(test_list_get_size__shall_reflect_number_of_values_after_removing_values),
    REGISTER(test_list_get_size__shall_be_0_after_clear),
    REGISTER(test_list_get_size__shall_be_0_for_invalid_list),
    REGISTER(test_list_release__shall_release_a_valid_empty_list),
    REGISTER(test_list_release__shall_release_a_valid_filled_list),
    REGISTER(test_list_release__shall_ignore_release_of_an_invalid_list),
    REGISTER(test_list_is_valid__shall_be_true_for_valid_list),
    REGISTER(test_list_is_valid__shall_be_false_for_invalid_list),
    REGISTER(test_list_is_empty__shall_be_true__for_newly_obtained_list),
    REGISTER(test_list_is_empty__shall_be_false__after_adding_values),
    REGISTER(test_list_is_empty__shall_be_true__after_clear),
    REGISTER(test_list_is_empty__shall_be_true_for_invalid_list),
    REGISTER(test_list_insert__shall_add_one_value_to_empty_list),
    REGISTER(test_list_insert__shall_add_multiple_values),
    REGISTER(test_list_insert__shall_add_many_values),
    REGISTER(test_list_insert__shall_ignore_invalid_list),
    REGISTER(test_list_remove__shall_not_remove_from_empty_list),
    REGISTER(test_list_remove__shall_remove_only_value),
    REGISTER(test_list_remove__shall_remove_one_value),
    REGISTER(test_list_remove__shall_remove_first_value),
    REGISTER(test_list_remove__shall_remove_value_in_the_middle),
    REGISTER(test_list_remove__shall_remove_value_at_the_end),
    REGISTER(test_list_remove__shall_not_remove_missing_value),
    REGISTER(test_list_remove__shall_ignore_invalid_list),
    REGISTER(test_list_remove_all__shall_not_remove_from_empty_list),
    REGISTER(test_list_remove_all__shall_remove_only_value),
    REGISTER(test_list_remove_all__shall_remove_all_values),
    REGISTER(test_list_remove_all__shall_remove_one_value),
    REGISTER(test_list_remove_all__shall_remove_all_values_in_a_row),
    REGISTER(test_list_remove_all__shall_remove_all_distributed_values),
    REGISTER(test_list_remove_all__shall_not_remove_missing_value),
    REGISTER(test_list_remove_all__shall_ignore_invalid_list),
    REGISTER(test_list_insert_at__shall_insert_single_value_in_empty_list),
    REGISTER(test_list_insert_at__shall_insert_value_at_the_beginning),
    REGISTER(test_list_insert_at__shall_insert_value_in_the_middle),
    REGISTER(test_list_insert_at__shall_insert_value_at_the_end),
    REGISTER(test_list_insert_at__shall_insert_value_after_the_end),
    REGISTER(test_list_insert_at__shall_ignore_invalid_list),
    REGISTER(test_list_remove_at__shall_not_remove_from_empty_list),
    REGISTER(test_list_remove_at__shall_remove_value_at_the_beginning),
    REGISTER(test_list_remove_at__shall_remove_value_in_the_middle),
    REGISTER(test_list_remove_at__shall_remove_value_at_the_end),
    REGISTER(test_list_remove_at__shall_not_remove_value_after_the_end),
    REGISTER(test_list_remove_at__shall_ignore_invalid_list),
    REGISTER(test_list_clear__shall_clear_empty_list),
    REGISTER(test_list_clear__shall_clear_list_with_one_value),
    REGISTER(test_list_clear__shall_clear_list_with_multiple_values),
    REGISTER(test_list_clear__shall_ingore_invalid_list),
    REGISTER(test_list_contains__shall_be_false_for_empty_list),
    REGISTER(test_list_contains__shall_be_true_for_one_value),
    REGISTER(test_list_contains__shall_be_true_for_multiple_values),
    REGISTER(test_list_contains__shall_be_false_form_missing_value),
    REGISTER(test_list_contains__shall_be_false_for_invalid_list),
    REGISTER(test_list_swap__shall_swap_same_value),
    REGISTER(test_list_swap__shall_swap_two_neighbor_value),
    REGISTER(test_list_swap__shall_swap_the_first_and_the_last_value),
    REGISTER(test_list_swap__shall_ignore_swap_of_index_out_of_bounds_1),
    REGISTER(test_list_swap__shall_ignore_swap_of_index_out_of_bounds_2),
    REGISTER(test_list_swap__shall_ignore_swap_of_index_out_of_bounds_3),
    REGISTER(test_list_swap__shall_ignore_invalid_lists),
    REGISTER(test_list_get_at__shall_return_0_for_empty_list),
    REGISTER(test_list_get_at__shall_return_single_value),
    REGISTER(test_list_get_at__shall_return_first_value),
    REGISTER(test_list_get_at__shall_return_values_in_added_order),
    REGISTER(test_list_get_at__shall_return_0_for_invalid_list),
    REGISTER(test_list_append__shall_append_empty_list_to_empty_list),
    REGISTER(test_list_append__shall_append_filled_list_to_empty_list),
    REGISTER(test_list_append__shall_append_empty_list_to_filled_list),
    REGISTER(test_list_append__shall_append_filled_list_to_filled_list),
    REGISTER(test_list_append__shall_ignore_invalid_lists),
    REGISTER(test_list_split__shall_split_empty_list),
    REGISTER(test_list_split__shall_split_list_with_one_item_at_left),
    REGISTER(test_list_split__shall_split_list_with_one_item_at_right),
    REGISTER(test_list_split__shall_split_list_in_the_middle),
    REGISTER(test_list_split__shall_split_list_at_size),
    REGISTER(test_list_split__shall_ignore_invalid_lists),
    REGISTER(test_list_transfer_head__shall_transfer_from_empty_list),
    REGISTER(test_list_transfer_head__shall_transfer_the_only_item),
    REGISTER(test_list_transfer_head__shall_transfer_one_item),
    REGISTER(test_list_transfer_head__shall_transfer_multiple_items_one_by_one),
    REGISTER(test_list_transfer_head__shall_ignore_invalid_lists),
};

// The stopwatch under test is a single set of module variables, so a test here begins in whatever
// state the previous one left. Only stopwatch_start clears the accumulated time; a stop or resume
// keeps it. Keep that in mind when adding or reordering rows, because a test that relies on a
// fresh stopwatch has to start it itself.
constexpr Registration STOPWATCH_TESTS[] = {
    REGISTER(test_stopwatch_is_active__shall_provide_running_state),
    REGISTER(test_stopwatch_start__shall_provide_elapsed_time),
    REGISTER(test_stopwatch_start_stop__shall_provide_elapsed_time),
    REGISTER(test_stopwatch_start_stop_resume__shall_provide_elapsed_time),
};

// Three relations between the two parameters for each of the two predicates. Equal values satisfy
// both, because the comparisons are <= and >=: (5, 5) is in order either way, while (3, 5) is in
// ascending order only. The two rows for equal parameters therefore cover the case that a strict
// comparison would answer differently.
constexpr Registration SORTING_CRITERIA_TESTS[] = {
    REGISTER(test_is_in_asc_order__shall_be_true_for_ascending_params),
    REGISTER(test_is_in_asc_order__shall_be_true_for_equal_params),
    REGISTER(test_is_in_asc_order__shall_be_false_for_descending_params),
    REGISTER(test_is_in_desc_order__shall_be_false_for_ascending_params),
    REGISTER(test_is_in_desc_order__shall_be_true_for_equal_params),
    REGISTER(test_is_in_desc_order__shall_be_true_for_descending_params),
};

// The sort suites share this pattern of six rows: ascending before descending, first plain, then
// multiple, then reverse. Keeping the same order in each table makes the sections of the report
// easy to compare between algorithms.
constexpr Registration BUBBLE_SORT_TESTS[] = {
    REGISTER(test_bubble_sort_ascending),
    REGISTER(test_bubble_sort_descending),
    REGISTER(test_bubble_sort_ascending_multiple),
    REGISTER(test_bubble_sort_descending_multiple),
    REGISTER(test_bubble_sort_ascending_reverse),
    REGISTER(test_bubble_sort_descending_reverse),
};

// These functions and those of the binary search variant have external linkage and the same
// signature, so their names must differ; the variant has binsearch in its names for that. Giving a
// test in one suite the exact name of a test in the other would clash when the program is linked.
constexpr Registration INSERTION_SORT_TESTS[] = {
    REGISTER(test_insertion_sort_ascending),
    REGISTER(test_insertion_sort_descending),
    REGISTER(test_insertion_sort_ascending_multiple),
    REGISTER(test_insertion_sort_descending_multiple),
    REGISTER(test_insertion_sort_ascending_reverse),
    REGISTER(test_insertion_sort_descending_reverse),
};

// The array length comes from the rows, so adding or removing one needs no count to be updated. A
// row takes the function's address, so a test that is declared in the header but defined nowhere
// stops the program from linking instead of being skipped.
constexpr Registration MERGE_SORT_TESTS[] = {
    REGISTER(test_merge_sort_ascending),
    REGISTER(test_merge_sort_descending),
    REGISTER(test_merge_sort_ascending_multiple),
    REGISTER(test_merge_sort_descending_multiple),
    REGISTER(test_merge_sort_ascending_reverse),
    REGISTER(test_merge_sort_descending_reverse),
};

constexpr Registration QUICK_SORT_TESTS[] = {
    REGISTER(test_quick_sort_ascending),
    REGISTER(test_quick_sort_descending),
    REGISTER(test_quick_sort_ascending_multiple),
    REGISTER(test_quick_sort_descending_multiple),
    REGISTER(test_quick_sort_ascending_reverse),
    REGISTER(test_quick_sort_descending_reverse),
};

// The suite is looked up by the text in SUITES, test_insertion_sort_binary_search, and not by the
// shorter binsearch prefix of its functions. The two spellings are independent, so renaming the
// functions does not change the name to pass to suite_tests.
constexpr Registration INSERTION_SORT_BINARY_SEARCH_TESTS[] = {
    REGISTER(test_insertion_sort_binsearch_ascending),
    REGISTER(test_insertion_sort_binsearch_descending),
    REGISTER(test_insertion_sort_binsearch_ascending_multiple),
    REGISTER(test_insertion_sort_binsearch_descending_multiple),
    REGISTER(test_insertion_sort_binsearch_ascending_reverse),
    REGISTER(test_insertion_sort_binsearch_descending_reverse),
};

// These rows concern the front end rather than one algorithm. init_list_random seeds its generator
// from the wall clock, so a list filled through it holds different values from run to run, and a
// failure with such a list need not repeat with the same numbers.
constexpr Registration SORTING_TESTS[] = {
    REGISTER(test_sorting_get_algorithm_name__shall_provide_name),
    REGISTER(test_sorting_init_list_random__shall_initialize_the_list),
    REGISTER(test_sorting_sort_list__shall_sort_the_list_ascending),
    REGISTER(test_sorting_sort_list__shall_sort_the_list_descending),
};

// The first twelve rows search all 16 values, the other twelve only the first 10, doubled to 20 of
// 32 entries for the ambiguous lists. For example, the limited slot at the end passes -9: index 9
// holds 100, so 99 is searched and -9 is expected; with pairs the index becomes -18 and the answer
// must be -18. The sign marks an absent value, so -1 is the first slot that the helper can
// express.
constexpr Registration BINARY_SEARCH_TESTS[] = {
    REGISTER(test_binary_search_list__shall_find_first_item),
    REGISTER(test_binary_search_list__shall_find_middle_item),
    REGISTER(test_binary_search_list__shall_find_last_item),
    REGISTER(test_binary_search_list__shall_find_first_item_in_ambiguous_values),
    REGISTER(test_binary_search_list__shall_find_middle_item_in_ambiguous_values),
    REGISTER(test_binary_search_list__shall_find_last_item_in_ambiguous_values),
    REGISTER(test_binary_search_list__shall_find_slot_at_beginning),
    REGISTER(test_binary_search_list__shall_find_slot_in_the_middle),
    REGISTER(test_binary_search_list__shall_find_slot_at_the_end),
    REGISTER(test_binary_search_list__shall_find_slot_at_beginning_in_ambiguous_values),
    REGISTER(test_binary_search_list__shall_find_slot_in_the_middle_in_ambiguous_values),
    REGISTER(test_binary_search_list__shall_find_slot_at_the_end_in_ambiguous_values),
    REGISTER(test_binary_search_list_limited__shall_find_first_item),
    REGISTER(test_binary_search_list_limited__shall_find_middle_item),
    REGISTER(test_binary_search_list_limited__shall_find_last_item),
    REGISTER(test_binary_search_list_limited__shall_find_first_item_in_ambiguous_values),
    REGISTER(test_binary_search_list_limited__shall_find_middle_item_in_ambiguous_values),
    REGISTER(test_binary_search_list_limited__shall_find_last_item_in_ambiguous_values),
    REGISTER(test_binary_search_list_limited__shall_find_slot_at_beginning),
    REGISTER(test_binary_search_list_limited__shall_find_slot_in_the_middle),
    REGISTER(test_binary_search_list_limited__shall_find_slot_at_the_end),
    REGISTER(test_binary_search_list_limited__shall_find_slot_at_beginning_in_ambiguous_values),
    REGISTER(test_binary_search_list_limited__shall_find_slot_in_the_middle_in_ambiguous_values),
    REGISTER(test_binary_search_list_limited__shall_find_slot_at_the_end_in_ambiguous_values),
};

// Unlike the binary search, a hit in a list of pairs must be the first of the two: middle index 8
// becomes 16, the value there is 90, and 16 is accepted but 17 is not. The missing value is 19,
// just below the 20 at index 1, and there any negative result will do.
constexpr Registration LINEAR_SEARCH_TESTS[] = {
    REGISTER(test_linear_search_list__shall_find_first_item),
    REGISTER(test_linear_search_list__shall_find_middle_item),
    REGISTER(test_linear_search_list__shall_find_last_item),
    REGISTER(test_linear_search_list__shall_find_first_item_in_ambiguous_values),
    REGISTER(test_linear_search_list__shall_find_middle_item_in_ambiguous_values),
    REGISTER(test_linear_search_list__shall_find_last_item_in_ambiguous_values),
    REGISTER(test_linear_search_list__shall_not_find_missing_value),
};

// The order of this table, and of each suite's table, is the order of the report.
constexpr SuiteRegistrations SUITES[] = {
    {"test_list", LIST_TESTS},
    {"test_stopwatch", STOPWATCH_TESTS},
    {"test_sorting_criteria", SORTING_CRITERIA_TESTS},
    {"test_bubble_sort", BUBBLE_SORT_TESTS},
    {"test_insertion_sort", INSERTION_SORT_TESTS},
    {"test_merge_sort", MERGE_SORT_TESTS},
    {"test_quick_sort", QUICK_SORT_TESTS},
    {"test_insertion_sort_binary_search", INSERTION_SORT_BINARY_SEARCH_TESTS},
    {"test_sorting", SORTING_TESTS},
    {"test_binary_search", BINARY_SEARCH_TESTS},
    {"test_linear_search", LINEAR_SEARCH_TESTS},
};

#undef REGISTER
// clang-format on

} // namespace

// Gives callers the suites in report order without adding or running anything.
std::span<const SuiteRegistrations> registered_suites() {
    // The array converts to a span of its address and its length, 11 suites at present. SUITES has
    // static storage duration, so the span stays valid after the return and for as long as the
    // program runs.
    return SUITES;
}

// The test driver calls this once, before run_tests. No record is kept of what was added, so a
// second call would pass every row to add_test again.
void add_registered_suites() {
    // Suites go in table order, from test_list to test_linear_search, and the rows of one suite
    // are finished before the next begins, which keeps each suite's tests together.
    for (const SuiteRegistrations& suite : SUITES) {
        for (const Registration& test : suite.tests) {
            // The name is a string literal made from the function's identifier, so its text
            // outlives this loop and can still be read when the tests run.
            add_test(test.test_function, test.name);
        }
    }
}

// Looks the name up by a scan from the top of SUITES. The match is exact and case-sensitive and
// includes the prefix: "test_list" finds the list tests, while "list" or "Test_List" finds
// nothing. A null name is allowed and gives the same empty result as an unknown one.
std::span<const Registration> suite_tests(const char* suite) {
    for (const SuiteRegistrations& registrations : SUITES) {
        // The null test has to stay to the left of the comparison: && then skips strcmp, whose
        // behaviour is undefined for a null pointer. strcmp returns 0 for equal strings.
        if (suite != nullptr && std::strcmp(registrations.suite, suite) == 0) {
            // The first match ends the search. If two rows of SUITES had the same suite name, the
            // later one would be out of reach here, although add_registered_suites would still add
            // its tests, so suite names must be unique.
            return registrations.tests;
        }
    }
    // An empty span, over which a range loop simply does nothing. Every suite in the table has at
    // least one test, so an empty result tells the caller that the name was null or unknown.
    return {};
}
