// sort_bench.cpp - every list sort and array sort of the sort table beside std::sort and
// std::stable_sort, on the same values, for growing sizes.
#include "bench_registry.h"

#include "bench_inputs.h"
#include "list.h"
#include "sort_tables.h"
#include "sorting_criteria.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int SIZES[] = {1000, 3000, 10000, 30000, 100000, 300000, 1000000};
constexpr unsigned int DRAW_SEED = 99;

using list_sort_fn = void(IntList, criterion_fn*);
using array_sort_fn = void(int*, int, criterion_fn*);

struct Direction {
    const char* name;
    criterion_fn* criterion;
    bool ascending;
};
constexpr Direction ASCENDING = {"asc", is_in_asc_order, true};
constexpr Direction DESCENDING = {"desc", is_in_desc_order, false};

// One sort under test: a form of a row of the sort table, or a standard sort when neither
// function is set.
struct Sorter {
    std::string name;     // "<row>_list", "<row>_array", "std_sort" or "std_stable_sort"
    std::string function; // what the report calls it: the entry point's name
    list_sort_fn* list_sort;
    array_sort_fn* array_sort;
    bool stable;
    Growth growth;
};

// The largest size of `sorter` on `pattern`.
int cap(const Sorter& sorter, Pattern pattern) {
    const Growth& growth = sorter.growth;
    if ((pattern == Pattern::ORDERED && growth.fast_when_ordered) ||
        (pattern == Pattern::RANDOM && growth.fast_when_random)) {
        return kAnySize;
    }
    return growth.largest;
}

// The standard sorts, then every row's array form and list form.
const std::vector<Sorter>& sorters() {
    static const std::vector<Sorter> all = [] {
        std::vector<Sorter> list = {
            {"std_sort", "std::sort", nullptr, nullptr, false, kNLogN},
            {"std_stable_sort", "std::stable_sort", nullptr, nullptr, true, kNLogN},
        };
        for (const SortRow& row : kSorts) {
            list.push_back({std::string(row.name) + "_array", row.array.function, nullptr,
                            row.array.sort, row.array.stable, row.array.growth});
        }
        for (const SortRow& row : kSorts) {
            list.push_back({std::string(row.name) + "_list", row.list.function, row.list.sort,
                            nullptr, row.list.stable, row.list.growth});
        }
        return list;
    }();
    return all;
}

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
            std_sort_values(values, direction, sorter.stable);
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
    for (const Sorter& sorter : sorters()) {
        if (!wanted(sorter) || count > cap(sorter, pattern)) {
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
// The extra patterns probe the strategies of the sorts that stay n log n on every input, the
// standard ones and the array engines; the others would not change with them.
bool fast_sorters(const Sorter& sorter) {
    return sorter.list_sort == nullptr && sorter.growth.largest == kAnySize;
}
// Descending random values: the fast sorters, and the list sorts that are n log n on random values
// alone, whose pivot a descending criterion must not upset.
bool descending_sorters(const Sorter& sorter) {
    return fast_sorters(sorter) || (sorter.list_sort != nullptr && sorter.growth.fast_when_random);
}

// Names each sorter, its entry point and its stability in the results' context, "sorters", as
// "<name> <function> <stable 0 or 1>" entries between commas, in the order of the tables of the
// report, which reads them from there.
void describe_sorters() {
    std::string text;
    for (const Sorter& sorter : sorters()) {
        text += (text.empty() ? "" : ",") + sorter.name + " " + sorter.function + " " +
                (sorter.stable ? "1" : "0");
    }
    benchmark::AddCustomContext("sorters", text);
}

} // namespace

void register_sort_benchmarks() {
    describe_sorters();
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
