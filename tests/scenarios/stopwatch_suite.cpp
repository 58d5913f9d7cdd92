// stopwatch_suite.cpp - the four stopwatch tests alone, run by the framework with the real clock.
#include "test_stopwatch.h"
#include "vetkit.h"

int main() {
    add_test(test_stopwatch_is_active__shall_provide_running_state,
             "test_stopwatch_is_active__shall_provide_running_state");
    add_test(test_stopwatch_start__shall_provide_elapsed_time,
             "test_stopwatch_start__shall_provide_elapsed_time");
    add_test(test_stopwatch_start_stop__shall_provide_elapsed_time,
             "test_stopwatch_start_stop__shall_provide_elapsed_time");
    add_test(test_stopwatch_start_stop_resume__shall_provide_elapsed_time,
             "test_stopwatch_start_stop_resume__shall_provide_elapsed_time");
    run_tests();
    return 0;
}
