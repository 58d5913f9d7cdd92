// vetkit_run.h - private: what the framework's extras (the command line, the sweep) reach of the
// test table and the runner.
#pragma once

#include "vetkit.h"

namespace vetkit {

// The registered entry at `index`, from 0 to get_test_count() - 1, in registration order.
TestCase& test_at(int index);

// Ends the running test from inside its body, thrown by stop_running_test and caught by the
// runner, which adds no line for it (the check that stopped the test has printed its own). It is
// no std::exception, so a test's catch (const std::exception&) lets it through; a catch (...)
// takes it, and the test then goes on.
struct TestStop {};

// True on the thread that runs the tests while a test's body runs there.
bool on_runner_thread();

// Throws TestStop. Only for the runner's thread while a test runs (on_runner_thread()).
[[noreturn]] void stop_running_test();

// The test whose body runs on the calling thread, or null (another thread, a forked child, between
// tests, outside a run).
TestCase* test_running_here();

// Fails `tc` with the runner's own line "\n\tFailure: <name>: <text>".
void fail_running_test(TestCase* tc, const char* text);

// Fails `tc` with the runner's line for `text`, closes its report with the FAIL mark and writes the
// report out: for a test that ends the process and never returns to the runner.
void close_ended_test(TestCase* tc, const char* text);

// Has `handler` called with the running test when the runner's thread unwinds out of it
// (pthread_exit, a cancellation) and leaves the run; null, the default, lets such an unwinding go
// on unreported.
void set_unwound_test_handler(void (*handler)(TestCase*));

// Runs the entries at the `count` table indices of `indices`, in that order, with the usual report,
// whose total counts the tests run; the run judges them afresh. Called from inside a running test,
// it runs nothing and fails the running test.
void run_indices(const int* indices, int count);

} // namespace vetkit
