// insertion_sort_binary_search.cpp - insertion sort that finds each value's place by binary
// search, over the list operations and over arrays.
#include "insertion_sort_binary_search.h"

#include "binary_search.h"
#include "known_order.h"
#include "list.h"

#include <cstring>

void insertion_sort_binsearch_list(IntList list, criterion_fn* criterion) {
    if (!list_is_valid(list) || criterion == nullptr) {
        return;
    }
    const int size = list_get_size(list);
    if (size < 2) {
        return;
    }
    for (int i = 1; i < size; ++i) {
        const int current = list_get_at(list, static_cast<unsigned int>(i));
        // The search runs over a copy of the sorted first i values.
        IntList temp = list_obtain();
        for (int k = 0; k < i; ++k) {
            list_insert(temp, list_get_at(list, static_cast<unsigned int>(k)));
            if (list_get_size(temp) != k + 1) {
                break;
            }
        }
        // When the tracker refused the copy (or its growth), the list's own prefix holds the same
        // values and yields the same place; a missing copy must not be read as place 1.
        IntList searched = list_get_size(temp) == i ? temp : list;
        int pos = binary_search_list_limited(searched, i, criterion, current);
        // A found index and a negated insertion slot are both valid places for `current`.
        if (pos < 0) {
            pos = -pos;
        }
        if (pos < i) {
            // Removing first keeps the size below the capacity, so the insert never grows.
            list_remove_at(list, static_cast<unsigned int>(i));
            list_insert_at(list, static_cast<unsigned int>(pos), current);
        }
        list_release(&temp);
    }
}

namespace {

// The insertion steps over an array; `criterion` is a callable with the criterion's results.
template <typename Criterion> void place_each(int* array, int length, Criterion criterion) {
    for (int i = 1; i < length; ++i) {
        const int current = array[i];
        // The place after every value that may stand before `current`, so equal values keep
        // their order.
        int left = 0;
        int right = i;
        while (left < right) {
            const int mid = left + (right - left) / 2;
            if (criterion(array[mid], current)) {
                left = mid + 1;
            } else {
                right = mid;
            }
        }
        if (left < i) {
            std::memmove(array + left + 1, array + left,
                         static_cast<std::size_t>(i - left) * sizeof(int));
            array[left] = current;
        }
    }
}

} // namespace

void insertion_sort_binsearch_array(int* array, int length, criterion_fn* criterion) {
    if (array == nullptr || criterion == nullptr || length < 2) {
        return;
    }
    with_criterion(criterion, [&](auto precedes) { place_each(array, length, precedes); });
}
