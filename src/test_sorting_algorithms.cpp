// test_sorting_algorithms.cpp - the shared check behind the five sorting algorithm suites.
#include "test_sorting_algorithms.h"

#include "list.h"
#include "sorting.h"

#include <cstddef>

namespace {

constexpr int RANDOM_VALUE_CNT = 16;
constexpr int REPEATED_VALUE = 42;
// The random values plus the three repeated ones.
constexpr int MAX_ARRAY_LENGTH = RANDOM_VALUE_CNT + 3;

constexpr char VALID_LIST_MSG[] = "Expected valid list";
constexpr char PREPARATION_MSG[] =
    "Expected that all elements are in reverse %s order as required for preparation";
constexpr char ORDER_MSG[] = "Expected that all elements are in %s order";

// Number of leading values that are in order by `criterion`, counted from 1.
std::size_t ordered_run(const int* array, std::size_t length, criterion_fn* criterion) {
    std::size_t i = 1;
    while (i < length && criterion(array[i - 1], array[i])) {
        ++i;
    }
    return i;
}

// A new list, asserted valid, of the random values and, when `multiple`, the three repeated ones
// at indices 0, 1 and 10.
IntList obtain_random_list(TestCase* tc, bool multiple) {
    IntList list = list_obtain();
    assert_true(list_is_valid(list), tc, format_msg(VALID_LIST_MSG), __FILE__, __LINE__);
    init_list_random(list, RANDOM_VALUE_CNT);
    if (multiple) {
        list_insert_at(list, 0, REPEATED_VALUE);
        list_insert_at(list, 0, REPEATED_VALUE);
        list_insert_at(list, 10, REPEATED_VALUE);
    }
    return list;
}

} // namespace

void _assert_sorted_list(TestCase* tc, const char* direction_txt, list_sorting_fn* sorter,
                         criterion_fn* criterion, criterion_fn* reverse_criterion, bool multiple) {
    IntList list = obtain_random_list(tc, multiple);
    if (reverse_criterion != nullptr) {
        sorter(list, reverse_criterion);
        int i = 1;
        while (i < list_get_size(list) &&
               reverse_criterion(list_get_at(list, static_cast<unsigned int>(i - 1)),
                                 list_get_at(list, static_cast<unsigned int>(i)))) {
            ++i;
        }
        assert_true(i == list_get_size(list), tc, format_msg(PREPARATION_MSG, direction_txt),
                    __FILE__, __LINE__);
    }
    sorter(list, criterion);
    int i = 1;
    while (i < list_get_size(list) && criterion(list_get_at(list, static_cast<unsigned int>(i - 1)),
                                                list_get_at(list, static_cast<unsigned int>(i)))) {
        ++i;
    }
    assert_true(i == list_get_size(list), tc, format_msg(ORDER_MSG, direction_txt), __FILE__,
                __LINE__);
    list_release(&list);
}

void _assert_sorted_array(TestCase* tc, const char* direction_txt, array_sorting_fn* sorter,
                          criterion_fn* criterion, criterion_fn* reverse_criterion, bool multiple) {
    // The values come from a list filled as the list check fills its own, so both draw from the
    // one generator in the same way.
    IntList list = obtain_random_list(tc, multiple);
    int array[MAX_ARRAY_LENGTH] = {};
    std::size_t length = 0;
    while (length < MAX_ARRAY_LENGTH && static_cast<int>(length) < list_get_size(list)) {
        array[length] = list_get_at(list, static_cast<unsigned int>(length));
        ++length;
    }
    list_release(&list);

    if (reverse_criterion != nullptr) {
        sorter(array, length, reverse_criterion);
        assert_true(ordered_run(array, length, reverse_criterion) == length, tc,
                    format_msg(PREPARATION_MSG, direction_txt), __FILE__, __LINE__);
    }
    sorter(array, length, criterion);
    assert_true(ordered_run(array, length, criterion) == length, tc,
                format_msg(ORDER_MSG, direction_txt), __FILE__, __LINE__);
}
