// search_suites.cpp - one suite of the criteria, the front end or the searches, run alone by the
// framework in a process of its own.
//
// Usage: search_suites <criteria|front_end|binary|linear> [refuse]. The suite's tests are taken
// from the driver's own table, in its order; with `refuse` the tracker refuses every allocation
// from the start, so each list the suite obtains is invalid. An unknown suite name registers
// nothing and exits with 2.
#include "allocator.h"
#include "test_registry.h"
#include "vetkit.h"

#include <cstring>

namespace {

// The argument that names a suite, and the suite's module.
struct SuiteKey {
    const char* key;
    const char* suite;
};

constexpr SuiteKey SUITES[] = {
    {"criteria", "test_sorting_criteria"},
    {"front_end", "test_sorting"},
    {"binary", "test_binary_search"},
    {"linear", "test_linear_search"},
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    for (const SuiteKey& suite : SUITES) {
        if (std::strcmp(argv[1], suite.key) != 0) {
            continue;
        }
        for (const Registration& test : suite_tests(suite.suite)) {
            add_test(test.test_function, test.name);
        }
        if (argc > 2 && std::strcmp(argv[2], "refuse") == 0) {
            mem_block_allocs(true);
        }
        run_tests();
        return 0;
    }
    return 2;
}
