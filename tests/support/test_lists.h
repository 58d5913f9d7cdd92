// test_lists.h - lists built from and read back into vectors, for the tests of the list's users.
#pragma once

#include "allocator.h"
#include "list.h"

#include <algorithm>
#include <functional>
#include <vector>

using Values = std::vector<int>;

// A list grows by this many slots at a time.
constexpr int LIST_GROWTH_STEP = 64;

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

// `values` in ascending or descending order.
inline Values sorted_copy(Values values, bool ascending) {
    if (ascending) {
        std::sort(values.begin(), values.end());
    } else {
        std::sort(values.begin(), values.end(), std::greater<>());
    }
    return values;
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
    return (size + LIST_GROWTH_STEP - 1) / LIST_GROWTH_STEP * LIST_GROWTH_STEP;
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

// Sizes of the three lists that an operation may take: source, left (the target) and right.
struct Sizes {
    int source;
    int left;
    int right;
};

// Three lists of the given sizes. Source values start at 1, left at 1001, right at 2001, so every
// value tells where it came from.
class ListSet {
  public:
    explicit ListSet(Sizes sizes)
        : source_(run(1, sizes.source)), left_(run(1001, sizes.left)),
          right_(run(2001, sizes.right)) {}
    IntList s() const {
        return source_.get();
    }
    IntList l() const {
        return left_.get();
    }
    IntList r() const {
        return right_.get();
    }
    std::vector<Values> values() const {
        return {values_of(s()), values_of(l()), values_of(r())};
    }

  private:
    TestList source_;
    TestList left_;
    TestList right_;
};
