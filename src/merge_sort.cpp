// merge_sort.cpp - merge sort through temporary lists, and merge sort over arrays with one
// scratch buffer; either merges in place by rotations when no memory can be had.
#include "merge_sort.h"

#include "insertion_sort_range.h"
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
                // The list held every value before the split, so the merge back into its own
                // buffer never grows; the result, still empty, then takes them with one copy.
                merge_sort_list_merge(list, left_result, right_result, criterion);
                list_append(result, list);
                if (list_is_empty(list)) {
                    sorted = result;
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

// The values of an array, for the merge sort without extra memory.
struct ArrayValues {
    int* array;
    int at(int index) const {
        return array[index];
    }
    void rotate(int first, int middle, int last) const {
        std::rotate(array + first, array + middle, array + last);
    }
};

// The values of a list, reached through its operations.
struct ListValues {
    IntList list;
    int at(int index) const {
        return list_get_at(list, static_cast<unsigned int>(index));
    }
    void reverse(int first, int last) const {
        for (; first + 1 < last; ++first, --last) {
            list_swap(list, static_cast<unsigned int>(first), static_cast<unsigned int>(last - 1));
        }
    }
    void rotate(int first, int middle, int last) const {
        reverse(first, middle);
        reverse(middle, last);
        reverse(first, last);
    }
};

// The first index of low..high at which `holds`, true for a prefix of the range, is false.
template <typename Holds> int partition_index(int low, int high, Holds holds) {
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (holds(mid)) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

// Stable merge of the ordered runs first..middle and middle..last without extra memory: the
// longer run is cut in half, the matching cut of the other run is found by binary search, the
// two inner pieces are rotated into place and both halves are merged the same way.
template <typename Values>
void merge_in_place(const Values& values, int first, int middle, int last,
                    criterion_fn* criterion) {
    const int left_len = middle - first;
    const int right_len = last - middle;
    if (left_len == 0 || right_len == 0) {
        return;
    }
    if (left_len + right_len == 2) {
        if (!criterion(values.at(first), values.at(middle))) {
            values.rotate(first, middle, last);
        }
        return;
    }
    int left_cut = 0;
    int right_cut = 0;
    if (left_len > right_len) {
        left_cut = first + left_len / 2;
        // Right values that must stand strictly before the cut value move in front of it.
        const int cut_value = values.at(left_cut);
        right_cut = partition_index(middle, last,
                                    [&](int i) { return !criterion(cut_value, values.at(i)); });
    } else {
        right_cut = middle + right_len / 2;
        // Left values equal to the cut value stay in front of it.
        const int cut_value = values.at(right_cut);
        left_cut = partition_index(first, middle,
                                   [&](int i) { return criterion(values.at(i), cut_value); });
    }
    values.rotate(left_cut, middle, right_cut);
    const int new_middle = left_cut + (right_cut - middle);
    merge_in_place(values, first, left_cut, new_middle, criterion);
    merge_in_place(values, new_middle, right_cut, last, criterion);
}

// The sort for when no memory can be had, for arrays and lists alike: stable, so it gives the
// order that merging through memory gives.
template <typename Values>
void merge_sort_in_place(const Values& values, int first, int last, criterion_fn* criterion) {
    if (last - first < 2) {
        return;
    }
    const int middle = first + (last - first) / 2;
    merge_sort_in_place(values, first, middle, criterion);
    merge_sort_in_place(values, middle, last, criterion);
    merge_in_place(values, first, middle, last, criterion);
}

// The array merge sort for the two known orders: insertion-sorted runs, merged back and forth
// between the array and the scratch buffer so that no level copies. Merges whose halves are
// already in order, or in reverse order as a whole, become copies; halves made of long runs of
// equal values are merged by galloping through the runs, all others by a merge without
// unpredictable branches.
namespace fast {

// Ranges up to this length are insertion-sorted.
constexpr std::ptrdiff_t RUN = 16;
// Merges of fewer values than this always take the branch-free merge: runs of equal values that
// fit in them are too short to gallop through.
constexpr std::ptrdiff_t GALLOP_MIN_COUNT = 256;
// Neighbouring pairs looked at in each half, and how many of them must be equal to gallop.
constexpr std::ptrdiff_t RUN_SAMPLES = 8;
constexpr int RUN_SAMPLES_EQUAL = 6;

// The merge of [a, a_end) and [b, b_end) into `out` filled from both ends at once, on ties the
// value from `a` first: the front and the back each depend only on their own previous step, so
// the two chains of loads and comparisons overlap. Each end is a plain merge from its side; they
// stop when one of them has used up a run or when their outputs meet, and then at most one run
// has values left between them, which are copied.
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
    std::copy(b_front, b_back, std::copy(a_front, a_back, out_front));
}

// The end of the leading values of [first, last) for which `before` holds, `before` being true
// for a prefix: by steps of 1, 2, 4, ... from the front and a binary search in the last step, so
// a short prefix costs few comparisons and a long one about twice its logarithm.
template <typename Before> const int* gallop(const int* first, const int* last, Before before) {
    std::ptrdiff_t step = 1;
    const int* known = first; // before holds for every value in front of it
    while (last - known > step && before(known[step - 1])) {
        known += step;
        step *= 2;
    }
    return std::partition_point(known, std::min(known + step, last), before);
}

// The same merge as merge_both_ends, block by block: the values of `a` that the head of `b` need
// not precede, then the values of `b` that must precede the head of `a`, each block found by
// galloping and copied whole.
template <typename Less>
void merge_galloping(const int* a, const int* a_end, const int* b, const int* b_end, int* out,
                     Less less) {
    while (a != a_end && b != b_end) {
        const int b_head = *b;
        const int* a_stop = gallop(a, a_end, [&](int value) { return !less(b_head, value); });
        out = std::copy(a, a_stop, out);
        a = a_stop;
        if (a == a_end) {
            break;
        }
        const int a_head = *a;
        const int* b_stop = gallop(b, b_end, [&](int value) { return less(value, a_head); });
        out = std::copy(b, b_stop, out);
        b = b_stop;
    }
    std::copy(b, b_end, std::copy(a, a_end, out));
}

// How many of a few evenly spread neighbouring pairs of the ordered [first, last) are equal.
template <typename Less> int equal_samples(const int* first, const int* last, Less less) {
    const std::ptrdiff_t gap = (last - first - 1) / RUN_SAMPLES;
    int equal = 0;
    for (std::ptrdiff_t i = 0; i < RUN_SAMPLES; ++i) {
        const int* pair = first + i * gap;
        equal += static_cast<int>(!less(pair[0], pair[1]));
    }
    return equal;
}

// True when both ordered halves of `values` are mostly long runs of equal values.
template <typename Less>
bool has_long_equal_runs(const int* values, std::ptrdiff_t half, std::ptrdiff_t count, Less less) {
    return count >= GALLOP_MIN_COUNT &&
           equal_samples(values, values + half, less) >= RUN_SAMPLES_EQUAL &&
           equal_samples(values + half, values + count, less) >= RUN_SAMPLES_EQUAL;
}

// Sorts the `count` values at `values`. The result ends in `other` when `into_other` is set,
// else in `values`; the rest of the two ranges is scratch.
template <typename Less>
void sort_into(int* values, int* other, std::ptrdiff_t count, bool into_other, Less less) {
    if (count <= RUN) {
        insertion_sort_range(values, values + count, MayPrecede<Less>{less});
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
    } else if (has_long_equal_runs(from, half, count, less)) {
        merge_galloping(from, from + half, from + half, from + count, to, less);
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
    if (!list_is_valid(result) ||
        merge_sort_list_divide_merge(list, result, criterion) == nullptr) {
        // Without a result list, or with every value back in the list and equal values in their
        // first order after a refused temporary list, the values are ordered where they are.
        merge_sort_in_place(ListValues{list}, 0, list_get_size(list), criterion);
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
        merge_sort_in_place(ArrayValues{array}, 0, length, criterion);
        return;
    }
    if (!visit_known_order(
            criterion, [&](auto less) { fast::sort_into(array, scratch, length, false, less); })) {
        merge_sort_with_buffer(array, scratch, 0, length, criterion);
    }
    std::free(scratch);
}
