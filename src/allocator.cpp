// allocator.cpp - counting heap wrapper with a table of live blocks.
#include "allocator.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int MAX_MEM_BLOCKS = 1024;

struct MemAllocStat {
    bool block_alloc_calls;
    int alloc_call_cnt;
    int free_call_cnt;
    int mem_block_cnt;
    void* mem_blocks[MAX_MEM_BLOCKS];
};

MemAllocStat mem_stat;

// Raises a call counter by one; a count that cannot be represented stays at the largest one.
void count_call(int& counter) {
    if (counter < INT_MAX) {
        ++counter;
    }
}

// Slot of `p`, lowest first, or MAX_MEM_BLOCKS when it is not tracked (null never is).
int mem_get_alloc_idx(const void* p) {
    if (p == nullptr) {
        return MAX_MEM_BLOCKS;
    }
    for (int i = 0; i < MAX_MEM_BLOCKS; ++i) {
        if (mem_stat.mem_blocks[i] == p) {
            return i;
        }
    }
    return MAX_MEM_BLOCKS;
}

} // namespace

void* alloc_mem(std::size_t size) {
    count_call(mem_stat.alloc_call_cnt);
    if (mem_stat.block_alloc_calls) {
        return nullptr;
    }
    void* block = std::malloc(size);
    if (block == nullptr) {
        return nullptr;
    }
    void** const slots_end = std::end(mem_stat.mem_blocks);
    void** const slot = std::find(std::begin(mem_stat.mem_blocks), slots_end, nullptr);
    if (slot != slots_end) {
        *slot = block;
        ++mem_stat.mem_block_cnt;
        return block;
    }
    // An untracked block could never be accounted for: give it back rather than hand it out.
    std::free(block);
    return nullptr;
}

void free_mem(void* p_mem) {
    count_call(mem_stat.free_call_cnt);
    if (p_mem == nullptr) {
        std::puts("\tFailure: Freeing 0 (NULL)");
    } else {
        const int idx = mem_get_alloc_idx(p_mem);
        if (idx == MAX_MEM_BLOCKS) {
            std::printf("\tFailure: Freeing memory that is not allocated [%p]\n", p_mem);
        } else {
            mem_stat.mem_blocks[idx] = nullptr;
            --mem_stat.mem_block_cnt;
        }
    }
    // A block forgotten by a reset is still a live heap block and goes back to the heap.
    std::free(p_mem);
}

void mem_reset_calls() {
    mem_stat.block_alloc_calls = false;
    mem_stat.alloc_call_cnt = 0;
    mem_stat.free_call_cnt = 0;
}

void mem_reset_stat() {
    mem_reset_calls();
    // The count is exactly the number of occupied slots: at 0 every slot is empty already.
    if (mem_stat.mem_block_cnt != 0) {
        std::fill(std::begin(mem_stat.mem_blocks), std::end(mem_stat.mem_blocks), nullptr);
        mem_stat.mem_block_cnt = 0;
    }
}

void mem_block_allocs(bool block) {
    mem_stat.block_alloc_calls = block;
}

bool mem_is_allocated(void* p) {
    return mem_get_alloc_idx(p) < MAX_MEM_BLOCKS;
}

int mem_get_alloc_call_cnt() {
    return mem_stat.alloc_call_cnt;
}

int mem_get_free_call_cnt() {
    return mem_stat.free_call_cnt;
}

int mem_get_allocated_block_cnt() {
    return mem_stat.mem_block_cnt;
}
