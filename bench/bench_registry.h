// bench_registry.h - each benchmark file registers its benchmarks, in the order they should run.
#pragma once

// The tracker's alloc_mem/free_mem pair beside malloc/free; these run first, while no list holds
// a tracked block.
void register_tracker_benchmarks();

// Filling, front insertion and removal, contains and indexed scans beside std::vector<int>.
void register_list_benchmarks();

// The binary searches beside std::lower_bound.
void register_search_benchmarks();

// The list and array sorts beside std::sort and std::stable_sort.
void register_sort_benchmarks();
