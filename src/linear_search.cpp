// linear_search.cpp - front-to-back scan for the first equal value.
#include "linear_search.h"

#include "list.h"

int linear_search_list(IntList haystack, int needle) {
    if (!list_is_valid(haystack)) {
        return -1;
    }
    const int size = list_get_size(haystack);
    for (int i = 0; i < size; ++i) {
        if (list_get_at(haystack, static_cast<unsigned int>(i)) == needle) {
            return i;
        }
    }
    return -1;
}

// The array type comes from the interface, which takes a pointer to non-const int.
// cppcheck-suppress constParameter
// NOLINTNEXTLINE(readability-non-const-parameter)
int linear_search_array(int* haystack, int length, int needle) {
    if (haystack == nullptr) {
        return -1;
    }
    for (int i = 0; i < length; ++i) {
        if (haystack[i] == needle) {
            return i;
        }
    }
    return -1;
}
