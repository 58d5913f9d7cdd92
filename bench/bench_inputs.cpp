// bench_inputs.cpp - deterministic value patterns and the lists reused across benchmarks.
#include "bench_inputs.h"

#include "list.h"

#include <algorithm>
#include <map>
#include <random>

namespace {

// make_values adds the count to this seed, so each size gets a sequence of its own while a
// repeated call returns the same values.
constexpr unsigned int SEED = 20240611;
// Repeated values are drawn from this many distinct ones.
constexpr int DISTINCT_REPEATED = 16;

// Keyed by the count passed to reusable_list. The map lives until the program exits, and nothing
// here releases its lists.
std::map<int, IntList>& lists_by_size() {
    static std::map<int, IntList> lists;
    return lists;
}

} // namespace

const char* pattern_name(Pattern pattern) {
    switch (pattern) {
    case Pattern::RANDOM:
        return "random";
    case Pattern::ORDERED:
        return "ordered";
    case Pattern::REVERSED:
        return "reversed";
    case Pattern::REPEATED:
        return "repeated";
    case Pattern::EQUAL:
        return "equal";
    case Pattern::ORGAN_PIPE:
        return "organ_pipe";
    }
    return "?";
}

// Must name the same patterns that redraw handles, since redraw leaves the values untouched for
// the others.
bool is_drawn(Pattern pattern) {
    return pattern == Pattern::RANDOM || pattern == Pattern::REPEATED;
}

// Overwrites in place and keeps the size. The default distribution runs from 0 to the largest int,
// so drawn values are never negative; the list benchmarks' absent value of -1 relies on that.
void redraw(Pattern pattern, std::vector<int>& values, std::mt19937& generator) {
    if (pattern == Pattern::RANDOM) {
        std::uniform_int_distribution<int> distribution;
        std::generate(values.begin(), values.end(), [&] { return distribution(generator); });
    } else if (pattern == Pattern::REPEATED) {
        std::uniform_int_distribution<int> distribution(0, DISTINCT_REPEATED - 1);
        std::generate(values.begin(), values.end(), [&] { return distribution(generator); });
    }
}

// The count must not be negative, as the cast to an unsigned size would turn it into a huge one.
std::vector<int> make_values(Pattern pattern, int count) {
    std::vector<int> values(static_cast<std::size_t>(count));
    std::mt19937 generator(SEED + static_cast<unsigned int>(count));
    switch (pattern) {
    case Pattern::RANDOM:
    case Pattern::REPEATED:
        redraw(pattern, values, generator);
        break;
    case Pattern::ORDERED:
        for (int i = 0; i < count; ++i) {
            values[static_cast<std::size_t>(i)] = i;
        }
        break;
    case Pattern::REVERSED:
        for (int i = 0; i < count; ++i) {
            // A count of 4 gives 4, 3, 2, 1.
            values[static_cast<std::size_t>(i)] = count - i;
        }
        break;
    case Pattern::EQUAL:
        std::fill(values.begin(), values.end(), 42);
        break;
    case Pattern::ORGAN_PIPE:
        for (int i = 0; i < count; ++i) {
            // Rises to the middle and falls again: a count of 5 gives 0, 1, 2, 1, 0 and a count of
            // 4 gives 0, 1, 1, 0.
            values[static_cast<std::size_t>(i)] = std::min(i, count - 1 - i);
        }
        break;
    }
    return values;
}

IntList reusable_list(int count) {
    // Looking up a new size inserts a null entry. The reference matters: assigning through it
    // stores the new list in the map for later calls.
    IntList& list = lists_by_size()[count];
    if (list == nullptr) {
        list = list_obtain();
        for (int i = 0; i < count; ++i) {
            // The zeros only make the buffer grow. Later calls return whatever the last user left
            // in the list, so callers refill it before use.
            list_insert(list, 0);
        }
    }
    return list;
}

void refill(IntList list, const std::vector<int>& values) {
    list_clear(list);
    for (const int value : values) {
        list_insert(list, value);
    }
}
