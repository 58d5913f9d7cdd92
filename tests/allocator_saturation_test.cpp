// allocator_saturation_test.cpp - the tracker's call counters stop at INT_MAX instead of
// overflowing.
//
// Reaching INT_MAX takes 2^31 calls, minutes of a test's time, so the tracker's own source is
// compiled into this test and its counters are started just below INT_MAX, where a program that
// has run long enough leaves them. Everything after that goes through the public operations.
#include "allocator.cpp"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The counters as 2^31 - 1 - `alloc_left` and 2^31 - 1 - `free_left` calls leave them.
void start_counters_below_max(int alloc_left, int free_left) {
    mem_reset_stat();
    mem_stat.alloc_call_cnt = INT_MAX - alloc_left;
    mem_stat.free_call_cnt = INT_MAX - free_left;
}

TEST(TrackerSaturation, CountsRiseToIntMaxAndStayThere) {
    // Each step is one call; the expected count after it.
    const std::vector<int> kExpected = {INT_MAX - 1, INT_MAX, INT_MAX, INT_MAX};
    start_counters_below_max(2, 2);
    std::vector<void*> blocks;
    for (const int expected : kExpected) {
        void* block = alloc_mem(8);
        ASSERT_NE(block, nullptr);
        blocks.push_back(block);
        EXPECT_EQ(mem_get_alloc_call_cnt(), expected);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        free_mem(blocks[i]);
        EXPECT_EQ(mem_get_free_call_cnt(), kExpected[i]);
    }
    // A saturated count leaves the rest of the tracker as it was: every block went back.
    EXPECT_EQ(mem_get_allocated_block_cnt(), 0);
}

TEST(TrackerSaturation, RefusedCallsSaturateTooAndAResetStartsAgainFromZero) {
    start_counters_below_max(0, 0);
    mem_block_allocs(true);
    EXPECT_EQ(alloc_mem(8), nullptr);
    EXPECT_EQ(mem_get_alloc_call_cnt(), INT_MAX);
    mem_reset_calls();
    void* block = alloc_mem(8);
    free_mem(block);
    EXPECT_EQ(mem_get_alloc_call_cnt(), 1);
    EXPECT_EQ(mem_get_free_call_cnt(), 1);
}

} // namespace
