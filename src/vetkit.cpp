// vetkit.cpp - the test table, the runner's report with its crash guard, and the assertions.
#include "vetkit.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <setjmp.h>
#include <signal.h>

namespace {

constexpr int MAX_TEST_CASES = 256;
constexpr int MSG_BUFFER_SIZE = 1024;
constexpr int COMPOSED_MSG_SIZE = 128;

constexpr const char* VERSION_TEXT = "VetKit v. 1.3.0";
constexpr const char* MARK_OK = "\x1b[32m OK\x1b[m";
constexpr const char* MARK_FAIL = "\x1b[31m ... FAIL\x1b[m";
constexpr const char* SUMMARY_PASSED = "\x1b[32mAll tests run successfully\x1b[m";
constexpr char SUMMARY_FAILED[] = "\x1b[31mTests failed: %d\x1b[m\n";
constexpr const char* NULL_TEXT = "(null)";
constexpr const char* NESTED_RUN_TEXT = "run_tests called inside a running test";

// The signals that stop a crashing test, with the name and description its failure line shows
// (the descriptions are the C library's own texts for them).
struct CrashSignal {
    int number;
    const char* name;
    const char* description;
};
constexpr CrashSignal CRASH_SIGNALS[] = {
    {SIGSEGV, "SIGSEGV", "Segmentation fault"},
    {SIGBUS, "SIGBUS", "Bus error"},
    {SIGFPE, "SIGFPE", "Floating point exception"},
    {SIGILL, "SIGILL", "Illegal instruction"},
    {SIGABRT, "SIGABRT", "Aborted"},
};
constexpr std::size_t CRASH_SIGNAL_COUNT = std::size(CRASH_SIGNALS);

// The crash handler runs on a stack of its own, so that a test that overflowed its stack can
// still be stopped.
constexpr std::size_t CRASH_STACK_SIZE = std::size_t{64} * 1024;

TestCase test_cases[MAX_TEST_CASES];
int tc_count;
int tc_fail_count;
char assert_msg_buffer[MSG_BUFFER_SIZE];

// The test whose function is being called; null between tests and outside a run.
TestCase* running_test;

// What the crash handler needs: where to jump back to, whether a test is running (the only
// state it reads), and the signal that stopped the test.
sigjmp_buf crash_return;
volatile std::sig_atomic_t test_armed;
volatile std::sig_atomic_t caught_signal;

// The dispositions and the signal stack that were there before the run, put back when it ends.
struct sigaction previous_actions[CRASH_SIGNAL_COUNT];
stack_t previous_stack;
alignas(16) char crash_stack[CRASH_STACK_SIZE];

// Every text printed through %s goes through here, so a null one shows as (null).
const char* printable(const char* text) {
    return text != nullptr ? text : NULL_TEXT;
}

// Appends up to `count` characters of `text` to the `used` characters of `out`, never past
// `limit` characters, and returns the new length.
std::size_t append_bounded(char* out, std::size_t used, std::size_t limit, const char* text,
                           std::size_t count) {
    const std::size_t taken = std::min(count, limit - used);
    std::memcpy(out + used, text, taken);
    return used + taken;
}

// Writes `format` into `out` (at most size - 1 characters and a terminating zero) with each
// "%d" replaced by the next int argument, exactly as vsnprintf would write it. Returns false at
// the first other conversion, leaving `out` to vsnprintf. Most messages are plain text or carry
// only ints, and this spares them the general formatting machinery.
bool format_plain_ints(char* out, std::size_t size, const char* format, va_list args) {
    constexpr std::size_t INT_DIGITS = 12; // sign and ten digits of a 32-bit int
    const std::size_t limit = size - 1;
    std::size_t used = 0;
    const char* rest = format;
    for (;;) {
        const std::size_t literal = std::strcspn(rest, "%");
        used = append_bounded(out, used, limit, rest, literal);
        rest += literal;
        if (*rest == '\0') {
            break;
        }
        if (rest[1] != 'd') {
            return false;
        }
        rest += 2;
        char digits[INT_DIGITS];
        const std::to_chars_result end =
            std::to_chars(digits, digits + INT_DIGITS, va_arg(args, int));
        used = append_bounded(out, used, limit, digits, static_cast<std::size_t>(end.ptr - digits));
    }
    out[used] = '\0';
    return true;
}

// Marks the test failed; a test is counted in the failure total only once.
void mark_failed(TestCase* tc) {
    if (tc != nullptr && tc->success) {
        tc->success = false;
        ++tc_fail_count;
    }
}

// Prints a failure line of the runner's own, which names no file: "\n\tFailure: <test>: <text>".
void print_runner_failure(TestCase* tc, const char* text) {
    mark_failed(tc);
    std::printf("\n\tFailure: %s: %s", printable(tc->name), text);
}

void assert_string_failure(const char* expected, const char* actual, TestCase* tc, const char* msg,
                           const char* file, int line) {
    char new_msg[COMPOSED_MSG_SIZE];
    std::snprintf(new_msg, sizeof new_msg, "Expected \"%s\", actual \"%s\". %s",
                  printable(expected), printable(actual), printable(msg));
    assert_true(false, tc, new_msg, file, line);
}

} // namespace

// Stops the running test: back into the runner, which reports the signal. A signal that comes
// outside a test goes to the disposition that was there before the run.
extern "C" {
static void stop_crashed_test(int signo) {
    if (test_armed != 0) {
        test_armed = 0;
        caught_signal = signo;
        siglongjmp(crash_return, 1);
    }
    for (std::size_t k = 0; k < CRASH_SIGNAL_COUNT; ++k) {
        if (CRASH_SIGNALS[k].number == signo) {
            sigaction(signo, &previous_actions[k], nullptr);
            raise(signo);
        }
    }
}
}

namespace {

void install_crash_guard() {
    stack_t stack{};
    stack.ss_sp = crash_stack;
    stack.ss_size = sizeof crash_stack;
    sigaltstack(&stack, &previous_stack);
    struct sigaction action {};
    action.sa_handler = stop_crashed_test;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (std::size_t k = 0; k < CRASH_SIGNAL_COUNT; ++k) {
        sigaction(CRASH_SIGNALS[k].number, &action, &previous_actions[k]);
    }
}

void remove_crash_guard() {
    for (std::size_t k = 0; k < CRASH_SIGNAL_COUNT; ++k) {
        sigaction(CRASH_SIGNALS[k].number, &previous_actions[k], nullptr);
    }
    sigaltstack(&previous_stack, nullptr);
}

// Calls the test's function; returns 0 when it returned, or the signal that stopped it. The
// jump back restores the signal mask of the call, in which the caught signal is not blocked.
int run_guarded(TestCase* tc) {
    running_test = tc;
    if (sigsetjmp(crash_return, 1) != 0) {
        running_test = nullptr;
        return caught_signal;
    }
    test_armed = 1;
    tc->test_function(tc);
    test_armed = 0;
    running_test = nullptr;
    return 0;
}

void report_crash(TestCase* tc, int signo) {
    for (const CrashSignal& crash : CRASH_SIGNALS) {
        if (crash.number == signo) {
            char text[COMPOSED_MSG_SIZE];
            std::snprintf(text, sizeof text, "stopped by signal %s (%s)", crash.name,
                          crash.description);
            print_runner_failure(tc, text);
        }
    }
}

} // namespace

const char* version() {
    return VERSION_TEXT;
}

bool add_test(void (*test_function)(TestCase*), const char* test_name) {
    if (tc_count == MAX_TEST_CASES) {
        return false;
    }
    TestCase& entry = test_cases[tc_count];
    entry.success = true;
    entry.name = test_name;
    entry.test_function = test_function;
    ++tc_count;
    return true;
}

int get_test_count() {
    return tc_count;
}

int get_failed_test_count() {
    return tc_fail_count;
}

void run_tests() {
    if (running_test != nullptr) {
        // A run inside a run would nest reports without bound.
        print_runner_failure(running_test, NESTED_RUN_TEXT);
        return;
    }
    std::printf("\n%s: Running tests\n", version());
    install_crash_guard();
    for (int i = 0; i < get_test_count(); ++i) {
        TestCase* tc = &test_cases[i];
        std::printf("Running test %s ...", printable(tc->name));
        // Out before the test runs, so that a test that never returns leaves the report so far.
        std::fflush(stdout);
        if (tc->test_function != nullptr) {
            const int signo = run_guarded(tc);
            if (signo != 0) {
                report_crash(tc, signo);
            }
        } else {
            // Nothing to run is a failure of the entry, not a crash of the run.
            mark_failed(tc);
        }
        std::fputs(tc->success ? MARK_OK : MARK_FAIL, stdout);
        std::putchar('\n');
    }
    remove_crash_guard();
    std::printf("\nTotal tests run: %d\n", tc_count);
    if (tc_fail_count < 1) {
        std::puts(SUMMARY_PASSED);
    } else {
        std::printf(SUMMARY_FAILED, tc_fail_count);
    }
    std::fflush(stdout);
}

char* format_msg(const char* format, ...) {
    if (format == nullptr) {
        assert_msg_buffer[0] = '\0';
        return assert_msg_buffer;
    }
    va_list args;
    va_start(args, format);
    va_list retry;
    va_copy(retry, args);
    if (!format_plain_ints(assert_msg_buffer, sizeof assert_msg_buffer, format, args)) {
        std::vsnprintf(assert_msg_buffer, sizeof assert_msg_buffer, format, retry);
    }
    va_end(retry);
    va_end(args);
    return assert_msg_buffer;
}

void assert_true(bool bool_expr, TestCase* tc, const char* msg, const char* file, int line) {
    if (bool_expr) {
        return;
    }
    // Without a TestCase the failure belongs to the test that is running, if there is one.
    TestCase* const failed = tc != nullptr ? tc : running_test;
    mark_failed(failed);
    std::printf("\n\tFailure (file: %s, line %d): %s: %s", printable(file), line,
                printable(failed != nullptr ? failed->name : nullptr), printable(msg));
}

void assert_false(bool bool_expr, TestCase* tc, const char* msg, const char* file, int line) {
    assert_true(!bool_expr, tc, msg, file, line);
}

void assert_equals(int expected, int actual, TestCase* tc, const char* msg, const char* file,
                   int line) {
    char new_msg[COMPOSED_MSG_SIZE];
    std::snprintf(new_msg, sizeof new_msg, "Expected %d, actual %d. %s", expected, actual,
                  printable(msg));
    assert_true(expected == actual, tc, new_msg, file, line);
}

void assert_equals_str(const char* expected, const char* actual, TestCase* tc, const char* msg,
                       const char* file, int line) {
    if (expected == actual) {
        return;
    }
    if (expected == nullptr || actual == nullptr || std::strcmp(expected, actual) != 0) {
        assert_string_failure(expected, actual, tc, msg, file, line);
    }
}

void assert_equals_f(double expected, double actual, double tolerance, TestCase* tc,
                     const char* msg, const char* file, int line) {
    char new_msg[COMPOSED_MSG_SIZE];
    std::snprintf(new_msg, sizeof new_msg, "Expected %f, actual %f. %s", expected, actual,
                  printable(msg));
    const double min_val = expected - tolerance;
    const double max_val = expected + tolerance;
    assert_true(actual >= min_val && max_val >= actual, tc, new_msg, file, line);
}
