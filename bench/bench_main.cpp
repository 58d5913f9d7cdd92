// bench_main.cpp - registers every benchmark and runs them under Google Benchmark's flags.
#include "bench_registry.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// Large list buffers come from the heap's main arena instead of a fresh mapping at every 64-slot
// growth, which would fault in every page of each copy; the same holds for the vectors beside
// them.
constexpr int HEAP_THRESHOLD = 1 << 30;

} // namespace

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, HEAP_THRESHOLD);
    mallopt(M_TRIM_THRESHOLD, HEAP_THRESHOLD);
    register_tracker_benchmarks();
    register_list_benchmarks();
    register_search_benchmarks();
    register_sort_benchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
