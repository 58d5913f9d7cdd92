// binary_search.cpp - halving search with the negated insertion slot for absent values.
#include "binary_search.h"

#include "list.h"

namespace {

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
    return search_range(length, criterion, needle, [haystack](int index) {
        return list_get_at(haystack, static_cast<unsigned int>(index));
    });
}

int binary_search_array(int* haystack, int length, criterion_fn* criterion, int needle) {
    if (haystack == nullptr || criterion == nullptr || length <= 0) {
        return -1;
    }
    return search_range(length, criterion, needle,
                        [haystack](int index) { return haystack[index]; });
}
