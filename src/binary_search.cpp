// binary_search.cpp - halving search with the negated insertion slot for absent values.
#include "binary_search.h"

#include "known_order.h"
#include "list.h"

namespace {

// Searches of up to this many values are halved by masks all the way: their probes stay within
// a range that the caches hold, and a branch would be mispredicted half of the time.
constexpr int MASKED_LENGTH = 32 * 1024;
// Longer searches are first halved by masks while the range is wider than their length shifted
// right by this: the at most 255 values probed there are the same for every needle and stay in
// the nearest cache. Then by a branch while the range is wider than BRANCHY_SPAN, then by masks.
constexpr int SHARED_LEVELS = 8;
constexpr int BRANCHY_SPAN = 16;

// The halving over `length` elements (at least one) that `value_at` reads by index. Equality is
// tested first, so the criterion only ever sees two different values.
template <typename ValueAt>
int search_range(int length, criterion_fn* criterion, int needle, ValueAt value_at) {
    int left = 0;
    int right = length - 1;
    while (left <= right) {
        // right - left is never negative: the lower middle, without overflow.
        const int mid = left + (right - left) / 2;
        const int mid_value = value_at(mid);
        if (mid_value == needle) {
            return mid;
        }
        if (criterion(mid_value, needle)) {
            left = mid + 1;
        } else {
            right = mid - 1;
        }
    }
    return -left;
}

// left + (right - left) / 2 for left <= right, where the difference is never negative: halved as
// an unsigned number it needs no rounding toward zero.
int lower_middle(int left, int right) {
    return left + static_cast<int>(static_cast<unsigned int>(right - left) / 2);
}

// Keeps the half of [left, right] beside `mid` where the needle lies, by masks instead of a
// branch. `needle_right` is criterion(mid_value, needle) of a known criterion, the two values
// being different.
inline void narrow_by_masks(bool needle_right, int mid, int& left, int& right) {
    const int to_right = -static_cast<int>(needle_right); // all ones or zero
    left = (left & ~to_right) | ((mid + 1) & to_right);
    right = ((mid - 1) & ~to_right) | (right & to_right);
}

// The same halving for the two known criteria, whose comparison is inlined: the probes and the
// result are those of search_range. Ranges whose probes are in the cache choose the next range by
// masks instead of a branch that random needles would mispredict half of the time.
template <typename Less, typename ValueAt>
int search_range_known(int length, int needle, Less less, ValueAt value_at) {
    int left = 0;
    int right = length - 1;
    const bool long_search = length > MASKED_LENGTH;
    const int shared_span = length >> SHARED_LEVELS;
    while (long_search && right - left > shared_span) {
        const int mid = lower_middle(left, right);
        const int mid_value = value_at(mid);
        if (mid_value == needle) {
            return mid;
        }
        narrow_by_masks(less(mid_value, needle), mid, left, right);
    }
    // While the range of a long search is still wide its probes tend to miss the cache, and a
    // branch lets the processor start the next probe's load before the comparison is known,
    // right half of the time.
    const int branchy_span = long_search ? BRANCHY_SPAN : length;
    while (right - left > branchy_span) {
        const int mid = lower_middle(left, right);
        const int mid_value = value_at(mid);
        // Equal values never compare less, so testing the order first changes no result.
        if (less(mid_value, needle)) {
            left = mid + 1;
        } else if (mid_value == needle) {
            return mid;
        } else {
            right = mid - 1;
        }
    }
    while (left <= right) {
        const int mid = lower_middle(left, right);
        const int mid_value = value_at(mid);
        if (mid_value == needle) {
            return mid;
        }
        narrow_by_masks(less(mid_value, needle), mid, left, right);
    }
    return -left;
}

// search_range_known for a known criterion, search_range for any other.
template <typename ValueAt>
int search(int length, criterion_fn* criterion, int needle, ValueAt value_at) {
    if (criterion == is_in_asc_order) {
        return search_range_known(length, needle, AscendingLess{}, value_at);
    }
    if (criterion == is_in_desc_order) {
        return search_range_known(length, needle, DescendingLess{}, value_at);
    }
    return search_range(length, criterion, needle, value_at);
}

} // namespace

int binary_search_list(IntList haystack, criterion_fn* criterion, int needle) {
    if (!list_is_valid(haystack)) {
        return -1;
    }
    return binary_search_list_limited(haystack, list_get_size(haystack), criterion, needle);
}

int binary_search_list_limited(IntList haystack, int length, criterion_fn* criterion, int needle) {
    if (!list_is_valid(haystack) || criterion == nullptr) {
        return -1;
    }
    const int list_size = list_get_size(haystack);
    if (length > list_size) {
        length = list_size;
    }
    if (length <= 0) {
        return -1;
    }
    return search(length, criterion, needle, [haystack](int index) {
        return list_get_at(haystack, static_cast<unsigned int>(index));
    });
}

int binary_search_array(int* haystack, int length, criterion_fn* criterion, int needle) {
    if (haystack == nullptr || criterion == nullptr || length <= 0) {
        return -1;
    }
    return search(length, criterion, needle, [haystack](int index) { return haystack[index]; });
}
