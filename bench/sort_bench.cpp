// sort_bench.cpp - the five list sorts and the five array sorts beside std::sort and
// std::stable_sort, on the same values, for growing sizes.
#include "bench_registry.h"

#include "bench_inputs.h"
#include "bubble_sort.h"
#include "insertion_sort.h"
#include "insertion_sort_binary_search.h"
#include "list.h"
#include "merge_sort.h"
#include "quick_sort.h"
#include "sorting_criteria.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int SIZES[] = {1000, 3000, 10000, 30000, 100000, 300000, 1000000};
constexpr int FULL = 1000000;
constexpr unsigned int DRAW_SEED = 99;
// Largest sizes of the algorithms whose work grows with the square of n on an input.
constexpr int QUADRATIC_CAP = 10000;
constexpr int BINSEARCH_ARRAY_CAP = 30000;
// The binary insertion sort of a list fills a fresh copy of the prefix at every step, and each
// copy grows in 64-slot steps: its work grows with the cube of n.
constexpr int BINSEARCH_LIST_CAP = 3000;

using list_sort_fn = void(IntList, criterion_fn*);
using array_sort_fn = void(int*, int, criterion_fn*);

struct Direction {
    const char* name;
    criterion_fn* criterion;
    bool ascending;
};
constexpr Direction ASCENDING = {"asc", is_in_asc_order, true};
constexpr Direction DESCENDING = {"desc", is_in_desc_order, false};

// One sort under test: exactly one of the three function fields is set. `cap` gives the largest
// size per pattern.
struct Sorter {
    const char* name;
    list_sort_fn* list_sort;
    array_sort_fn* array_sort;
    bool stable_std;
    int (*cap)(Pattern);
};

int no_cap(Pattern) {
    return FULL;
}
int quadratic_unless_ordered(Pattern pattern) {
    return pattern == Pattern::ORDERED ? FULL : QUADRATIC_CAP;
}
int quick_list_cap(Pattern pattern) {
    return pattern == Pattern::RANDOM ? FULL : QUADRATIC_CAP;
}
// The list merge sort runs on the four inputs of every sort, at every size, but not on the extra
// ones of the n log n sorts.
int merge_list_cap(Pattern) {
    return FULL;
}
int binsearch_list_cap(Pattern) {
    return BINSEARCH_LIST_CAP;
}
int binsearch_array_cap(Pattern pattern) {
    return pattern == Pattern::ORDERED ? FULL : BINSEARCH_ARRAY_CAP;
}

const Sorter SORTERS[] = {
    {"std_sort", nullptr, nullptr, false, no_cap},
    {"std_stable_sort", nullptr, nullptr, true, no_cap},
    {"quick_array", nullptr, quick_sort_array, false, no_cap},
    {"merge_array", nullptr, merge_sort_array, false, no_cap},
    {"quick_list", quick_sort_list, nullptr, false, quick_list_cap},
    {"merge_list", merge_sort_list, nullptr, false, merge_list_cap},
    {"bubble_array", nullptr, bubble_sort_array, false, quadratic_unless_ordered},
    {"insertion_array", nullptr, insertion_sort_array, false, quadratic_unless_ordered},
    {"binsearch_array", nullptr, insertion_sort_binsearch_array, false, binsearch_array_cap},
    {"bubble_list", bubble_sort_list, nullptr, false, quadratic_unless_ordered},
    {"insertion_list", insertion_sort_list, nullptr, false, quadratic_unless_ordered},
    {"binsearch_list", insertion_sort_binsearch_list, nullptr, false, binsearch_list_cap},
};

void std_sort_values(std::vector<int>& values, const Direction& direction, bool stable) {
    if (direction.ascending && stable) {
        std::stable_sort(values.begin(), values.end());
    } else if (direction.ascending) {
        std::sort(values.begin(), values.end());
    } else if (stable) {
        std::stable_sort(values.begin(), values.end(), std::greater<>());
    } else {
        std::sort(values.begin(), values.end(), std::greater<>());
    }
}

// Sorts `input`, or for a drawn pattern a fresh draw of it before every run; the draws come from
// one seed, so every sorter of a case sees the same inputs in the same order.
void run_sort(benchmark::State& state, const Sorter& sorter, const Direction& direction,
              Pattern pattern, const std::vector<int>& input) {
    const int count = static_cast<int>(input.size());
    std::mt19937 generator(DRAW_SEED + static_cast<unsigned int>(count));
    std::vector<int> next = input;
    IntList list = sorter.list_sort != nullptr ? reusable_list(count) : nullptr;
    std::vector<int> values(input.size());
    for (auto _ : state) {
        state.PauseTiming();
        if (list != nullptr) {
            refill(list, next);
        } else {
            std::copy(next.begin(), next.end(), values.begin());
        }
        if (is_drawn(pattern)) {
            redraw(pattern, next, generator);
        }
        state.ResumeTiming();
        if (list != nullptr) {
            sorter.list_sort(list, direction.criterion);
        } else if (sorter.array_sort != nullptr) {
            sorter.array_sort(values.data(), count, direction.criterion);
        } else {
            std_sort_values(values, direction, sorter.stable_std);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(count);
}

// Registers every sorter that handles `pattern` at `count` values, beside each other.
void register_case(Pattern pattern, const Direction& direction, int count,
                   bool (*wanted)(const Sorter&)) {
    // Shared by the benchmarks of this case and alive until the run ends.
    const auto* input = new std::vector<int>(make_values(pattern, count));
    for (const Sorter& sorter : SORTERS) {
        if (!wanted(sorter) || count > sorter.cap(pattern)) {
            continue;
        }
        const std::string name = std::string("sort/") + sorter.name + "/" + pattern_name(pattern) +
                                 "/" + direction.name + "/" + std::to_string(count);
        benchmark::RegisterBenchmark(name.c_str(), [&sorter, direction, pattern,
                                                    input](benchmark::State& state) {
            run_sort(state, sorter, direction, pattern, *input);
        })->Unit(benchmark::kMicrosecond);
    }
}

bool every_sorter(const Sorter&) {
    return true;
}
// The n log n sorts on every input; the others would not change with the extra patterns.
bool fast_sorters(const Sorter& sorter) {
    return sorter.cap == no_cap;
}
bool descending_sorters(const Sorter& sorter) {
    return sorter.cap == no_cap || sorter.list_sort == quick_sort_list;
}

} // namespace

void register_sort_benchmarks() {
    for (const int count : SIZES) {
        for (const Pattern pattern :
             {Pattern::RANDOM, Pattern::ORDERED, Pattern::REVERSED, Pattern::REPEATED}) {
            register_case(pattern, ASCENDING, count, every_sorter);
        }
        register_case(Pattern::RANDOM, DESCENDING, count, descending_sorters);
        for (const Pattern pattern : {Pattern::EQUAL, Pattern::ORGAN_PIPE}) {
            register_case(pattern, ASCENDING, count, fast_sorters);
        }
    }
}
