// test_driver.cpp - registers every suite's tests in report order and runs them.
#include "test_registry.h"
#include "vetkit.h"

int main(int, char**) {
    add_registered_suites();
    run_tests();
    return 0;
}
