// stopwatch_suite.cpp - the four stopwatch tests alone, run by the framework with the real clock;
// the tests are taken from the driver's own table, in its order.
#include "test_registry.h"
#include "vetkit.h"

int main() {
    for (const Registration& test : suite_tests("test_stopwatch")) {
        add_test(test.test_function, test.name);
    }
    run_tests();
    return 0;
}
