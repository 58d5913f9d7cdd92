// quick_sort.cpp - quick sort with a last-element pivot over the list operations, and quick
// sorts over arrays.
#include "quick_sort.h"

#include "insertion_sort.h"
#include "known_order.h"
#include "list.h"
#include "pattern_defeating_sort.h"

#include <algorithm>
#include <utility>

namespace {

// Moves every value of low..high that may stand before the last one (equal values included) to
// its left and the rest to its right; returns the pivot's final index.
int partition_list(IntList list, int low, int high, criterion_fn* criterion) {
    const int pivot_value = list_get_at(list, static_cast<unsigned int>(high));
    int i = low - 1;
    for (int j = low; j < high; ++j) {
        if (criterion(list_get_at(list, static_cast<unsigned int>(j)), pivot_value)) {
            ++i;
            list_swap(list, static_cast<unsigned int>(i), static_cast<unsigned int>(j));
        }
    }
    list_swap(list, static_cast<unsigned int>(i + 1), static_cast<unsigned int>(high));
    return i + 1;
}

// partition_list for the two known criteria, without a branch on the comparison: the same
// criterion results and every swap that partition_list makes, so the same order at every step.
// Where partition_list leaves a value alone, this one swaps a slot with itself, which changes
// nothing.
template <typename Less> int partition_list_known(IntList list, int low, int high, Less less) {
    const int pivot_value = list_get_at(list, static_cast<unsigned int>(high));
    int i = low - 1;
    for (int j = low; j < high; ++j) {
        // criterion(value, pivot_value) of the known criteria.
        const bool moves = !less(pivot_value, list_get_at(list, static_cast<unsigned int>(j)));
        // j when the value moves, else i + 1, computed by masking so that no branch decides it.
        const int source = (i + 1) + ((j - (i + 1)) & -static_cast<int>(moves));
        list_swap(list, static_cast<unsigned int>(i + 1), static_cast<unsigned int>(source));
        i += static_cast<int>(moves);
    }
    list_swap(list, static_cast<unsigned int>(i + 1), static_cast<unsigned int>(high));
    return i + 1;
}

// Sorts the index range low..high inclusive, partitioning with `partition`. Only the smaller
// part is sorted by recursion and the larger one by the loop, so the depth stays below log2 of
// the range even when every partition is lopsided (ordered or equal values). The parts do not
// overlap, so the order in which they are sorted does not change the result.
template <typename Partition>
void quick_sort_list_helper(IntList list, int low, int high, Partition partition) {
    while (low < high) {
        const int pivot_idx = partition(list, low, high);
        if (pivot_idx - low <= high - pivot_idx) {
            quick_sort_list_helper(list, low, pivot_idx - 1, partition);
            low = pivot_idx + 1;
        } else {
            quick_sort_list_helper(list, pivot_idx + 1, high, partition);
            high = pivot_idx - 1;
        }
    }
}

// The array sort for any other criterion, which need not be a consistent order: a quick sort
// with a median-of-three pivot whose every scan is bounded, which hands a range to heap sort
// once its partitions have gone about twice as deep as balanced ones would, so that no input
// (not even one a criterion decides as it goes) costs more than O(n log n) criterion calls.

// Ranges up to this length are left to the insertion sort.
constexpr int INSERTION_CUTOFF = 16;

// True when `fst` must stand strictly before `snd`.
bool must_precede(criterion_fn* criterion, int fst, int snd) {
    return !criterion(snd, fst);
}

// Orders the first, middle and last value of low..high and returns the middle index: the median
// keeps ordered input from being split lopsidedly, and afterwards array[low] <= pivot <=
// array[high].
int median_of_three(int* array, int low, int high, criterion_fn* criterion) {
    const int mid = low + (high - low) / 2;
    if (must_precede(criterion, array[mid], array[low])) {
        std::swap(array[mid], array[low]);
    }
    if (must_precede(criterion, array[high], array[mid])) {
        std::swap(array[high], array[mid]);
        if (must_precede(criterion, array[mid], array[low])) {
            std::swap(array[mid], array[low]);
        }
    }
    return mid;
}

// The two parts left by a partition: low..left_end and right_begin..high; anything between them
// equals the pivot and is in place.
struct Parts {
    int left_end;
    int right_begin;
};

Parts partition_array(int* array, int low, int high, criterion_fn* criterion) {
    const int pivot = array[median_of_three(array, low, high, criterion)];
    // Both scans stop at values equal to the pivot, so runs of equal values split evenly. The
    // bounds only matter for a criterion that is not a consistent order.
    int i = low;
    int j = high;
    while (i <= j) {
        while (i <= high && must_precede(criterion, array[i], pivot)) {
            ++i;
        }
        while (j >= low && must_precede(criterion, pivot, array[j])) {
            --j;
        }
        if (i <= j) {
            std::swap(array[i], array[j]);
            ++i;
            --j;
        }
    }
    // With a consistent order the first exchange already shrinks both parts; this keeps any other
    // criterion from stalling the sort.
    return {std::min(j, high - 1), std::max(i, low + 1)};
}

// Heap sort of array[low..high] inclusive: O(n log n) criterion calls whatever they answer, and
// every step stays inside the range.
void heap_sort_range(int* array, int low, int high, criterion_fn* criterion) {
    const auto less = [criterion](int fst, int snd) { return must_precede(criterion, fst, snd); };
    std::make_heap(array + low, array + high + 1, less);
    std::sort_heap(array + low, array + high + 1, less);
}

// Partitions allowed along any path of the recursion for an array of `length` values: twice the
// depth of perfectly balanced ones.
int depth_limit(int length) {
    int limit = 0;
    for (int n = length; n > 1; n /= 2) {
        limit += 2;
    }
    return limit;
}

// Sorts array[low..high] inclusive, recursing only into the smaller part; a range that would
// need more than `depth_left` further partitions is heap-sorted instead.
void quick_sort_array_range(int* array, int low, int high, int depth_left,
                            criterion_fn* criterion) {
    while (high - low + 1 > INSERTION_CUTOFF) {
        if (depth_left == 0) {
            heap_sort_range(array, low, high, criterion);
            return;
        }
        --depth_left;
        const Parts parts = partition_array(array, low, high, criterion);
        if (parts.left_end - low < high - parts.right_begin) {
            quick_sort_array_range(array, low, parts.left_end, depth_left, criterion);
            low = parts.right_begin;
        } else {
            quick_sort_array_range(array, parts.right_begin, high, depth_left, criterion);
            high = parts.left_end;
        }
    }
    insertion_sort_array(array + low, high - low + 1, criterion);
}

} // namespace

void quick_sort_list(IntList list, criterion_fn* criterion) {
    if (!list_is_valid(list) || criterion == nullptr) {
        return;
    }
    const int size = list_get_size(list);
    if (size < 2) {
        return;
    }
    const bool known = visit_known_order(criterion, [&](auto less) {
        quick_sort_list_helper(list, 0, size - 1, [less](IntList l, int low, int high) {
            return partition_list_known(l, low, high, less);
        });
    });
    if (!known) {
        quick_sort_list_helper(list, 0, size - 1, [criterion](IntList l, int low, int high) {
            return partition_list(l, low, high, criterion);
        });
    }
}

void quick_sort_array(int* array, int length, criterion_fn* criterion) {
    if (array == nullptr || criterion == nullptr || length < 2) {
        return;
    }
    if (!visit_known_order(criterion, [&](auto less) { pdq::sort(array, length, less); })) {
        quick_sort_array_range(array, 0, length - 1, depth_limit(length), criterion);
    }
}
