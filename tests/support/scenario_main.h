// scenario_main.h - the main of a scenario program: runs the one scenario its argument names.
#pragma once

#include "vetkit.h"

#include <cstdio>
#include <cstring>
#include <span>

// A scenario registers its tests, runs them and prints whatever else its test reads.
struct Scenario {
    const char* name;
    void (*run)();
};

// Runs the scenario of `scenarios` that the only argument names and returns the number of failed
// tests, as a user's own main would; a missing or unknown name is told on standard error (the
// usage line naming `program`) and returns 2.
inline int run_named_scenario(const char* program, std::span<const Scenario> scenarios, int argc,
                              char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <scenario>\n", program);
        return 2;
    }
    for (const Scenario& scenario : scenarios) {
        if (std::strcmp(scenario.name, argv[1]) == 0) {
            scenario.run();
            return get_failed_test_count();
        }
    }
    std::fprintf(stderr, "unknown scenario %s\n", argv[1]);
    return 2;
}
