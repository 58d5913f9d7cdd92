// bubble_sort.cpp - bubble sort with early exit over the list operations and over arrays.
#include "bubble_sort.h"

#include "list.h"

#include <utility>

void bubble_sort_list(IntList list, criterion_fn* criterion) {
    if (!list_is_valid(list) || criterion == nullptr) {
        return;
    }
    const int size = list_get_size(list);
    if (size < 2) {
        return;
    }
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

void bubble_sort_array(int* array, int length, criterion_fn* criterion) {
    if (array == nullptr || criterion == nullptr || length < 2) {
        return;
    }
    for (int i = 0; i < length - 1; ++i) {
        bool swapped = false;
        for (int j = 0; j < length - i - 1; ++j) {
            if (!criterion(array[j], array[j + 1])) {
                std::swap(array[j], array[j + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            return;
        }
    }
}
