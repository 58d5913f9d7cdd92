// vetkit.h - minimal unit-test framework: test table, runner, report and assertions.
#pragma once

// One registered test. `name` is borrowed, not copied: it must outlive the run (a name given to
// add_test as a std::string is the framework's own copy).
struct TestCase {
    const char* name;
    bool success;
    void (*test_function)(TestCase*);
};

// The framework's version text, "VetKit v. " and LISTLAB_VERSION_STRING (static storage).
const char* version();

// Enters a test at the end of the table; false (and no change) when all 256 entries are taken. A
// null function enters a test that fails with no failure line.
bool add_test(void (*test_function)(TestCase*), const char* test_name);

// Number of registered tests, 0 to 256.
int get_test_count();

// Number of tests that failed in the current or last run, so a program's own main can return
// non-zero. Each run counts afresh.
int get_failed_test_count();

// Runs every registered test in registration order and prints the report to standard output,
// flushed before each test and after the summary. Each run judges every test afresh. A test that
// crashes on the runner's thread (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) fails with "Failure:
// <name>: stopped by signal SIGSEGV (Segmentation fault)", one that lets an exception escape with
// "Failure: <name>: threw std::runtime_error: <what()>" (or "threw int"), and the run goes on;
// the crash guard's rules are in the README. One that std::terminate ends while an exception is
// in flight or handled first gets "Failure: <name>: std::terminate with <type>: <what()>" (or
// "with int"), then the line of its SIGABRT. A child process that a test forked and that returns
// from that test ends there with _exit(121), its stdio buffers (its copy of the report) unwritten.
// Called from inside a test, it runs nothing and fails the running test. It takes VETKIT_MARKS,
// vetkit-junit's request for marks, out of the environment and writes no marks.
void run_tests();

// The whole main of a test program, after its add_test calls: `return vetkit_main(argc, argv);`.
// With no argument it runs every test, as run_tests does. Options:
//   --list               prints the registered names, one a line, in registration order, and
//                        runs nothing;
//   --filter PATTERNS    (also --filter=PATTERNS) runs only the tests whose names match, in
//                        registration order, with the usual report, whose total counts the tests
//                        run. PATTERNS are GoogleTest's: ':'-separated globs (* any text, ? any one
//                        character), optionally followed by '-' and the globs to leave out
//                        ("*-test_slow*:test_net*"). A name that holds none of *?:- selects
//                        exactly that test; to select a name that holds them, put ? in place of
//                        each ("test?net?eu" for "test-net:eu"). With --list, lists those tests;
//   --shard INDEX/COUNT  runs only the selected tests at positions INDEX, INDEX + COUNT and so
//                        on; without it, GTEST_SHARD_INDEX and GTEST_TOTAL_SHARDS or
//                        TEST_SHARD_INDEX and TEST_TOTAL_SHARDS say so, and GTEST_SHARD_STATUS_FILE
//                        or TEST_SHARD_STATUS_FILE name a file that is created;
//   --shuffle [--seed S] runs them in an order drawn from S (from the clock without --seed), the
//                        seed printed as "Shuffled with seed <s>" after the banner;
//   --repeat N           runs them N times, a report each;
//   --color WHEN         auto (a terminal that is not TERM=dumb, unless NO_COLOR is set and not
//                        empty or CLICOLOR_FORCE is set and not 0), always or never: the verdict
//                        marks and the summary in colour, or the same text without the escapes;
//   --refusal-sweep      runs each test once to count its allocation calls (alloc_mem's, and
//                        operator new's with listlab::vetkit_new linked in), then again with each
//                        call refused once and from there on; every crash, escaped exception,
//                        leak, bad free_mem and call that never came is a failure line of the
//                        test, and a line after its mark sums its sweep (the README has it all).
//                        --refusal-at K (with --filter) tries call K alone; --refusal-limit M at
//                        most M calls a test, drawn with the seed that the summary prints and
//                        that --refusal-seed S repeats;
//   --help               prints the options and the exit statuses and runs nothing.
// Without --filter, TESTBRIDGE_TEST_ONLY (a build system's filter) is the filter, and one that
// selects nothing passes; TEST_PREMATURE_EXIT_FILE names a file that exists from before the first
// test until the run ends normally.
// A --filter that selects no registered test is a wrong command line, and so is one of these
// options where --filter's PATTERNS belong; PATTERNS may start with '-'.
// A test that calls exit or quick_exit (on any of its threads) fails with "Failure: <name>: ended
// the process (exit status <s>)", <s> as the call gave it; one whose thread ends under it
// (pthread_exit, a cancellation), which gives no status, with "Failure: <name>: ended the runner's
// thread (pthread_exit: no exit status)". Either line gets its FAIL mark, the report so far is
// written out and the process ends at once with status 1. (_exit or an exec ends it unseen.)
// Returns 0 when every test run passed (skipped ones included); 1 when one failed or the report
// (or list) could not all be written to standard output; 2 for a wrong command line or sharding
// variable (a message on standard error names the argument, the filter or the variable; nothing
// is run) or when more tests were registered than the table's 256 (standard error says how many
// and names the first that did not fit; nothing is run or listed).
int vetkit_main(int argc, char** argv);

// Formats into the one shared 1024-character message buffer (truncating what does not fit) and
// returns it; each call overwrites the previous message. The result must not be passed back to
// format_msg as an argument: it is the buffer being written.
[[gnu::format(printf, 1, 2)]] char* format_msg(const char* format, ...);

// Every assertion below fails `tc` (counted once per test) and prints a failure line when its
// check fails, "\n\tFailure (file: <file>, line <line>): <name of tc>: <text>". A null `tc` stands
// for the test that run_tests is running; outside a run only the line is printed, naming (null).

// Fails unless `bool_expr` holds; the failure line's text is `msg` unchanged.
void assert_true(bool bool_expr, TestCase* tc, const char* msg, const char* file, int line);

// Fails if `bool_expr` holds; the failure line's text is `msg` unchanged.
void assert_false(bool bool_expr, TestCase* tc, const char* msg, const char* file, int line);

// Fails unless `actual` equals `expected`; the line reads "Expected <e>, actual <a>. <msg>", the
// whole text cut at 127 characters. Values of other types take the typed form of vetkit_checks.h.
void assert_equals(int expected, int actual, TestCase* tc, const char* msg, const char* file,
                   int line);

// Passes for the same pointer (both null included) and for equal texts; the text reads
// "Expected \"<e>\", actual \"<a>\". <msg>" (a null side as (null)), cut at 127 characters.
void assert_equals_str(const char* expected, const char* actual, TestCase* tc, const char* msg,
                       const char* file, int line);

// Passes when expected - tolerance <= actual <= expected + tolerance; NaN never passes. The text
// reads "Expected <e>, actual <a>. <msg>", both as %f, cut at 127 characters.
void assert_equals_f(double expected, double actual, double tolerance, TestCase* tc,
                     const char* msg, const char* file, int line);

// VETKIT_TEST, VETKIT_SKIP and add_test with a name made at run time and a callable body.
#include "vetkit_tests.h"

// The assertions written as their values alone, CHECK and REQUIRE, for C++20 and later; a program
// built to an earlier standard has the forms above.
#if __cplusplus >= 202002L
#include "vetkit_checks.h"
#endif
