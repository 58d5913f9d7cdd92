// test_linear_search.cpp - linear search in lists of multiples of ten.
#include "test_linear_search.h"

#include "linear_search.h"
#include "list.h"

#include <cstdlib>

namespace {

// Searches the list 10, 20, ..., list_size * 10 (each value twice in a row with `multiple`). A
// non-negative `search_val_idx` searches the value stored there and expects that index, the first
// of its pair; a negative one searches the absent value just below the value at |search_val_idx|
// and expects a negative result. With `multiple` the index is doubled so that it refers to the
// same value in the list of pairs.
void _assert_find_in_list(TestCase* tc, int list_size, int search_val_idx, bool multiple) {
    IntList list = list_obtain();
    assert_true(list_is_valid(list), tc, format_msg("Expected valid list"), __FILE__, __LINE__);

    for (int i = 1; i <= list_size; ++i) {
        list_insert(list, i * 10);
        if (multiple) {
            list_insert(list, i * 10);
        }
    }
    if (multiple) {
        search_val_idx *= 2;
    }
    int search_val = list_get_at(list, static_cast<unsigned int>(std::abs(search_val_idx)));
    if (search_val_idx < 0) {
        search_val -= 1;
    }

    const int res_idx = linear_search_list(list, search_val);

    if (search_val_idx < 0) {
        assert_true(res_idx < 0, tc,
                    format_msg("Expected item %d not found but got index %d", search_val, res_idx),
                    __FILE__, __LINE__);
    } else {
        assert_true(res_idx == search_val_idx, tc,
                    format_msg("Expected item %d @ index %d but was %d", search_val, search_val_idx,
                               res_idx),
                    __FILE__, __LINE__);
    }
    list_release(&list);
}

} // namespace

void test_linear_search_list__shall_find_first_item(TestCase* tc) {
    _assert_find_in_list(tc, 16, 0, false);
}

void test_linear_search_list__shall_find_middle_item(TestCase* tc) {
    _assert_find_in_list(tc, 16, 8, false);
}

void test_linear_search_list__shall_find_last_item(TestCase* tc) {
    _assert_find_in_list(tc, 16, 15, false);
}

void test_linear_search_list__shall_find_first_item_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 0, true);
}

void test_linear_search_list__shall_find_middle_item_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 8, true);
}

void test_linear_search_list__shall_find_last_item_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 15, true);
}

void test_linear_search_list__shall_not_find_missing_value(TestCase* tc) {
    _assert_find_in_list(tc, 16, -1, false);
}
