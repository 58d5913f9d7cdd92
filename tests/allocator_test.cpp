// allocator_test.cpp - the allocation tracker's counters, resets, block table and failure lines.
//
// The tracker's source is compiled into this test so that slot indices, which no public
// operation reveals, can be checked. Its state is process-wide but resettable: every test starts
// with mem_reset_stat and gives back every block it takes, so the leak checker sees none.
#include "allocator.cpp"

#include "capture.h"
#include "tracker_counters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string not_allocated_line(void* p) {
    char line[128];
    std::snprintf(line, sizeof line, "\tFailure: Freeing memory that is not allocated [%p]\n", p);
    return line;
}

TEST(Tracker, RefusalCountsTheCallAndRecordsNothing) {
    mem_reset_stat();
    void* kept = alloc_mem(16);
    ASSERT_NE(kept, nullptr);

    mem_block_allocs(true);
    EXPECT_EQ(alloc_mem(16), nullptr);
    EXPECT_EQ(alloc_mem(0), nullptr);
    EXPECT_EQ(counters(), (Counters{3, 0, 1}));
    EXPECT_TRUE(mem_is_allocated(kept));

    mem_block_allocs(false);
    void* granted = alloc_mem(16);
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(counters(), (Counters{4, 0, 2}));

    free_mem(kept);
    free_mem(granted);
    EXPECT_EQ(counters(), (Counters{4, 2, 0}));
}

TEST(Tracker, ResetsClearCountersAndRefusalAndOnlyTheFullResetForgetsBlocks) {
    struct Case {
        const char* label;
        void (*reset)();
        bool keeps_blocks;
    };
    constexpr Case kCases[] = {
        {"mem_reset_calls", mem_reset_calls, true},
        {"mem_reset_stat", mem_reset_stat, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        mem_reset_stat();
        void* live = alloc_mem(32);
        void* released = alloc_mem(32);
        ASSERT_NE(live, nullptr);
        ASSERT_NE(released, nullptr);
        free_mem(released);
        mem_block_allocs(true);
        EXPECT_EQ(alloc_mem(32), nullptr);
        EXPECT_EQ(counters(), (Counters{3, 1, 1}));

        c.reset();
        EXPECT_EQ(counters(), (Counters{0, 0, c.keeps_blocks ? 1 : 0}));
        EXPECT_EQ(mem_is_allocated(live), c.keeps_blocks);

        // A forgotten block is reported, never uncounted below zero, and still goes back to
        // the heap (the leak checker would see it otherwise).
        const std::string output = capture_stdout([&] { free_mem(live); });
        EXPECT_EQ(output, c.keeps_blocks ? std::string() : not_allocated_line(live));
        EXPECT_EQ(counters(), (Counters{0, 1, 0}));

        // The reset ended the refusal.
        void* fresh = alloc_mem(8);
        EXPECT_NE(fresh, nullptr);
        EXPECT_EQ(counters(), (Counters{1, 1, 1}));
        free_mem(fresh);
    }
}

TEST(Tracker, FreeingNullOrAnUnknownPointerPrintsOneLineAndCounts) {
    mem_reset_stat();
    void* tracked = alloc_mem(8);
    ASSERT_NE(tracked, nullptr);

    // Empty slots hold null, yet null is never one of the live blocks.
    EXPECT_FALSE(mem_is_allocated(nullptr));
    EXPECT_EQ(capture_stdout([] { free_mem(nullptr); }), "\tFailure: Freeing 0 (NULL)\n");
    EXPECT_EQ(counters(), (Counters{1, 1, 1}));
    EXPECT_TRUE(mem_is_allocated(tracked));

    void* foreign = std::malloc(8);
    ASSERT_NE(foreign, nullptr);
    EXPECT_FALSE(mem_is_allocated(foreign));
    EXPECT_EQ(capture_stdout([&] { free_mem(foreign); }), not_allocated_line(foreign));
    EXPECT_EQ(counters(), (Counters{1, 2, 1}));

    EXPECT_EQ(capture_stdout([&] { free_mem(tracked); }), "");
    EXPECT_EQ(counters(), (Counters{1, 3, 0}));
    EXPECT_FALSE(mem_is_allocated(tracked));
}

TEST(Tracker, NullIsNeverAllocated) {
    mem_reset_stat();
    EXPECT_FALSE(mem_is_allocated(nullptr));
    EXPECT_EQ(mem_get_alloc_idx(nullptr), TRACKER_BLOCK_LIMIT);
    void* block = alloc_mem(4);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(mem_is_allocated(nullptr));
    EXPECT_EQ(mem_get_alloc_idx(nullptr), TRACKER_BLOCK_LIMIT);
    free_mem(block);
}

TEST(Tracker, HoldsAtMost1024BlocksAndReusesFreedSlotsLowestFirst) {
    mem_reset_stat();
    std::vector<void*> blocks(TRACKER_BLOCK_LIMIT);
    for (int i = 0; i < TRACKER_BLOCK_LIMIT; ++i) {
        blocks[i] = alloc_mem(1);
        ASSERT_NE(blocks[i], nullptr) << "block " << i;
        ASSERT_EQ(mem_get_alloc_idx(blocks[i]), i);
    }
    EXPECT_EQ(counters(), (Counters{TRACKER_BLOCK_LIMIT, 0, TRACKER_BLOCK_LIMIT}));

    // The refused block goes back to the heap at once (the leak checker would see it).
    EXPECT_EQ(alloc_mem(1), nullptr);
    EXPECT_EQ(counters(), (Counters{TRACKER_BLOCK_LIMIT + 1, 0, TRACKER_BLOCK_LIMIT}));

    struct Case {
        std::vector<int> freed; // slots, in the order their blocks are released
    };
    const Case kCases[] = {{{0}}, {{511}}, {{1023}}, {{1023, 0, 511}}, {{700, 3}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.freed));
        mem_reset_calls();
        for (int slot : c.freed) {
            free_mem(blocks[slot]);
        }
        EXPECT_EQ(mem_get_allocated_block_cnt(),
                  TRACKER_BLOCK_LIMIT - static_cast<int>(c.freed.size()));

        std::vector<int> lowest_first = c.freed;
        std::sort(lowest_first.begin(), lowest_first.end());
        for (int slot : lowest_first) {
            blocks[slot] = alloc_mem(1);
            ASSERT_NE(blocks[slot], nullptr);
            EXPECT_EQ(mem_get_alloc_idx(blocks[slot]), slot);
        }
        EXPECT_EQ(alloc_mem(1), nullptr);
        const int count = static_cast<int>(c.freed.size());
        EXPECT_EQ(counters(), (Counters{count + 1, count, TRACKER_BLOCK_LIMIT}));
    }

    for (void* block : blocks) {
        free_mem(block);
    }
    EXPECT_EQ(mem_get_allocated_block_cnt(), 0);
}

} // namespace
