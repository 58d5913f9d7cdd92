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

// The test whose body runs, on whichever thread of the runner's process calls this; null in a
// forked child, between tests and outside a run.
TestCase* test_running_in_process();

// Fails `tc` with the runner's own line "\n\tFailure: <name>: <text>".
void fail_running_test(TestCase* tc, const char* text);

// Fails `tc` with the runner's line for `text`, closes its report with the FAIL mark and writes the
// report out: for a test that ends the process and never returns to the runner.
void close_ended_test(TestCase* tc, const char* text);

// Has `handler` called with the running test when the runner's thread unwinds out of it
// (pthread_exit, a cancellation) and leaves the run; null, the default, lets such an unwinding go
// on unreported.
void set_unwound_test_handler(void (*handler)(TestCase*));

// What a run adds around each of its tests; every hook may be null, and gets `context`.
struct RunHooks {
    // Just before the test's body runs.
    void (*before_test)(TestCase& tc, void* context);
    // After its body, before its verdict mark: where more failure lines of the test go.
    void (*after_test)(TestCase& tc, void* context);
    // After the line of its verdict mark.
    void (*after_mark)(TestCase& tc, void* context);
    // After the summary's total line, before its verdict line.
    void (*after_total)(void* context);
    void* context;
};

// As run_indices, with `hooks` called around each test.
void run_indices_with(const int* indices, int count, const RunHooks& hooks);

constexpr int QUIET_TEXT_SIZE = 256;

// How a quiet run of a test ended.
struct QuietEnd {
    int signo;            // the crash signal that stopped it, 0 when it returned
    bool failed;          // an assertion (or the runner) failed it
    bool threw;           // an exception escaped it
    bool threw_bad_alloc; // that exception was exactly a std::bad_alloc
    // "threw <type>: <what>" (or "threw <type>") when it threw, cut to fit.
    char thrown[QUIET_TEXT_SIZE];
};

// Runs the body of `tc` once more under the guard, from a hook of run_indices_with: its failures
// are told in the result, neither printed nor counted, and its verdict stays as it was. What the
// body prints itself is the caller's to silence.
QuietEnd run_quietly(TestCase& tc);

// Runs the entries at the `count` table indices of `indices`, in that order, with the usual report,
// whose total counts the tests run; the run judges them afresh. Called from inside a running test,
// it runs nothing and fails the running test.
void run_indices(const int* indices, int count);

// How a report is written: its verdict marks and summary in colour, or as the same text without
// the escape sequences; a line of its own right after the banner, none when null; with `times`,
// each verdict line ends in the test's time, " (<n> ms)".
struct ReportStyle {
    bool colour = true;
    const char* after_banner = nullptr;
    bool times = false;
};

// Has the runs that start from now on write their reports in `style` (its text borrowed), until
// the next call; ReportStyle{} is the default.
void set_report_style(const ReportStyle& style);

} // namespace vetkit
