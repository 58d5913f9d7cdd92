// allocator.cpp - counting heap wrapper with a table of live blocks.
#include "allocator.h"
#include "vetkit_alloc_watch.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr int MAX_MEM_BLOCKS = 1024;
// Slots that the scan compares at once.
constexpr int SCAN_BLOCK = 16;
static_assert(MAX_MEM_BLOCKS % SCAN_BLOCK == 0);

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

// Four 32-bit words, compared at once with the vector instructions that the processor has.
using Words = std::uint32_t __attribute__((vector_size(16)));
constexpr int WORDS_PER_BLOCK = static_cast<int>(SCAN_BLOCK * sizeof(void*) / sizeof(Words));
// A pointer fills two 32-bit words of a slot, or one.
constexpr bool TWO_WORD_POINTERS = sizeof(void*) == 2 * sizeof(std::uint32_t);
static_assert(TWO_WORD_POINTERS || sizeof(void*) == sizeof(std::uint32_t));

// The words of `p` as they stand in a row of slots.
Words words_of(const void* p) {
    const auto bits = reinterpret_cast<std::uintptr_t>(p);
    const auto low = static_cast<std::uint32_t>(bits);
    if constexpr (TWO_WORD_POINTERS) {
        const auto high = static_cast<std::uint32_t>(static_cast<std::uint64_t>(bits) >> 32);
        return Words{low, high, low, high};
    } else {
        return Words{low, low, low, low};
    }
}

// The lowest slot that holds `p` (null: the lowest empty slot), or MAX_MEM_BLOCKS when none does.
// A linear scan from slot 0, a block of slots at a time: the block's words are compared with
// those of `p` without a branch, and only a block in which both the low and the high word of `p`
// stand somewhere is looked at slot by slot. Pointers that share their high word pass a block
// over unless one of them has the low word sought, so the blocks in front of the slot sought
// cost a few instructions each.
int first_slot_holding(const void* p) {
    const Words wanted = words_of(p);
    for (int base = 0; base < MAX_MEM_BLOCKS; base += SCAN_BLOCK) {
        Words block[WORDS_PER_BLOCK];
        std::memcpy(block, &mem_stat.mem_blocks[base], sizeof block);
        Words matches = block[0] == wanted;
        for (int i = 1; i < WORDS_PER_BLOCK; ++i) {
            matches |= block[i] == wanted;
        }
        if constexpr (TWO_WORD_POINTERS) {
            // A low word matched somewhere and a high word matched somewhere.
            matches &= __builtin_shufflevector(matches, matches, 1, 0, 3, 2);
        }
        std::uint64_t halves[2];
        std::memcpy(halves, &matches, sizeof halves);
        if ((halves[0] | halves[1]) == 0) {
            continue;
        }
        for (int i = base; i < base + SCAN_BLOCK; ++i) {
            if (mem_stat.mem_blocks[i] == p) {
                return i;
            }
        }
    }
    return MAX_MEM_BLOCKS;
}

// Slot of `p`, lowest first, or MAX_MEM_BLOCKS when it is not tracked (null never is).
int mem_get_alloc_idx(const void* p) {
    if (p == nullptr) {
        return MAX_MEM_BLOCKS;
    }
    return first_slot_holding(p);
}

namespace watch = vetkit::alloc_watch;

// True when a refusal sweep linked into the program refuses this call.
bool sweep_refuses() {
    return watch::refuses_allocation != nullptr && watch::refuses_allocation(false);
}

void tell_sweep_granted(const void* block) {
    if (watch::granted != nullptr) {
        watch::granted(block);
    }
}

void tell_sweep_released(const void* block, watch::Release how) {
    if (watch::released != nullptr) {
        watch::released(block, how);
    }
}

} // namespace

void* alloc_mem(std::size_t size) {
    count_call(mem_stat.alloc_call_cnt);
    // A sweep's refusal is its own: the tracker's switch and resets neither start nor end it.
    if (sweep_refuses() || mem_stat.block_alloc_calls) {
        return nullptr;
    }
    void* block = std::malloc(size);
    if (block == nullptr) {
        return nullptr;
    }
    const int slot = first_slot_holding(nullptr);
    if (slot != MAX_MEM_BLOCKS) {
        mem_stat.mem_blocks[slot] = block;
        ++mem_stat.mem_block_cnt;
        tell_sweep_granted(block);
        return block;
    }
    // An untracked block could never be accounted for: give it back rather than hand it out.
    std::free(block);
    return nullptr;
}

void free_mem(void* p_mem) {
    count_call(mem_stat.free_call_cnt);
    if (p_mem == nullptr) {
        tell_sweep_released(p_mem, watch::Release::NULL_POINTER);
        std::puts("\tFailure: Freeing 0 (NULL)");
    } else {
        const int idx = mem_get_alloc_idx(p_mem);
        if (idx == MAX_MEM_BLOCKS) {
            tell_sweep_released(p_mem, watch::Release::UNTRACKED);
            std::printf("\tFailure: Freeing memory that is not allocated [%p]\n", p_mem);
        } else {
            tell_sweep_released(p_mem, watch::Release::TRACKED);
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

namespace vetkit::alloc_watch {

std::size_t tracker_state_size() {
    return sizeof mem_stat;
}

void save_tracker_state(void* out) {
    std::memcpy(out, &mem_stat, sizeof mem_stat);
}

void restore_tracker_state(const void* saved) {
    std::memcpy(&mem_stat, saved, sizeof mem_stat);
}

} // namespace vetkit::alloc_watch
