// vetkit.h - minimal unit-test framework: test table, runner, report and assertions.
#pragma once

// One registered test. `name` is borrowed, not copied: it must outlive the run.
struct TestCase {
    const char* name;
    bool success;
    void (*test_function)(TestCase*);
};

// The framework's version text, "VetKit v. 1.3.0" (static storage).
const char* version();

// Enters a test at the end of the table; false (and no change) when all 256 entries are taken.
bool add_test(void (*test_function)(TestCase*), const char* test_name);

// Number of registered tests.
int get_test_count();

// Number of tests that failed in the run so far, so a program's own main can return non-zero.
int get_failed_test_count();

// Runs every registered test in registration order and prints the report to standard output.
void run_tests();

// Formats into the one shared 1024-character message buffer (truncating what does not fit) and
// returns it; each call overwrites the previous message.
[[gnu::format(printf, 1, 2)]] char* format_msg(const char* format, ...);

// Fails `tc` (counted once per test) and prints a failure line when `bool_expr` is false.
void assert_true(bool bool_expr, TestCase* tc, const char* msg, const char* file, int line);
void assert_false(bool bool_expr, TestCase* tc, const char* msg, const char* file, int line);
void assert_equals(int expected, int actual, TestCase* tc, const char* msg, const char* file,
                   int line);

// Passes for the same pointer (both null included) and for equal texts; a null side shows
// as (null) in the failure line.
void assert_equals_str(const char* expected, const char* actual, TestCase* tc, const char* msg,
                       const char* file, int line);

// Passes when expected - tolerance <= actual <= expected + tolerance; NaN never passes.
void assert_equals_f(double expected, double actual, double tolerance, TestCase* tc,
                     const char* msg, const char* file, int line);
