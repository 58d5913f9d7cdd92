// test_registry.h - private: every suite's tests in report order, for the test driver and for
// programs that run one suite alone.
#pragma once

#include "vetkit.h"

#include <span>

// A test function and the name it is registered and reported under.
struct Registration {
    void (*test_function)(TestCase*);
    const char* name;
};

// A suite by its module's name ("test_list", "test_binary_search", ...) and its tests.
struct SuiteRegistrations {
    const char* suite;
    std::span<const Registration> tests;
};

// Every suite in report order, each with its tests in report order.
std::span<const SuiteRegistrations> registered_suites();

// The tests of the suite named `suite`, in report order; empty for any other name or null.
std::span<const Registration> suite_tests(const char* suite);

// Registers every suite's tests with add_test, in report order: what a program that runs them all
// does before run_tests or vetkit_main.
void add_registered_suites();
