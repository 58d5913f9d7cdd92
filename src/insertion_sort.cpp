// insertion_sort.cpp - insertion sort by adjacent swaps over the list operations, and over arrays
// by shifting.
#include "insertion_sort.h"

#include "insertion_sort_range.h"
#include "known_order.h"
#include "list.h"

namespace {

// The insertion steps; `criterion` is a callable with the criterion's results.
template <typename Criterion> void insert_each(IntList list, int size, Criterion criterion) {
    for (int i = 1; i < size; ++i) {
        const int current = list_get_at(list, static_cast<unsigned int>(i));
        // `current` travels down one place per swap; an element that may stand before it (an
        // equal one included) stops it, so equal values keep their order.
        for (int j = i - 1;
             j >= 0 && !criterion(list_get_at(list, static_cast<unsigned int>(j)), current); --j) {
            list_swap(list, static_cast<unsigned int>(j), static_cast<unsigned int>(j + 1));
        }
    }
}

} // namespace

void insertion_sort_list(IntList list, criterion_fn* criterion) {
    if (!list_is_valid(list) || criterion == nullptr) {
        return;
    }
    const int size = list_get_size(list);
    if (size < 2) {
        return;
    }
    with_criterion(criterion, [&](auto precedes) { insert_each(list, size, precedes); });
}

void insertion_sort_array(int* array, int length, criterion_fn* criterion) {
    if (array == nullptr || criterion == nullptr || length < 2) {
        return;
    }
    with_criterion(criterion,
                   [&](auto precedes) { insertion_sort_range(array, array + length, precedes); });
}
