// test_stopwatch.cpp - the stopwatch suite: running state and elapsed time against a processor
// load.
#include "test_stopwatch.h"

void test_stopwatch_is_active__shall_provide_running_state(TestCase*) {}
void test_stopwatch_start__shall_provide_elapsed_time(TestCase*) {}
void test_stopwatch_start_stop__shall_provide_elapsed_time(TestCase*) {}
void test_stopwatch_start_stop_resume__shall_provide_elapsed_time(TestCase*) {}
