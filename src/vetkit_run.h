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

// Runs the entries at the `count` table indices of `indices`, in that order, with the usual report,
// whose total counts the tests run; the run judges them afresh. Called from inside a running test,
// it runs nothing and fails the running test.
void run_indices(const int* indices, int count);

// How a report is written: its verdict marks and summary in colour, or as the same text without
// the escape sequences; and a line of its own right after the banner, none when null.
struct ReportStyle {
    bool colour = true;
    const char* after_banner = nullptr;
};

// run_indices with its report written in `style`.
void run_indices(const int* indices, int count, const ReportStyle& style);

} // namespace vetkit
