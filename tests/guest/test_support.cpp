// test_support.cpp - the host project's own test helper.
#include "test_support.h"

IntList host_counting_list(int count) {
    IntList list = list_obtain();
    for (int value = 1; value <= count; ++value) {
        list_insert(list, value);
    }
    return list;
}
