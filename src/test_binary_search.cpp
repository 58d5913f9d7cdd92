// test_binary_search.cpp - binary search in lists of multiples of ten, plain and limited.
#include "test_binary_search.h"

#include "binary_search.h"
#include "list.h"
#include "sorting_criteria.h"

#include <cstdlib>

namespace {

// Searches the list 10, 20, ..., list_size * 10 (each value twice in a row with `multiple`)
// ascending: with the limited search when `search_limit` is below the list's size, else with the
// plain one. A non-negative `search_val_idx` searches the value stored there and expects that
// index (or the other one of its pair); a negative one searches the absent value just below the
// value at |search_val_idx| and expects exactly the negated slot. With `multiple`, the limit and
// the index are doubled so that they refer to the same values in the list of pairs.
void _assert_find_in_list(TestCase* tc, int list_size, int search_limit, int search_val_idx,
                          bool multiple) {
    IntList list = list_obtain();
    assert_true(list_is_valid(list), tc, format_msg("Expected valid list"), __FILE__, __LINE__);

    for (int i = 1; i <= list_size; ++i) {
        list_insert(list, i * 10);
        if (multiple) {
            list_insert(list, i * 10);
        }
    }
    if (multiple) {
        search_limit *= 2;
        search_val_idx *= 2;
    }
    int search_val = list_get_at(list, static_cast<unsigned int>(std::abs(search_val_idx)));
    if (search_val_idx < 0) {
        search_val -= 1;
    }

    int res_idx = 0;
    if (search_limit < list_get_size(list)) {
        res_idx = binary_search_list_limited(list, search_limit, is_in_asc_order, search_val);
    } else {
        res_idx = binary_search_list(list, is_in_asc_order, search_val);
    }

    if (multiple && search_val_idx >= 0) {
        assert_true(res_idx == search_val_idx || res_idx == search_val_idx + 1, tc,
                    format_msg("Expected item %d @ index %d or %d but was %d", search_val,
                               search_val_idx, search_val_idx + 1, res_idx),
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

void test_binary_search_list__shall_find_first_item(TestCase* tc) {
    _assert_find_in_list(tc, 16, 16, 0, false);
}

void test_binary_search_list__shall_find_middle_item(TestCase* tc) {
    _assert_find_in_list(tc, 16, 16, 8, false);
}

void test_binary_search_list__shall_find_last_item(TestCase* tc) {
    _assert_find_in_list(tc, 16, 16, 15, false);
}

void test_binary_search_list__shall_find_first_item_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 16, 0, true);
}

void test_binary_search_list__shall_find_middle_item_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 16, 8, true);
}

void test_binary_search_list__shall_find_last_item_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 16, 15, true);
}

void test_binary_search_list__shall_find_slot_at_beginning(TestCase* tc) {
    _assert_find_in_list(tc, 16, 16, -1, false);
}

void test_binary_search_list__shall_find_slot_in_the_middle(TestCase* tc) {
    _assert_find_in_list(tc, 16, 16, -7, false);
}

void test_binary_search_list__shall_find_slot_at_the_end(TestCase* tc) {
    _assert_find_in_list(tc, 16, 16, -15, false);
}

void test_binary_search_list__shall_find_slot_at_beginning_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 16, -1, true);
}

void test_binary_search_list__shall_find_slot_in_the_middle_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 16, -8, true);
}

void test_binary_search_list__shall_find_slot_at_the_end_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 16, -15, true);
}

void test_binary_search_list_limited__shall_find_first_item(TestCase* tc) {
    _assert_find_in_list(tc, 16, 10, 0, false);
}

void test_binary_search_list_limited__shall_find_middle_item(TestCase* tc) {
    _assert_find_in_list(tc, 16, 10, 5, false);
}

void test_binary_search_list_limited__shall_find_last_item(TestCase* tc) {
    _assert_find_in_list(tc, 16, 10, 9, false);
}

void test_binary_search_list_limited__shall_find_first_item_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 10, 0, true);
}

void test_binary_search_list_limited__shall_find_middle_item_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 10, 5, true);
}

void test_binary_search_list_limited__shall_find_last_item_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 10, 9, true);
}

void test_binary_search_list_limited__shall_find_slot_at_beginning(TestCase* tc) {
    _assert_find_in_list(tc, 16, 10, -1, false);
}

void test_binary_search_list_limited__shall_find_slot_in_the_middle(TestCase* tc) {
    _assert_find_in_list(tc, 16, 10, -5, false);
}

void test_binary_search_list_limited__shall_find_slot_at_the_end(TestCase* tc) {
    _assert_find_in_list(tc, 16, 10, -9, false);
}

void test_binary_search_list_limited__shall_find_slot_at_beginning_in_ambiguous_values(
    TestCase* tc) {
    _assert_find_in_list(tc, 16, 10, -1, true);
}

void test_binary_search_list_limited__shall_find_slot_in_the_middle_in_ambiguous_values(
    TestCase* tc) {
    _assert_find_in_list(tc, 16, 10, -5, true);
}

void test_binary_search_list_limited__shall_find_slot_at_the_end_in_ambiguous_values(TestCase* tc) {
    _assert_find_in_list(tc, 16, 10, -9, true);
}
