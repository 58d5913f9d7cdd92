// quick_sort_fallback_test.cpp - the array quick sort's heap-sort fallback for ranges that keep
// partitioning badly, which no ordinary input reaches.
//
// The engine is a header of the library, so a range can be handed to it directly with a single
// lopsided partition allowed: the pivot samples are the range's smallest (or largest) values, the
// first partition is lopsided and the whole range goes to heap sort.
#include "known_order.h"
#include "pattern_defeating_sort.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Positions of the pivot samples for a range of `size` values: the ninther's nine for long
// ranges, the median of three for the others.
std::vector<std::ptrdiff_t> sample_positions(std::ptrdiff_t size) {
    const std::ptrdiff_t half = size / 2;
    if (size > pdq::NINTHER_LIMIT) {
        return {0, half, size - 1, 1, half - 1, size - 2, 2, half + 1, size - 3};
    }
    return {half, 0, size - 1};
}

// Values whose pivot samples are the ones that stand first, so that nearly every value falls on
// one side of the pivot.
std::vector<int> lopsided_input(std::ptrdiff_t size, bool ascending, unsigned int seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> large(1000, 1000000);
    std::vector<int> values(static_cast<std::size_t>(size));
    for (int& value : values) {
        value = ascending ? large(random) : -large(random);
    }
    int first = 0;
    for (const std::ptrdiff_t at : sample_positions(size)) {
        values[static_cast<std::size_t>(at)] = ascending ? first : -first;
        ++first;
    }
    return values;
}

TEST(ArrayQuickSortFallback, HeapSortsARangeThatPartitionsBadly) {
    constexpr std::ptrdiff_t kSizes[] = {pdq::SMALL_LIMIT + 1, 100, pdq::NINTHER_LIMIT + 1, 1000,
                                         4096};
    for (const std::ptrdiff_t size : kSizes) {
        for (const bool ascending : {true, false}) {
            SCOPED_TRACE(testing::Message() << size << (ascending ? " ascending" : " descending"));
            std::vector<int> values = lopsided_input(size, ascending, static_cast<unsigned>(size));
            std::vector<int> expected = values;
            if (ascending) {
                std::sort(expected.begin(), expected.end());
                pdq::sort_range(values.data(), values.data() + size, AscendingLess{}, 1, true);
            } else {
                std::sort(expected.begin(), expected.end(), std::greater<>());
                pdq::sort_range(values.data(), values.data() + size, DescendingLess{}, 1, true);
            }
            EXPECT_EQ(values, expected);
        }
    }
}

} // namespace
