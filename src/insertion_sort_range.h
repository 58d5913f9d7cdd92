// insertion_sort_range.h - private: the array insertion sort by shifting, shared by the array
// sorts.
#pragma once

// Orders first..last so that precedes(earlier, later) holds for neighbours, calling
// precedes(array[j], current) from the right until it holds. Stable: a value moves only past
// values that may not stand before it, and moves once per step it travels.
template <typename Precedes>
void insertion_sort_range(int* first, const int* last, Precedes precedes) {
    if (last - first < 2) {
        return;
    }
    for (int* current = first + 1; current != last; ++current) {
        const int value = *current;
        int* hole = current;
        for (; hole != first && !precedes(*(hole - 1), value); --hole) {
            *hole = *(hole - 1);
        }
        *hole = value;
    }
}
