// search_bench.cpp - the binary searches of a list and of an array beside std::lower_bound, on
// the same ordered values and the same needles.
#include "bench_registry.h"

#include "bench_inputs.h"
#include "binary_search.h"
#include "list.h"
#include "sorting_criteria.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int SIZES[] = {1000, 30000, 1000000};
// Needles searched per run; every run takes the next batch of a larger pool, so that no branch
// predictor can learn the needles' sequence of halving decisions.
constexpr int NEEDLE_CNT = 4096;
constexpr int NEEDLE_BATCHES = 16;
constexpr unsigned int NEEDLE_SEED = 7;

// The second measure: values and needles drawn below this bound, so that in a million values
// most needles are found and in 30,000 most are not; every run searches the same needles, too
// many for a branch predictor to learn.
constexpr int DRAW_BOUND = 1048577;
constexpr int DRAWN_NEEDLE_CNT = 400000;
constexpr int DRAWN_SIZES[] = {30000, 1000000};
constexpr unsigned int DRAWN_SEED = 11;
// Its figures are the median of this many runs, whatever the repetitions of the others.
constexpr int DRAWN_REPETITIONS = 7;

struct SearchCase {
    std::vector<int> values;  // ascending
    std::vector<int> needles; // half of them stored values, half drawn at random
};

// The needles of run `run`.
const int* batch(const SearchCase& c, long run) {
    return c.needles.data() + (run % NEEDLE_BATCHES) * NEEDLE_CNT;
}

SearchCase make_case(int count) {
    SearchCase c{make_values(Pattern::RANDOM, count), {}};
    std::sort(c.values.begin(), c.values.end());
    std::mt19937 generator(NEEDLE_SEED);
    std::uniform_int_distribution<int> any_value;
    std::uniform_int_distribution<int> any_index(0, count - 1);
    for (int i = 0; i < NEEDLE_CNT * NEEDLE_BATCHES; ++i) {
        c.needles.push_back(i % 2 == 0 ? c.values[static_cast<std::size_t>(any_index(generator))]
                                       : any_value(generator));
    }
    return c;
}

void search_list(benchmark::State& state, const SearchCase* c) {
    IntList list = reusable_list(static_cast<int>(c->values.size()));
    refill(list, c->values);
    long run = 0;
    for (auto _ : state) {
        const int* needles = batch(*c, run++);
        for (int i = 0; i < NEEDLE_CNT; ++i) {
            benchmark::DoNotOptimize(binary_search_list(list, is_in_asc_order, needles[i]));
        }
    }
    state.SetItemsProcessed(state.iterations() * NEEDLE_CNT);
}

void search_array(benchmark::State& state, const SearchCase* c) {
    std::vector<int> values = c->values;
    const int length = static_cast<int>(values.size());
    long run = 0;
    for (auto _ : state) {
        const int* needles = batch(*c, run++);
        for (int i = 0; i < NEEDLE_CNT; ++i) {
            benchmark::DoNotOptimize(
                binary_search_array(values.data(), length, is_in_asc_order, needles[i]));
        }
    }
    state.SetItemsProcessed(state.iterations() * NEEDLE_CNT);
}

void std_lower_bound(benchmark::State& state, const SearchCase* c) {
    const std::vector<int> values = c->values;
    long run = 0;
    for (auto _ : state) {
        const int* needles = batch(*c, run++);
        for (int i = 0; i < NEEDLE_CNT; ++i) {
            benchmark::DoNotOptimize(std::lower_bound(values.begin(), values.end(), needles[i]));
        }
    }
    state.SetItemsProcessed(state.iterations() * NEEDLE_CNT);
}

// Ascending values and needles, all drawn below DRAW_BOUND.
SearchCase make_drawn_case(int count) {
    std::mt19937 generator(DRAWN_SEED + static_cast<unsigned int>(count));
    std::uniform_int_distribution<int> below(0, DRAW_BOUND - 1);
    SearchCase c;
    for (int i = 0; i < count; ++i) {
        c.values.push_back(below(generator));
    }
    std::sort(c.values.begin(), c.values.end());
    for (int i = 0; i < DRAWN_NEEDLE_CNT; ++i) {
        c.needles.push_back(below(generator));
    }
    return c;
}

void drawn_list(benchmark::State& state, const SearchCase* c) {
    IntList list = reusable_list(static_cast<int>(c->values.size()));
    refill(list, c->values);
    for (auto _ : state) {
        for (const int needle : c->needles) {
            benchmark::DoNotOptimize(binary_search_list(list, is_in_asc_order, needle));
        }
    }
    state.SetItemsProcessed(state.iterations() * DRAWN_NEEDLE_CNT);
}

void drawn_lower_bound(benchmark::State& state, const SearchCase* c) {
    const std::vector<int> values = c->values;
    for (auto _ : state) {
        for (const int needle : c->needles) {
            benchmark::DoNotOptimize(std::lower_bound(values.begin(), values.end(), needle));
        }
    }
    state.SetItemsProcessed(state.iterations() * DRAWN_NEEDLE_CNT);
}

} // namespace

void register_search_benchmarks() {
    for (const int count : SIZES) {
        // Alive until the run ends.
        const auto* c = new SearchCase(make_case(count));
        const std::string suffix = "/" + std::to_string(count);
        benchmark::RegisterBenchmark(("search/std_lower_bound" + suffix).c_str(), std_lower_bound,
                                     c);
        benchmark::RegisterBenchmark(("search/binary_search_list" + suffix).c_str(), search_list,
                                     c);
        benchmark::RegisterBenchmark(("search/binary_search_array" + suffix).c_str(), search_array,
                                     c);
    }
    for (const int count : DRAWN_SIZES) {
        // Alive until the run ends.
        const auto* c = new SearchCase(make_drawn_case(count));
        const std::string suffix = "/" + std::to_string(count);
        benchmark::RegisterBenchmark(("search_drawn/std_lower_bound" + suffix).c_str(),
                                     drawn_lower_bound, c)
            ->Repetitions(DRAWN_REPETITIONS);
        benchmark::RegisterBenchmark(("search_drawn/binary_search_list" + suffix).c_str(),
                                     drawn_list, c)
            ->Repetitions(DRAWN_REPETITIONS);
    }
}
