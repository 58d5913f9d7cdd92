// test_stopwatch.h - private: the stopwatch suite: running state and elapsed time against a
// processor load.
#pragma once

#include "vetkit.h"

// The elapsed-time tests' tolerances (down to one clock tick) assume an unhindered process:
// under tracing, valgrind or heavy oversubscription they can fail with a correct stopwatch.
void test_stopwatch_is_active__shall_provide_running_state(TestCase* tc);
void test_stopwatch_start__shall_provide_elapsed_time(TestCase* tc);
void test_stopwatch_start_stop__shall_provide_elapsed_time(TestCase* tc);
void test_stopwatch_start_stop_resume__shall_provide_elapsed_time(TestCase* tc);
