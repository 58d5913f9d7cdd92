// bubble_sort.cpp - bubble sort with early exit over the list operations and over arrays.
#include "bubble_sort.h"

#include "known_order.h"
#include "list.h"

namespace {

// The passes over the list; `criterion` is a callable with the criterion's results.
template <typename Criterion> void bubble_passes(IntList list, int size, Criterion criterion) {
    for (int i = 0; i < size - 1; ++i) {
        bool swapped = false;
        // The last i positions are final, so each pass is one comparison shorter.
        for (int j = 0; j < size - i - 1; ++j) {
            const int current = list_get_at(list, static_cast<unsigned int>(j));
            const int next = list_get_at(list, static_cast<unsigned int>(j + 1));
            if (!criterion(current, next)) {
                list_swap(list, static_cast<unsigned int>(j), static_cast<unsigned int>(j + 1));
                swapped = true;
            }
        }
        if (!swapped) {
            return;
        }
    }
}

template <typename Criterion> void bubble_passes(int* array, int length, Criterion criterion) {
    for (int i = 0; i < length - 1; ++i) {
        bool swapped = false;
        // The value that travels up the pass stays in a register and is written once it stops;
        // the criterion sees the same pairs as with a swap at every step.
        int carried = array[0];
        for (int j = 0; j < length - i - 1; ++j) {
            const int next = array[j + 1];
            const bool in_order = criterion(carried, next);
            array[j] = in_order ? carried : next;
            carried = in_order ? next : carried;
            swapped = swapped || !in_order;
        }
        array[length - i - 1] = carried;
        if (!swapped) {
            return;
        }
    }
}

} // namespace

void bubble_sort_list(IntList list, criterion_fn* criterion) {
    if (!list_is_valid(list) || criterion == nullptr) {
        return;
    }
    const int size = list_get_size(list);
    if (size < 2) {
        return;
    }
    with_criterion(criterion, [&](auto precedes) { bubble_passes(list, size, precedes); });
}

void bubble_sort_array(int* array, int length, criterion_fn* criterion) {
    if (array == nullptr || criterion == nullptr || length < 2) {
        return;
    }
    with_criterion(criterion, [&](auto precedes) { bubble_passes(array, length, precedes); });
}
