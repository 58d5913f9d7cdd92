// tracker_counters.h - the allocation tracker's three counters as one comparable value, and the
// size of its block table.
#pragma once

#include "allocator.h"

#include <ostream>

// The tracker holds at most this many live blocks; a further request is refused.
constexpr int TRACKER_BLOCK_LIMIT = 1024;

struct Counters {
    int alloc_calls;
    int free_calls;
    int live_blocks;
    bool operator==(const Counters&) const = default;
    Counters operator-(const Counters& o) const {
        return {alloc_calls - o.alloc_calls, free_calls - o.free_calls,
                live_blocks - o.live_blocks};
    }
};

inline Counters counters() {
    return {mem_get_alloc_call_cnt(), mem_get_free_call_cnt(), mem_get_allocated_block_cnt()};
}

// Lets GoogleTest print counters in failure messages.
inline void PrintTo(const Counters& c, std::ostream* os) {
    *os << "{alloc " << c.alloc_calls << ", free " << c.free_calls << ", live " << c.live_blocks
        << "}";
}
