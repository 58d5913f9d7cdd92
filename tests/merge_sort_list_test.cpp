// merge_sort_list_test.cpp - the list merge sort step for step: the tracker calls of its result
// list and of the four temporary lists of every divide step, and the criterion's calls against
// the same merges done on vectors.
//
// The program links the seam of alloc_mem and free_mem, so that every tracker call can be traced
// and chosen allocations refused (alloc_refusal.h).
#include "alloc_refusal.h"
#include "allocator.h"
#include "list.h"
#include "merge_sort.h"
#include "test_lists.h"
#include "tracker_counters.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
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

// Every tracker call while a trace is recorded, one word each: "a<bytes>@<slot>" for a granted
// allocation, "a<bytes>@-" for a refused one, "f@<slot>" for a release ("f@-" when untracked).
// Slots are the tracker's: the lowest empty one takes a block, counted from an empty table.
class TrackerTrace {
  public:
    TrackerTrace() {
        active = this;
        observe_allocations(on_alloc);
        observe_releases(on_free);
    }
    ~TrackerTrace() {
        observe_allocations(nullptr);
        observe_releases(nullptr);
        active = nullptr;
    }
    TrackerTrace(const TrackerTrace&) = delete;
    TrackerTrace& operator=(const TrackerTrace&) = delete;

    // Forgets the words so far; the slots stay as they are.
    void restart() {
        text_.clear();
        words_ = 0;
    }
    int words() const {
        return words_;
    }
    // FNV-1a hash of the words.
    std::uint64_t hash() const {
        std::uint64_t hash = 14695981039346656037u;
        for (const char c : text_) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
        }
        return hash;
    }

  private:
    static TrackerTrace* active;

    void record_free(const void* block) {
        const auto slot = std::find(slots_.begin(), slots_.end(), block);
        if (block == nullptr || slot == slots_.end()) {
            word("f@-");
            return;
        }
        *slot = nullptr;
        word("f@" + std::to_string(slot - slots_.begin()));
    }
    static void on_alloc(std::size_t size, const void* block) {
        active->record_alloc(size, block);
    }
    static void on_free(const void* block) {
        active->record_free(block);
    }
    void record_alloc(std::size_t size, const void* block) {
        std::string slot = "-";
        if (block != nullptr) {
            const auto empty = std::find(slots_.begin(), slots_.end(), nullptr);
            *empty = block;
            slot = std::to_string(empty - slots_.begin());
        }
        word("a" + std::to_string(size) + "@" + slot);
    }
    void word(const std::string& w) {
        text_ += w + " ";
        ++words_;
    }

    std::array<const void*, TRACKER_BLOCK_LIMIT> slots_{};
    std::string text_;
    int words_ = 0;
};

TrackerTrace* TrackerTrace::active = nullptr;

// The tracker calls of one sort: the number of words of their trace, its hash, and the changes of
// the tracker's counters. Printed as a row of the table below.
struct SortTrace {
    int words;
    std::uint64_t hash;
    Counters calls;
    bool operator==(const SortTrace&) const = default;
};

void PrintTo(const SortTrace& t, std::ostream* os) {
    *os << "{" << t.words << ", 0x" << std::hex << t.hash << std::dec << "u, {"
        << t.calls.alloc_calls << ", " << t.calls.free_calls << ", " << t.calls.live_blocks << "}}";
}

// Every tracker call of the sort, in order, with the sizes asked and the slots taken and emptied,
// recorded from the merge sort as it was when it merged into each step's result list one value
// at a time. Growth refused part way is refused where a merge's result grows (the last calls of
// the sort are the top merge's growth); "calls from 1" refuses every allocation.
TEST(MergeSortList, MakesTheRecordedTrackerCallsWithAndWithoutRefusal) {
    struct Case {
        int size;
        RefusalSchedule refusal;
        SortTrace trace;
    };
    const Case kCases[] = {
        {1, {0, false}, {4, 0xc2a5a01e33f23dau, {2, 2, 0}}},
        {1, {1, true}, {1, 0x5dc16c16f5d6b60bu, {1, 0, 0}}},
        {1, {2, false}, {3, 0x70f30f4a393d2579u, {2, 1, 0}}},
        {2, {0, false}, {20, 0x8f70b3adb252c530u, {10, 10, 0}}},
        {2, {1, true}, {1, 0x5dc16c16f5d6b60bu, {1, 0, 0}}},
        {2, {10, false}, {19, 0xfa2ed72135a53da7u, {10, 9, 0}}},
        {2, {7, false}, {13, 0x9406d671c9748f71u, {7, 6, 0}}},
        {2, {8, true}, {15, 0x41237500425240e9u, {8, 7, 0}}},
        {2, {5, false}, {9, 0xa467d0df056b12bbu, {5, 4, 0}}},
        {2, {5, true}, {9, 0xa467d0df056b12bbu, {5, 4, 0}}},
        {5, {0, false}, {68, 0xb493e8e1254c3556u, {34, 34, 0}}},
        {5, {1, true}, {1, 0x5dc16c16f5d6b60bu, {1, 0, 0}}},
        {5, {34, false}, {67, 0x7a387447349e1abdu, {34, 33, 0}}},
        {5, {31, false}, {61, 0xc0923780615709c1u, {31, 30, 0}}},
        {5, {32, true}, {63, 0x2363884697334ef3u, {32, 31, 0}}},
        {5, {17, false}, {39, 0x71f79fb5f73f94fbu, {20, 19, 0}}},
        {5, {17, true}, {36, 0xf9cb549d141b93dcu, {20, 16, 0}}},
        {64, {0, false}, {1012, 0x1a00843f8a81f0eeu, {506, 506, 0}}},
        {64, {1, true}, {1, 0x5dc16c16f5d6b60bu, {1, 0, 0}}},
        {64, {506, false}, {1011, 0x69a31c6040b52d4du, {506, 505, 0}}},
        {64, {503, false}, {1005, 0x851e9057e82416f3u, {503, 502, 0}}},
        {64, {504, true}, {1007, 0xa647e235c2fc5c29u, {504, 503, 0}}},
        {64, {253, false}, {505, 0x1fc38ab6f524bda3u, {253, 252, 0}}},
        {64, {253, true}, {505, 0x1fc38ab6f524bda3u, {253, 252, 0}}},
        {65, {0, false}, {1030, 0x1f26a6fa3522ab8du, {515, 515, 0}}},
        {65, {1, true}, {1, 0x5dc16c16f5d6b60bu, {1, 0, 0}}},
        {65, {515, false}, {1029, 0xca4520c45ad3f8dau, {515, 514, 0}}},
        {65, {512, false}, {1023, 0x3155973358e288e7u, {512, 511, 0}}},
        {65, {513, true}, {1025, 0x3f4a9bea559c87c1u, {513, 512, 0}}},
        {65, {257, false}, {519, 0x68916a5e2736827du, {260, 259, 0}}},
        {65, {257, true}, {516, 0xbdbeaaaf856d90b6u, {260, 256, 0}}},
        {129, {0, false}, {2060, 0xbc9c4a33e71a4693u, {1030, 1030, 0}}},
        {129, {1, true}, {1, 0x5dc16c16f5d6b60bu, {1, 0, 0}}},
        {129, {1030, false}, {2059, 0xf97285dd4eda9eu, {1030, 1029, 0}}},
        {129, {1027, false}, {2053, 0x80c831f48f50228du, {1027, 1026, 0}}},
        {129, {1028, true}, {2055, 0xe531fce97fb6870fu, {1028, 1027, 0}}},
        {129, {515, false}, {1033, 0x784fc0a96b38a690u, {517, 516, 0}}},
        {129, {515, true}, {1031, 0x752f2c673fb92b5au, {517, 514, 0}}},
        {300, {0, false}, {4828, 0xf2dde7cd50ed151bu, {2414, 2414, 0}}},
        {300, {1, true}, {1, 0x5dc16c16f5d6b60bu, {1, 0, 0}}},
        {300, {2414, false}, {4827, 0x498e758f29436ac0u, {2414, 2413, 0}}},
        {300, {2411, false}, {4821, 0xdffe3652c84f4260u, {2411, 2410, 0}}},
        {300, {2412, true}, {4823, 0x1de0a2315e911d52u, {2412, 2411, 0}}},
        {300, {1207, false}, {2413, 0x930f86c95e2dd793u, {1207, 1206, 0}}},
        {300, {1207, true}, {2413, 0x930f86c95e2dd793u, {1207, 1206, 0}}},
        {1000, {0, false}, {16154, 0xe0ea63a452b6c1b3u, {8077, 8077, 0}}},
        {1000, {1, true}, {1, 0x5dc16c16f5d6b60bu, {1, 0, 0}}},
        {1000, {8077, false}, {16153, 0xf89d14d895262930u, {8077, 8076, 0}}},
        {1000, {8074, false}, {16147, 0xfb97ebdd017d2185u, {8074, 8073, 0}}},
        {1000, {8075, true}, {16149, 0x67140bd3071f4a9au, {8075, 8074, 0}}},
        {1000, {4038, false}, {8075, 0x9631ec9c9221798eu, {4038, 4037, 0}}},
        {1000, {4038, true}, {8075, 0x9631ec9c9221798eu, {4038, 4037, 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.size) + " values, " + describe(c.refusal));
        const Values values = random_values(static_cast<std::size_t>(c.size), 5);
        Values expected = values;
        std::stable_sort(expected.begin(), expected.end(),
                         [](int a, int b) { return a / 10 < b / 10; });
        mem_reset_stat();
        TrackerTrace trace;
        const TestList list(values);
        const int capacity = grown_capacity(c.size);
        trace.restart();
        const Counters before = counters();
        arm_refusal(c.refusal);
        merge_sort_list(list.get(), recording_order);
        disarm_refusal();
        const SortTrace seen{trace.words(), trace.hash(), counters() - before};
        EXPECT_EQ(seen, c.trace);
        EXPECT_EQ(values_of(list.get()), expected);
        EXPECT_EQ(capacity_of(list.get()), capacity);
    }
}

} // namespace
