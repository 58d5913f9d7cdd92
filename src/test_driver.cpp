// test_driver.cpp - registers every suite's tests in report order and runs them.
#include "test_registry.h"
#include "vetkit.h"

int main(int, char**) {
    for (const SuiteRegistrations& suite : registered_suites()) {
        for (const Registration& test : suite.tests) {
            add_test(test.test_function, test.name);
        }
    }
    run_tests();
    return 0;
}
