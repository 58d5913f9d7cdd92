// list_bench.cpp - the list's filling, insertion and removal at its ends, contains and indexed
// scans beside std::vector<int> doing the same work.
#include "bench_registry.h"

#include "bench_inputs.h"
#include "list.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Filling copies the buffer at every 64-slot growth and front insertion moves the values on the
// shorter side of the insertion, here all of them: both grow with the square of n.
constexpr int FILL_SIZES[] = {1000, 10000, 100000};
// The removals at both ends use these sizes too, so the cost at the front can be compared with the
// cost at the back for the same n.
constexpr int FRONT_SIZES[] = {1000, 10000, 30000};
// Each run is a single pass over the values, so the work grows only linearly and larger sizes stay
// affordable.
constexpr int SCAN_SIZES[] = {1000, 100000, 1000000};
// Never stored, so contains scans every value.
constexpr int ABSENT = -1;

// Obtaining and releasing the list are timed as well. Every run starts from a new list, so the
// growth steps are paid each time.
void list_fill(benchmark::State& state, int count) {
    for (auto _ : state) {
        IntList list = list_obtain();
        for (int i = 0; i < count; ++i) {
            list_insert(list, i);
        }
        list_release(&list);
    }
}

// No reserve call, so the vector pays for its reallocations as the list does. Its destruction at
// the end of each run is timed too.
void vector_fill(benchmark::State& state, int count) {
    for (auto _ : state) {
        std::vector<int> values;
        for (int i = 0; i < count; ++i) {
            values.push_back(i);
        }
        // Makes the buffer's address count as used, so the compiler cannot drop the vector's work
        // as dead code.
        benchmark::DoNotOptimize(values.data());
    }
}

// Every insertion goes to index 0, so the values end up in descending order, from count - 1 down
// to 0.
void list_insert_front(benchmark::State& state, int count) {
    for (auto _ : state) {
        IntList list = list_obtain();
        for (int i = 0; i < count; ++i) {
            list_insert_at(list, 0, i);
        }
        list_release(&list);
    }
}

void vector_insert_front(benchmark::State& state, int count) {
    for (auto _ : state) {
        std::vector<int> values;
        for (int i = 0; i < count; ++i) {
            values.insert(values.begin(), i);
        }
        benchmark::DoNotOptimize(values.data());
    }
}

// Each run empties the list, so it has to be refilled before the next one.
void list_remove_front(benchmark::State& state, int count) {
    IntList list = reusable_list(count);
    const std::vector<int> input = make_values(Pattern::ORDERED, count);
    for (auto _ : state) {
        // Keeps the refill out of the measured time, so that only the removals count.
        state.PauseTiming();
        refill(list, input);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(list_remove_at(list, 0));
        }
    }
}

// The same removals from the other end, where no value behind the removed one moves.
void list_remove_back(benchmark::State& state, int count) {
    IntList list = reusable_list(count);
    const std::vector<int> input = make_values(Pattern::ORDERED, count);
    for (auto _ : state) {
        state.PauseTiming();
        refill(list, input);
        state.ResumeTiming();
        // The index follows the shrinking list: with 1000 values it goes from 999 down to 0, the
        // last valid index each time. It is signed so that the loop can end at -1.
        for (int i = count - 1; i >= 0; --i) {
            benchmark::DoNotOptimize(list_remove_at(list, static_cast<unsigned int>(i)));
        }
    }
}

void vector_remove_back(benchmark::State& state, int count) {
    const std::vector<int> input = make_values(Pattern::ORDERED, count);
    std::vector<int> values;
    for (auto _ : state) {
        state.PauseTiming();
        // Assigning to the same vector lets later runs reuse its capacity. The copy happens while
        // timing is paused.
        values = input;
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            // pop_back returns nothing, so the value is read first to match list_remove_at, whose
            // result is used as well.
            benchmark::DoNotOptimize(values.back());
            values.pop_back();
        }
    }
}

void vector_remove_front(benchmark::State& state, int count) {
    const std::vector<int> input = make_values(Pattern::ORDERED, count);
    std::vector<int> values;
    for (auto _ : state) {
        state.PauseTiming();
        values = input;
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(values.front());
            // Each erase shifts all remaining values down by one: 1000 values cost 999 + 998 + ...
            // + 0 = 499500 moves.
            values.erase(values.begin());
        }
    }
}

// Searching leaves the list as it is, so one refill before the loop serves all runs. The ordered
// values are 0 to count - 1, so the absent value is never found.
void list_contains_absent(benchmark::State& state, int count) {
    IntList list = reusable_list(count);
    refill(list, make_values(Pattern::ORDERED, count));
    for (auto _ : state) {
        benchmark::DoNotOptimize(list_contains(list, ABSENT));
    }
}

void vector_find_absent(benchmark::State& state, int count) {
    const std::vector<int> values = make_values(Pattern::ORDERED, count);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::find(values.begin(), values.end(), ABSENT));
    }
}

void list_get_at_scan(benchmark::State& state, int count) {
    IntList list = reusable_list(count);
    refill(list, make_values(Pattern::RANDOM, count));
    for (auto _ : state) {
        // The sum is unsigned because random values soon exceed the range of int; unsigned
        // arithmetic wraps around, where signed overflow would be undefined.
        unsigned int sum = 0;
        for (int i = 0; i < count; ++i) {
            sum += static_cast<unsigned int>(list_get_at(list, static_cast<unsigned int>(i)));
        }
        benchmark::DoNotOptimize(sum);
    }
}

void vector_index_scan(benchmark::State& state, int count) {
    const std::vector<int> values = make_values(Pattern::RANDOM, count);
    for (auto _ : state) {
        unsigned int sum = 0;
        for (int i = 0; i < count; ++i) {
            sum += static_cast<unsigned int>(values[static_cast<std::size_t>(i)]);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The two functions must do the same work at the same count, since their results are reported next
// to each other.
struct Operation {
    const char* name;
    void (*list_run)(benchmark::State&, int);
    void (*vector_run)(benchmark::State&, int);
};

// N is deduced from the array passed in, so size tables of different lengths can be looped over
// without a separate count.
template <std::size_t N>
void register_operation(const Operation& operation, const int (&sizes)[N]) {
    for (const int count : sizes) {
        // For fill at 1000 the names become list/fill/vector/1000 and list/fill/list/1000, so one
        // filter on the prefix selects both sides.
        const std::string prefix = std::string("list/") + operation.name + "/";
        const std::string suffix = "/" + std::to_string(count);
        benchmark::RegisterBenchmark((prefix + "vector" + suffix).c_str(), operation.vector_run,
                                     count)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "list" + suffix).c_str(), operation.list_run, count)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

// The braced operations are temporaries. That is fine because registration is handed the function
// pointers and the count, not a reference to the operation.
void register_list_benchmarks() {
    register_operation({"fill", list_fill, vector_fill}, FILL_SIZES);
    register_operation({"insert_front", list_insert_front, vector_insert_front}, FRONT_SIZES);
    register_operation({"remove_front", list_remove_front, vector_remove_front}, FRONT_SIZES);
    register_operation({"remove_back", list_remove_back, vector_remove_back}, FRONT_SIZES);
    register_operation({"contains", list_contains_absent, vector_find_absent}, SCAN_SIZES);
    register_operation({"get_at_scan", list_get_at_scan, vector_index_scan}, SCAN_SIZES);
}
