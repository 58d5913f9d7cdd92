// merge_sort.cpp - merge sort through temporary lists, and merge sort over arrays with one
// scratch buffer (in place by rotations when no buffer can be had).
#include "merge_sort.h"

#include "insertion_sort.h"
#include "known_order.h"
#include "list.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

// Merges the ordered lists `left` and `right` onto the end of `list`, emptying both; on equal
// heads the left value goes first, which keeps equal values in order. Stops when `list` cannot
// take a value, leaving the rest in `left` and `right`.
void merge_sort_list_merge(IntList list, IntList left, IntList right, criterion_fn* criterion) {
    while (!list_is_empty(left) && !list_is_empty(right)) {
        IntList source = criterion(list_get_at(left, 0), list_get_at(right, 0)) ? left : right;
        const int before = list_get_size(source);
        list_transfer_head(source, list);
        if (list_get_size(source) == before) {
            return;
        }
    }
    list_append(list, left);
    list_append(list, right);
}

// Moves the values of `list` into the empty `result` in sorted order and returns `result`.
// Returns null instead when the tracker refused a temporary list or a growth; every value is then
// back in `list`, in an order that keeps equal values as they were. Putting values back never
// needs growth: `list` has held all of them before.
IntList merge_sort_list_divide_merge(IntList list, IntList result, criterion_fn* criterion) {
    const int size = list_get_size(list);
    if (size <= 1) {
        list_append(result, list);
        return list_is_empty(list) ? result : nullptr;
    }
    IntList left = list_obtain();
    IntList right = list_obtain();
    IntList left_result = list_obtain();
    IntList right_result = list_obtain();
    IntList sorted = nullptr;
    if (list_is_valid(left) && list_is_valid(right) && list_is_valid(left_result) &&
        list_is_valid(right_result)) {
        list_split(list, left, right, static_cast<unsigned int>(size / 2));
        // A split that could not move every value moves none, and the list keeps them all.
        if (list_is_empty(list)) {
            if (merge_sort_list_divide_merge(left, left_result, criterion) == nullptr) {
                list_append(list, left);
                list_append(list, right);
            } else if (merge_sort_list_divide_merge(right, right_result, criterion) == nullptr) {
                list_append(list, left_result);
                list_append(list, right);
            } else {
                merge_sort_list_merge(result, left_result, right_result, criterion);
                if (list_is_empty(left_result) && list_is_empty(right_result)) {
                    sorted = result;
                } else {
                    list_append(list, result);
                    list_append(list, left_result);
                    list_append(list, right_result);
                }
            }
        }
    }
    list_release(&left);
    list_release(&right);
    list_release(&left_result);
    list_release(&right_result);
    return sorted;
}

// Stable merge of the ordered runs first..middle and middle..last without extra memory: the
// longer run is cut in half, the matching cut of the other run is found by binary search, the
// two inner pieces are rotated into place and both halves are merged the same way.
void merge_in_place(int* first, int* middle, int* last, criterion_fn* criterion) {
    const std::ptrdiff_t left_len = middle - first;
    const std::ptrdiff_t right_len = last - middle;
    if (left_len == 0 || right_len == 0) {
        return;
    }
    if (left_len + right_len == 2) {
        if (!criterion(*first, *middle)) {
            std::iter_swap(first, middle);
        }
        return;
    }
    int* left_cut = nullptr;
    int* right_cut = nullptr;
    if (left_len > right_len) {
        left_cut = first + left_len / 2;
        // Right values that must stand strictly before the cut value move in front of it.
        right_cut = std::lower_bound(middle, last, *left_cut, [criterion](int later, int earlier) {
            return !criterion(earlier, later);
        });
    } else {
        right_cut = middle + right_len / 2;
        // Left values equal to the cut value stay in front of it.
        left_cut = std::upper_bound(first, middle, *right_cut, [criterion](int later, int earlier) {
            return !criterion(earlier, later);
        });
    }
    int* new_middle = std::rotate(left_cut, middle, right_cut);
    merge_in_place(first, left_cut, new_middle, criterion);
    merge_in_place(new_middle, right_cut, last, criterion);
}

void merge_sort_in_place(int* first, int* last, criterion_fn* criterion) {
    if (last - first < 2) {
        return;
    }
    int* middle = first + (last - first) / 2;
    merge_sort_in_place(first, middle, criterion);
    merge_sort_in_place(middle, last, criterion);
    merge_in_place(first, middle, last, criterion);
}

// The array merge sort for the two known orders: insertion-sorted runs, merged back and forth
// between the array and the scratch buffer so that no level copies, by a merge without
// unpredictable branches. Merges whose halves are already in order, or in reverse order as a
// whole, become copies.
namespace fast {

// Ranges up to this length are insertion-sorted.
constexpr std::ptrdiff_t RUN = 16;

// Stable: a value moves only past values that it must strictly precede.
template <typename Less> void insertion_sort(int* first, const int* last, Less less) {
    for (int* current = first + 1; current < last; ++current) {
        const int value = *current;
        int* hole = current;
        while (hole != first && less(value, *(hole - 1))) {
            *hole = *(hole - 1);
            --hole;
        }
        *hole = value;
    }
}

// Merges the ordered runs [a, a_end) and [b, b_end) into `out`; on ties the value from `a` goes
// first.
template <typename Less>
void merge(const int* a, const int* a_end, const int* b, const int* b_end, int* out, Less less) {
    while (a != a_end && b != b_end) {
        // Neither run can run out within this many steps, so the steps test no bound.
        for (std::ptrdiff_t steps = std::min(a_end - a, b_end - b); steps > 0; --steps) {
            const bool take_b = less(*b, *a);
            *out++ = take_b ? *b : *a;
            b += take_b;
            a += !take_b;
        }
    }
    out = std::copy(a, a_end, out);
    std::copy(b, b_end, out);
}

// The same merge, filled from both ends at once: the front and the back each depend only on
// their own previous step, so the two chains of loads and comparisons overlap. Each end sees
// the whole runs, so each is a plain merge from its side; together they stop before their
// outputs meet, and the plain merge fills what is left between them.
template <typename Less>
void merge_both_ends(const int* a, const int* a_end, const int* b, const int* b_end, int* out,
                     Less less) {
    const int* a_front = a;
    const int* b_front = b;
    int* out_front = out;
    const int* a_back = a_end;
    const int* b_back = b_end;
    int* out_back = out + ((a_end - a) + (b_end - b));
    for (;;) {
        const std::ptrdiff_t steps = std::min(
            {a_end - a_front, b_end - b_front, a_back - a, b_back - b, (out_back - out_front) / 2});
        if (steps <= 0) {
            break;
        }
        for (std::ptrdiff_t i = 0; i < steps; ++i) {
            const bool front_b = less(*b_front, *a_front);
            *out_front++ = front_b ? *b_front : *a_front;
            b_front += front_b;
            a_front += !front_b;
            // From the back, equal values leave the one from `b` last.
            const bool back_a = less(*(b_back - 1), *(a_back - 1));
            *--out_back = back_a ? *(a_back - 1) : *(b_back - 1);
            a_back -= back_a;
            b_back -= !back_a;
        }
    }
    merge(a_front, a_back, b_front, b_back, out_front, less);
}

// Sorts the `count` values at `values`. The result ends in `other` when `into_other` is set,
// else in `values`; the rest of the two ranges is scratch.
template <typename Less>
void sort_into(int* values, int* other, std::ptrdiff_t count, bool into_other, Less less) {
    if (count <= RUN) {
        insertion_sort(values, values + count, less);
        if (into_other) {
            std::copy(values, values + count, other);
        }
        return;
    }
    const std::ptrdiff_t half = count / 2;
    // Both halves end where this level does not want its result, so the merge moves them over.
    sort_into(values, other, half, !into_other, less);
    sort_into(values + half, other + half, count - half, !into_other, less);
    const int* from = into_other ? values : other;
    int* to = into_other ? other : values;
    if (!less(from[half], from[half - 1])) {
        std::copy(from, from + count, to);
    } else if (less(from[count - 1], from[0])) {
        // Every value of the second half must precede every value of the first.
        std::copy(from, from + half, std::copy(from + half, from + count, to));
    } else {
        merge_both_ends(from, from + half, from + half, from + count, to, less);
    }
}

} // namespace fast

// Sorts array[low..high) through the same range of `scratch`.
void merge_sort_with_buffer(int* array, int* scratch, int low, int high, criterion_fn* criterion) {
    if (high - low < 2) {
        return;
    }
    const int mid = low + (high - low) / 2;
    merge_sort_with_buffer(array, scratch, low, mid, criterion);
    merge_sort_with_buffer(array, scratch, mid, high, criterion);
    int i = low;
    int j = mid;
    int k = low;
    while (i < mid && j < high) {
        scratch[k++] = criterion(array[i], array[j]) ? array[i++] : array[j++];
    }
    k = static_cast<int>(std::copy(array + i, array + mid, scratch + k) - scratch);
    std::copy(array + j, array + high, scratch + k);
    std::copy(scratch + low, scratch + high, array + low);
}

} // namespace

void merge_sort_list(IntList list, criterion_fn* criterion) {
    if (criterion == nullptr) {
        return;
    }
    IntList result = list_obtain();
    if (!list_is_valid(result)) {
        // Without a result list the values are ordered where they are.
        insertion_sort_list(list, criterion);
        return;
    }
    if (merge_sort_list_divide_merge(list, result, criterion) == nullptr) {
        // The values are back in the list, equal values in their first order, so a stable sort
        // in place gives the same order the merge would have given.
        insertion_sort_list(list, criterion);
    } else {
        // The list's own buffer held these values before, so the append cannot be refused.
        list_clear(list);
        list_append(list, result);
    }
    list_release(&result);
}

void merge_sort_array(int* array, int length, criterion_fn* criterion) {
    if (array == nullptr || criterion == nullptr || length < 2) {
        return;
    }
    auto* scratch = static_cast<int*>(std::malloc(static_cast<std::size_t>(length) * sizeof(int)));
    if (scratch == nullptr) {
        merge_sort_in_place(array, array + length, criterion);
        return;
    }
    if (!visit_known_order(
            criterion, [&](auto less) { fast::sort_into(array, scratch, length, false, less); })) {
        merge_sort_with_buffer(array, scratch, 0, length, criterion);
    }
    std::free(scratch);
}
