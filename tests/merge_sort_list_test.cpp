// merge_sort_list_test.cpp - the list merge sort step for step: the tracker calls of its result
// list and of the four temporary lists of every divide step, and the criterion's calls against
// the same merges done on vectors.
#include "allocator.h"
#include "list.h"
#include "merge_sort.h"
#include "test_lists.h"
#include "tracker_counters.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace {

using Call = std::pair<int, int>;

// The calls of recording_order, in order.
std::vector<Call> calls;

// Ascending by tens, so that values with the same tens are equal to the order and show whether
// the sort keeps them in place. Not one of the library's own criteria, so every call reaches it.
bool recording_order(int fst, int snd) {
    calls.emplace_back(fst, snd);
    return fst / 10 <= snd / 10;
}

// The list merge sort as a model on vectors: split at size / 2, merge by comparing the two heads,
// the left head first in each call. Records the criterion calls it makes.
Values model_merge_sort(const Values& values, std::vector<Call>& made) {
    if (values.size() <= 1) {
        return values;
    }
    const auto cut = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    const Values left = model_merge_sort(Values(values.begin(), cut), made);
    const Values right = model_merge_sort(Values(cut, values.end()), made);
    Values merged;
    std::size_t l = 0;
    std::size_t r = 0;
    while (l < left.size() && r < right.size()) {
        made.emplace_back(left[l], right[r]);
        merged.push_back(left[l] / 10 <= right[r] / 10 ? left[l++] : right[r++]);
    }
    merged.insert(merged.end(), left.begin() + static_cast<std::ptrdiff_t>(l), left.end());
    merged.insert(merged.end(), right.begin() + static_cast<std::ptrdiff_t>(r), right.end());
    return merged;
}

Values random_values(std::size_t count, unsigned int seed) {
    std::mt19937 random(seed);
    Values values(count);
    for (int& value : values) {
        value = static_cast<int>(random() % 200);
    }
    return values;
}

TEST(MergeSortList, CallsTheCriterionAsATopDownMergeComparingTheLeftHeadFirst) {
    for (const std::size_t size : {2u, 3u, 7u, 64u, 65u, 200u}) {
        for (const unsigned int seed : {1u, 2u}) {
            SCOPED_TRACE(std::to_string(size) + " values, seed " + std::to_string(seed));
            const Values values = random_values(size, seed);
            std::vector<Call> expected_calls;
            const Values expected = model_merge_sort(values, expected_calls);
            mem_reset_stat();
            const TestList list(values);
            calls.clear();
            merge_sort_list(list.get(), recording_order);
            EXPECT_EQ(values_of(list.get()), expected);
            EXPECT_EQ(calls, expected_calls);
        }
    }
}

// One result list for the whole sort; for every sublist of two or more values four lists, the
// two halves filled by the split and the two results filled by the merges, each growing in 64-slot
// steps from nothing and released with its buffer. The sorted values go back into the list's own
// buffer. The numbers follow from those steps: for 2 values, the result's record and buffer and
// four records with one buffer each.
TEST(MergeSortList, MakesTheTrackerCallsOfItsTemporaryLists) {
    struct Case {
        int size;
        int calls; // alloc_mem calls, and as many free_mem calls
    };
    constexpr Case kCases[] = {
        {0, 1}, {1, 2}, {2, 10}, {3, 18}, {5, 34}, {64, 506}, {65, 515}, {129, 1030}, {300, 2414},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.size);
        const Values values = random_values(static_cast<std::size_t>(c.size), 3);
        Values expected = values;
        std::stable_sort(expected.begin(), expected.end());
        mem_reset_stat();
        const TestList list(values);
        const int capacity = grown_capacity(c.size);
        const Counters before = counters();
        merge_sort_list(list.get(), is_in_asc_order);
        EXPECT_EQ(counters() - before, (Counters{c.calls, c.calls, 0}));
        EXPECT_EQ(values_of(list.get()), expected);
        EXPECT_EQ(capacity_of(list.get()), capacity);
    }
}

} // namespace
