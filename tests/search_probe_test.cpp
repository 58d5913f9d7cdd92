// search_probe_test.cpp - the binary search compares inline for the two known criteria; this
// checks that it still reads the same elements in the same order and yields the same result as
// for a criterion it does not recognise, at lengths on both sides of its change of method.
//
// Linked with the list-read seam: every list_get_at call is recorded.
#include "binary_search.h"
#include "list.h"
#include "list_reads.h"
#include "sort_tables.h"
#include "sorting_criteria.h"
#include "test_lists.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct Probed {
    int result;
    std::vector<unsigned int> reads;
    bool operator==(const Probed&) const = default;
};

void PrintTo(const Probed& probed, std::ostream* os) {
    *os << "result " << probed.result << ", reads " << ::testing::PrintToString(probed.reads);
}

Probed probe(IntList list, int length, criterion_fn* criterion, int needle) {
    reset_list_reads();
    record_list_reads(true);
    const int result = binary_search_list_limited(list, length, criterion, needle);
    record_list_reads(false);
    return {result, list_reads()};
}

TEST(BinarySearchProbes, KnownCriteriaReadWhatAnyCriterionReads) {
    struct Direction {
        criterion_fn* known;
        criterion_fn* other;
        bool ascending;
    };
    constexpr Direction kDirections[] = {
        {is_in_asc_order, unrecognised_asc, true},
        {is_in_desc_order, unrecognised_desc, false},
    };
    std::mt19937 random(11);
    for (const int size : {1, 2, 17, 18, 1000, 32768, 32769, 100000}) {
        // Pairs of equal values with gaps between them, and the extremes at both ends.
        Values values;
        for (int i = 0; i < size; ++i) {
            values.push_back((i / 2) * 10);
        }
        values.front() = INT_MIN;
        values.back() = INT_MAX;
        for (const Direction& direction : kDirections) {
            Values ordered = values;
            if (!direction.ascending) {
                std::reverse(ordered.begin(), ordered.end());
            }
            const TestList list(ordered);
            Values needles = {INT_MIN, INT_MAX, -1, 0, 1, (size / 2) * 5, size * 5};
            for (int i = 0; i < 300; ++i) {
                needles.push_back(static_cast<int>(random() % static_cast<unsigned int>(size * 5)));
            }
            for (const int length : {size, size / 2, size - 1}) {
                for (const int needle : needles) {
                    SCOPED_TRACE(std::to_string(size) + " values, length " +
                                 std::to_string(length) + ", needle " + std::to_string(needle) +
                                 (direction.ascending ? ", ascending" : ", descending"));
                    ASSERT_EQ(probe(list.get(), length, direction.known, needle),
                              probe(list.get(), length, direction.other, needle));
                }
            }
        }
    }
}

} // namespace
