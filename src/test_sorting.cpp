// test_sorting.cpp - the sorting front end's suite: names, random filling and dispatch.
#include "test_sorting.h"

#include "list.h"
#include "sorting.h"
#include "sorting_criteria.h"

namespace {

// Checks the sorting front end through its public calls: algorithm names must be non-empty text,
// random filling must give the requested number of values, and sort_list must order a list by the
// algorithm and criterion it is given. Each list test obtains its own list, fills it before
// sorting, and releases it after the last read. The order is judged by walking neighbours and
// comparing the index reached with the list's size.
constexpr int RANDOM_LIST_SIZE = 16;

// The null test comes first, so text[0] is read only through a non-null pointer.
bool is_non_empty_text(const char* text) {
    return text != nullptr && text[0] != '\0';
}

int value_at(IntList list, int index) {
    return list_get_at(list, static_cast<unsigned int>(index));
}

// Walks the list while neighbours are in order, by direct comparison rather than through a
// criterion; ends at the list's size when the whole list is ordered.
int ordered_prefix_end(IntList list, bool ascending) {
    // Starting at 1 gives the first value no neighbour to compare with. A single value yields 1,
    // its size, while an empty list also yields 1 and so does not match its size of 0.
    int i = 1;
    // Both comparisons accept equal neighbours, since random values may repeat. For 3, 5, 4
    // ascending, 3 <= 5 moves i to 2, then 5 <= 4 fails and 2 is returned instead of 3.
    while (i < list_get_size(list) && (ascending ? value_at(list, i - 1) <= value_at(list, i)
                                                 : value_at(list, i - 1) >= value_at(list, i))) {
        ++i;
    }
    return i;
}

} // namespace

void test_sorting_get_algorithm_name__shall_provide_name(TestCase* tc) {
    const char* name = get_algorithm_name(BUBBLE_SORT);
    assert_true(is_non_empty_text(name), tc, format_msg("Expected name for bubble sort algorithm"),
                __FILE__, __LINE__);

    name = get_algorithm_name(INSERTION_SORT);
    assert_true(is_non_empty_text(name), tc,
                format_msg("Expected name for insertion sort algorithm"), __FILE__, __LINE__);
}

void test_sorting_init_list_random__shall_initialize_the_list(TestCase* tc) {
    IntList list = list_obtain();
    if (!list_is_valid(list)) {
        return;
    }
    init_list_random(list, RANDOM_LIST_SIZE);
    assert_true(list_get_size(list) == RANDOM_LIST_SIZE, tc,
                format_msg("Expected that the list was initialized with a number of values"),
                __FILE__, __LINE__);
    list_release(&list);
}

void test_sorting_sort_list__shall_sort_the_list_ascending(TestCase* tc) {
    IntList list = list_obtain();
    if (!list_is_valid(list)) {
        return;
    }
    init_list_random(list, RANDOM_LIST_SIZE);
    sort_list(list, BUBBLE_SORT, is_in_asc_order);

    const int i = ordered_prefix_end(list, true);
    assert_true(i == list_get_size(list), tc,
                format_msg("Expected that all elements are in ascending order"), __FILE__,
                __LINE__);
    // assert_true returns after a failure too, so the list is released whether or not the check
    // passed.
    list_release(&list);
}

void test_sorting_sort_list__shall_sort_the_list_descending(TestCase* tc) {
    IntList list = list_obtain();
    if (!list_is_valid(list)) {
        return;
    }
    init_list_random(list, RANDOM_LIST_SIZE);
    // This test uses insertion sort and the ascending one bubble sort, so between them both
    // algorithms are dispatched.
    sort_list(list, INSERTION_SORT, is_in_desc_order);

    const int i = ordered_prefix_end(list, false);
    assert_true(i == list_get_size(list), tc,
                format_msg("Expected that all elements are in descending order"), __FILE__,
                __LINE__);
    list_release(&list);
}
