// fresh_program.cpp - one fill or one sort in a process of its own, with the heap as a program
// starts with it: the benchmark binary has grown and shrunk its heap many times over (and tunes
// it), so its figures are those of a warm heap.
//
// Usage: fresh_program <fill_list|fill_vector|merge_list|std_sort> <n>
// Prints the processor time of the one operation in seconds.
#include "list.h"
#include "merge_sort.h"
#include "sorting_criteria.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace {

constexpr unsigned int SEED = 99;

std::vector<int> random_values(int count) {
    std::mt19937 generator(SEED);
    std::vector<int> values(static_cast<std::size_t>(count));
    for (int& value : values) {
        value = static_cast<int>(generator());
    }
    return values;
}

double seconds_since(std::clock_t start) {
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

double fill_list(int count) {
    const std::clock_t start = std::clock();
    IntList list = list_obtain();
    for (int i = 0; i < count; ++i) {
        list_insert(list, i);
    }
    list_release(&list);
    return seconds_since(start);
}

double fill_vector(int count) {
    const std::clock_t start = std::clock();
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(i);
    }
    const double elapsed = seconds_since(start);
    std::printf("%s", values.empty() ? "empty\n" : "");
    return elapsed;
}

// The list is filled as a user fills it before sorting; only the sort is timed.
double merge_list(int count) {
    IntList list = list_obtain();
    for (const int value : random_values(count)) {
        list_insert(list, value);
    }
    const std::clock_t start = std::clock();
    merge_sort_list(list, is_in_asc_order);
    const double elapsed = seconds_since(start);
    list_release(&list);
    return elapsed;
}

double std_sort(int count) {
    std::vector<int> values = random_values(count);
    const std::clock_t start = std::clock();
    std::sort(values.begin(), values.end());
    const double elapsed = seconds_since(start);
    std::printf("%s", std::is_sorted(values.begin(), values.end()) ? "" : "unsorted\n");
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: fresh_program <fill_list|fill_vector|merge_list|std_sort> <n>\n",
                   stderr);
        return 2;
    }
    struct Operation {
        const char* name;
        double (*run)(int count);
    };
    constexpr Operation kOperations[] = {
        {"fill_list", fill_list},
        {"fill_vector", fill_vector},
        {"merge_list", merge_list},
        {"std_sort", std_sort},
    };
    const int count = std::atoi(argv[2]);
    for (const Operation& operation : kOperations) {
        if (std::strcmp(argv[1], operation.name) == 0) {
            std::printf("%.9f\n", operation.run(count));
            return 0;
        }
    }
    std::fprintf(stderr, "fresh_program: unknown operation %s\n", argv[1]);
    return 2;
}
