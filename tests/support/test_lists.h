// test_lists.h - lists built from and read back into vectors, for the tests of the list's users.
#pragma once

#include "allocator.h"
#include "list.h"

#include <vector>

using Values = std::vector<int>;

// A new list holding `values`; the caller releases it.
inline IntList make_list(const Values& values) {
    IntList list = list_obtain();
    for (const int value : values) {
        list_insert(list, value);
    }
    return list;
}

// The stored values of `list`, in order, read through the public interface.
inline Values values_of(IntList list) {
    Values values;
    for (int i = 0; i < list_get_size(list); ++i) {
        values.push_back(list_get_at(list, static_cast<unsigned int>(i)));
    }
    return values;
}

// `count` consecutive values from `first`.
inline Values run(int first, int count) {
    Values values;
    for (int i = 0; i < count; ++i) {
        values.push_back(first + i);
    }
    return values;
}

inline Values concat(Values head, const Values& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Slots the list holds before it must grow: inserts zeros until one asks the tracker for a
// buffer, which also writes every slot the list believes it has. Changes the list, so it is the
// last look at a list in a test.
inline int capacity_of(IntList list) {
    int capacity = list_get_size(list);
    for (;;) {
        const int calls = mem_get_alloc_call_cnt();
        list_insert(list, 0);
        if (mem_get_alloc_call_cnt() != calls) {
            return capacity;
        }
        ++capacity;
    }
}

// The capacity that inserting `size` values one by one gives a new list.
inline int grown_capacity(int size) {
    return (size + 63) / 64 * 64;
}

// A list obtained and filled for one test and released through the list at the end of its scope.
class TestList {
  public:
    explicit TestList(const Values& values = {}) : list_(list_obtain()) {
        for (const int value : values) {
            list_insert(list_, value);
        }
    }
    ~TestList() {
        list_release(&list_);
    }
    TestList(const TestList&) = delete;
    TestList& operator=(const TestList&) = delete;
    IntList get() const {
        return list_;
    }

  private:
    IntList list_;
};
