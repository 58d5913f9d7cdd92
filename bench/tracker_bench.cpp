// tracker_bench.cpp - one alloc_mem/free_mem pair beside one malloc/free pair, with a number of
// other blocks live: the tracker scans its table from slot 0 for both calls.
#include "bench_registry.h"

#include "allocator.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The number of blocks held during the timed loop; 0 gives the cost of a pair with none of them in
// the way.
constexpr int LIVE_BLOCKS[] = {0, 512, 1000};
constexpr std::size_t BLOCK_SIZE = 16;

// `live` blocks are live during the pairs, those of the lists that other benchmarks keep for the
// whole run included (the benchmarks run in random order).
void tracker_pair(benchmark::State& state, int live) {
    std::vector<void*> blocks;
    for (int i = mem_get_allocated_block_cnt(); i < live; ++i) {
        blocks.push_back(alloc_mem(BLOCK_SIZE));
    }
    for (auto _ : state) {
        void* block = alloc_mem(BLOCK_SIZE);
        benchmark::DoNotOptimize(block);
        free_mem(block);
    }
    for (void* block : blocks) {
        free_mem(block);
    }
}

void heap_pair(benchmark::State& state, int live) {
    std::vector<void*> blocks;
    for (int i = 0; i < live; ++i) {
        blocks.push_back(std::malloc(BLOCK_SIZE));
    }
    for (auto _ : state) {
        void* block = std::malloc(BLOCK_SIZE);
        // Without this the compiler could remove the malloc and free pair altogether.
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
    for (void* block : blocks) {
        std::free(block);
    }
}

} // namespace

// The live count is passed on as the function's second argument and ends the name, as in
// tracker/malloc_free/512.
void register_tracker_benchmarks() {
    for (const int live : LIVE_BLOCKS) {
        const std::string suffix = "/" + std::to_string(live);
        benchmark::RegisterBenchmark(("tracker/malloc_free" + suffix).c_str(), heap_pair, live)
            ->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark(("tracker/alloc_free_mem" + suffix).c_str(), tracker_pair,
                                     live)
            ->Unit(benchmark::kNanosecond);
    }
}
