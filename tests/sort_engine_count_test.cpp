// sort_engine_count_test.cpp - the counts the array engines promise beyond their results: the
// two known criteria are compared inline, never called, and the pattern-defeating engine
// finishes ordered and reversed input in one pass, an ordered range in a partition and an
// insertion pass, and a partition with one comparison per value.
//
// The known criteria are wrapped at link time (the known-criteria seam), so every call that
// reaches them through their pointer is counted while the library still recognises them by that
// pointer.
#include "binary_search.h"
#include "bubble_sort.h"
#include "insertion_sort.h"
#include "insertion_sort_binary_search.h"
#include "known_criteria_seam.h"
#include "merge_sort.h"
#include "pattern_defeating_sort.h"
#include "quick_sort.h"
#include "sort_tables.h"
#include "sorting_criteria.h"
#include "test_lists.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Calls of the two known criteria through their pointers.
long long known_calls = 0;

bool counted_asc(int fst, int snd) {
    ++known_calls;
    return real_is_in_asc_order(fst, snd);
}

bool counted_desc(int fst, int snd) {
    ++known_calls;
    return real_is_in_desc_order(fst, snd);
}

// Counts every call of the known criteria in this program.
[[maybe_unused]] const bool counting =
    (set_known_criteria_stand_ins(counted_asc, counted_desc), true);

// Values with repeats, in no order.
std::vector<int> shuffled_values(int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(i % (n / 3 + 1) - n / 6);
    }
    std::mt19937 random(static_cast<unsigned int>(n));
    std::shuffle(values.begin(), values.end(), random);
    return values;
}

constexpr int kDispatchSizes[] = {2, 17, 300};

// A recognised criterion is compared inline and sorts once: a dispatch that took it for an
// unknown one would sort a second time through the pointer.
TEST(KnownOrderDispatch, SortsCompareTheKnownCriteriaInlineWithoutCallingThem) {
    for (const Direction& d : kDirections) {
        for (const int n : kDispatchSizes) {
            const std::vector<int> input = shuffled_values(n);
            const std::vector<int> expected = sorted_copy(input, d.ascending);
            // Every array sort recognises the known criteria.
            for (const ArraySort& s : kArraySorts) {
                SCOPED_TRACE(std::string(s.name) + " array sort " + d.name + " " +
                             std::to_string(n));
                std::vector<int> values = input;
                known_calls = 0;
                s.sort(values.data(), n, d.criterion);
                EXPECT_EQ(known_calls, 0);
                EXPECT_EQ(values, expected);
            }
            for (const ListSort& s : kListSorts) {
                if (!s.compares_known_criteria_inline) {
                    continue;
                }
                SCOPED_TRACE(std::string(s.name) + " list sort " + d.name + " " +
                             std::to_string(n));
                IntList list = make_list(input);
                known_calls = 0;
                s.sort(list, d.criterion);
                EXPECT_EQ(known_calls, 0);
                EXPECT_EQ(values_of(list), expected);
                list_release(&list);
            }
        }
    }
}

TEST(KnownOrderDispatch, SearchesCompareTheKnownCriteriaInlineWithoutCallingThem) {
    for (const Direction& d : kDirections) {
        std::vector<int> values = sorted_copy(shuffled_values(300), d.ascending);
        IntList list = make_list(values);
        for (const int needle : {values.front(), values[150], values.back(), INT_MIN, INT_MAX}) {
            SCOPED_TRACE(std::string(d.name) + " " + std::to_string(needle));
            known_calls = 0;
            const int in_array = binary_search_array(values.data(), 300, d.criterion, needle);
            const int in_list = binary_search_list(list, d.criterion, needle);
            const int in_prefix = binary_search_list_limited(list, 200, d.criterion, needle);
            EXPECT_EQ(known_calls, 0);
            // Each finds the needle where it stands, or reports a slot for an absent one.
            for (const int result : {in_array, in_list, in_prefix}) {
                if (result > 0) {
                    EXPECT_EQ(values[static_cast<std::size_t>(result)], needle);
                }
            }
        }
        list_release(&list);
    }
}

// The seam itself: a call through the pointer is counted.
TEST(KnownOrderDispatch, TheCountSeesACallThroughThePointer) {
    known_calls = 0;
    criterion_fn* const criteria[] = {is_in_asc_order, is_in_desc_order};
    for (criterion_fn* criterion : criteria) {
        EXPECT_TRUE(criterion(3, 3));
    }
    EXPECT_EQ(known_calls, 2);
    // merge_sort_list calls its criterion for every merge step, known or not.
    IntList list = make_list({3, 1, 2});
    merge_sort_list(list, is_in_asc_order);
    EXPECT_EQ(known_calls, 2 + 3);
    list_release(&list);
}

// The engine's ascending order, counting its comparisons.
long long comparisons = 0;

struct CountingLess {
    static constexpr int LAST = INT_MAX;
    bool operator()(int fst, int snd) const {
        ++comparisons;
        return fst < snd;
    }
};

constexpr int kEngineSizes[] = {2, 33, 129, 1000, 100000};

std::vector<int> ascending_values(int n) {
    std::vector<int> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        values[static_cast<std::size_t>(i)] = 2 * i - n;
    }
    return values;
}

TEST(PatternDefeatingEngine, OrderedInputTakesOnePassOfNMinusOneComparisons) {
    for (const int n : kEngineSizes) {
        SCOPED_TRACE(n);
        std::vector<int> values = ascending_values(n);
        const std::vector<int> expected = values;
        comparisons = 0;
        pdq::sort(values.data(), n, CountingLess{});
        EXPECT_EQ(comparisons, n - 1);
        EXPECT_EQ(values, expected);
    }
}

// The pass that finds the first pair reversed compares it once more, so at most n comparisons.
TEST(PatternDefeatingEngine, StrictlyReversedInputTakesOnePass) {
    for (const int n : kEngineSizes) {
        SCOPED_TRACE(n);
        std::vector<int> values = ascending_values(n);
        const std::vector<int> expected = values;
        std::reverse(values.begin(), values.end());
        comparisons = 0;
        pdq::sort(values.data(), n, CountingLess{});
        EXPECT_LE(comparisons, n);
        EXPECT_EQ(values, expected);
    }
}

// Comparisons of the pivot samples: the ninther's four sorts of three.
constexpr long long kSampleComparisons = 12;

// A range that a partition finds in order is finished by one insertion pass over each part:
// the partition's n comparisons and the passes' n more, not a recursion.
TEST(PatternDefeatingEngine, OrderedRangeIsFinishedByAPartitionAndAnInsertionPass) {
    for (const int n : {static_cast<int>(pdq::NINTHER_LIMIT) + 1, 1000, 100000}) {
        SCOPED_TRACE(n);
        std::vector<int> values = ascending_values(n);
        const std::vector<int> expected = values;
        comparisons = 0;
        pdq::sort_range(values.data(), values.data() + n, CountingLess{}, 64, true);
        EXPECT_LE(comparisons, 2 * n + kSampleComparisons);
        EXPECT_EQ(values, expected);
    }
}

// Values to partition: the median first as the pivot, the largest value last so that the scans
// from either end are bounded, and between them values in no order or every one on the wrong
// side of the pivot, the most a block can hold. (A range found partitioned costs two
// comparisons more, where the scans cross.)
std::vector<int> partition_input(std::ptrdiff_t n, bool all_misplaced) {
    std::vector<int> values = shuffled_values(static_cast<int>(n));
    std::sort(values.begin(), values.end(), std::greater<>());
    std::iter_swap(values.begin(), values.begin() + n / 2);
    std::iter_swap(values.begin() + n / 2, values.end() - 1);
    if (!all_misplaced) {
        std::mt19937 random(static_cast<unsigned int>(n));
        std::shuffle(values.begin() + 1, values.end() - 1, random);
    }
    return values;
}

// The block partition classifies every value once: n - 1 comparisons with the pivot.
TEST(PatternDefeatingEngine, PartitionComparesEachValueWithThePivotOnce) {
    constexpr std::ptrdiff_t kBlock = pdq::BLOCK;
    for (const std::ptrdiff_t n : {kBlock, 2 * kBlock, 2 * kBlock + 1, 2 * kBlock + 2, 3 * kBlock,
                                   3 * kBlock + 50, 5 * kBlock + 7, std::ptrdiff_t{10000}}) {
        for (const bool all_misplaced : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << n << (all_misplaced ? " all misplaced" : " shuffled"));
            std::vector<int> values = partition_input(n, all_misplaced);
            const int pivot = values.front();
            std::vector<int> sorted = sorted_copy(values, true);
            comparisons = 0;
            const pdq::Partition parts =
                pdq::partition_right(values.data(), values.data() + n, CountingLess{});
            EXPECT_EQ(comparisons, n - 1);
            ASSERT_EQ(*parts.pivot, pivot);
            EXPECT_TRUE(
                std::all_of(values.data(), parts.pivot, [pivot](int v) { return v < pivot; }));
            EXPECT_TRUE(
                std::all_of(parts.pivot, values.data() + n, [pivot](int v) { return v >= pivot; }));
            std::sort(values.begin(), values.end());
            EXPECT_EQ(values, sorted);
        }
    }
}

} // namespace
