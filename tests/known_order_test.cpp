// known_order_test.cpp - the sorts and searches compare inline for the two known criteria; they
// must give exactly what the same order gives through a criterion they do not recognise.
#include "binary_search.h"
#include "list.h"
#include "sort_tables.h"
#include "sorting_criteria.h"
#include "test_lists.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Sizes around the lengths where the array sorts change strategy (networks, pivot choice,
// partition blocks, merge runs), and large ones.
constexpr int kSizes[] = {2, 3, 5, 15, 16, 17, 31, 32, 33, 128, 129, 255, 256, 257, 1000, 70000};

// The generator comes in by reference, so each draw advances it and a value can depend on the
// draws made for earlier indexes. Patterns must therefore be filled in index order. The
// captureless lambdas below convert to this plain function pointer.
struct Pattern {
    const char* name;
    int (*value)(int i, int n, std::mt19937& generator);
};
// Some shapes are easier to see worked out. Organ pipe with n = 5 gives 0, 1, 2, 2, 1. Reversed
// runs climbs 0 to 39, then drops to -40 and climbs to -1, so every run of 40 lies wholly below
// the one before it. Extremes mixes INT_MAX, INT_MIN and INT_MIN + 1, whose differences do not fit
// in an int, so a comparison done by subtraction would give the wrong order.
const Pattern kPatterns[] = {
    {"random", [](int, int, std::mt19937& g) { return static_cast<int>(g()); }},
    {"ordered", [](int i, int, std::mt19937&) { return i; }},
    {"reversed", [](int i, int n, std::mt19937&) { return n - i; }},
    {"three values", [](int, int, std::mt19937& g) { return static_cast<int>(g() % 3); }},
    {"all equal", [](int, int, std::mt19937&) { return 7; }},
    {"organ pipe", [](int i, int n, std::mt19937&) { return std::min(i, n - i); }},
    {"sawtooth", [](int i, int, std::mt19937&) { return i % 61; }},
    {"ordered, a few out of place",
     [](int i, int, std::mt19937& g) { return g() % 50 == 0 ? static_cast<int>(g()) : i; }},
    {"reversed runs", [](int i, int, std::mt19937&) { return -(i / 40) * 40 + i % 40; }},
    {"extremes",
     [](int, int, std::mt19937& g) { return g() % 2 == 0 ? INT_MAX : INT_MIN + (g() % 2 == 0); }},
};

std::vector<int> pattern_values(const Pattern& pattern, int count) {
    // Seeding with the count makes the data repeatable: the same pattern and size give the same
    // values for every sort, direction and criterion, and again on a rerun after a failure.
    std::mt19937 generator(static_cast<unsigned int>(count));
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(pattern.value(i, count, generator));
    }
    return values;
}

// Both criteria of a direction, the known one compared inline and the unrecognised one through
// the path of any other criterion, on the same patterns and sizes.
TEST(KnownOrderArraySorts, OrderEveryPatternAsStdSortDoesWithEitherCriterion) {
    for (const ArraySort& sort : kArraySorts) {
        for (const Direction& direction : kDirections) {
            for (criterion_fn* criterion : {direction.criterion, direction.unrecognised}) {
                // Used only to label the trace, so a failure shows which comparison path was
                // taken.
                const char* kind = criterion == direction.criterion ? "known" : "unrecognised";
                for (const Pattern& pattern : kPatterns) {
                    for (const int size : kSizes) {
                        // Each sort carries its own size limit, and larger entries of kSizes are
                        // skipped for it.
                        if (size > sort.growth.largest) {
                            continue;
                        }
                        SCOPED_TRACE(std::string(sort.name) + ", " + direction.name + ", " + kind +
                                     ", " + pattern.name + ", " + std::to_string(size) + " values");
                        std::vector<int> values = pattern_values(pattern, size);
                        // Must be taken before the sort runs, because that reorders values in
                        // place.
                        const std::vector<int> expected = sorted_copy(values, direction.ascending);
                        sort.sort(values.data(), size, criterion);
                        // ASSERT stops the whole test at the first mismatch, so later combinations
                        // are not tried.
                        ASSERT_EQ(values, expected);
                    }
                }
            }
        }
    }
}

TEST(KnownOrderListSorts, EndAsWithACriterionTheyDoNotRecognise) {
    struct BoundedListSort {
        const char* name;
        list_sorting_fn* sort;
        int max_size;
    };
    // Quick sort's last-element pivot is quadratic on ordered values; these sizes stay quick.
    constexpr BoundedListSort kBoundedSorts[] = {
        {"quick", quick_sort_list, 3000},
        {"bubble", bubble_sort_list, 600},
        {"insertion", insertion_sort_list, 600},
    };
    for (const BoundedListSort& sort : kBoundedSorts) {
        for (const Direction& direction : kDirections) {
            for (const Pattern& pattern : kPatterns) {
                for (const int size : {2, 3, 17, 257, sort.max_size}) {
                    SCOPED_TRACE(std::string(sort.name) + ", " + direction.name + ", " +
                                 pattern.name + ", " + std::to_string(size) + " values");
                    const std::vector<int> values = pattern_values(pattern, size);
                    // Each criterion gets its own list built from the same values, since sorting
                    // changes the list it is given.
                    IntList known = make_list(values);
                    IntList other = make_list(values);
                    sort.sort(known, direction.criterion);
                    sort.sort(other, direction.unrecognised);
                    // Agreement alone would miss both paths being wrong in the same way, so the
                    // next check compares with an independently sorted copy. EXPECT rather than
                    // ASSERT lets the run reach the releases below.
                    EXPECT_EQ(values_of(known), values_of(other));
                    EXPECT_EQ(values_of(known), sorted_copy(values, direction.ascending));
                    list_release(&known);
                    list_release(&other);
                }
            }
        }
    }
}

TEST(KnownOrderSearch, YieldsWhatAnUnrecognisedCriterionYields) {
    // Pairs of equal values and the extremes, so that finds, misses and both ambiguous results
    // (0 and -1) all occur.
    for (const int size : {1, 2, 3, 31, 32, 64, 65, 66, 200, 4097}) {
        for (const Direction& direction : kDirections) {
            SCOPED_TRACE(std::to_string(size) + " values, " + direction.name);
            std::vector<int> values;
            for (int i = 0; i < size; ++i) {
                // Six values start as -1000, -1000, -990, -990, -980, -980. Overwriting the ends
                // then leaves INT_MIN, -1000, -990, -990, -980, INT_MAX. With size 1 both writes
                // hit the same element and INT_MAX remains.
                values.push_back((i / 2) * 10 - 1000);
            }
            values.front() = INT_MIN;
            values.back() = INT_MAX;
            // The search needs its input in the order of the criterion, so the values are sorted
            // for the direction before the list is built.
            values = sorted_copy(values, direction.ascending);
            IntList list = make_list(values);
            std::vector<int> needles = {INT_MIN, INT_MAX, 0, -1, 1};
            // Steps of 5 alternate between multiples of 10, which can match a stored pair, and
            // numbers ending in 5, which fall between pairs and always miss. The range starts
            // below the smallest pair and ends above the largest.
            for (int i = -1010; i <= size * 5 - 990; i += 5) {
                needles.push_back(i);
            }
            for (const int needle : needles) {
                SCOPED_TRACE(needle);
                // This result is the reference for the other three full searches, so the test
                // proves agreement between the paths, not correctness on its own.
                const int expected = binary_search_list(list, direction.unrecognised, needle);
                EXPECT_EQ(binary_search_list(list, direction.criterion, needle), expected);
                EXPECT_EQ(binary_search_array(values.data(), size, direction.criterion, needle),
                          expected);
                EXPECT_EQ(binary_search_array(values.data(), size, direction.unrecognised, needle),
                          expected);
                // For size 1 these lengths are 1, 0 and 0, so a limit of zero is covered too; for
                // size 65 they are 1, 32 and 64.
                for (const int length : {1, size / 2, size - 1}) {
                    EXPECT_EQ(
                        binary_search_list_limited(list, length, direction.criterion, needle),
                        binary_search_list_limited(list, length, direction.unrecognised, needle));
                }
            }
            list_release(&list);
        }
    }
}

} // namespace
