// vetkit.cpp - the test table, the runner and its report, the assertions and the message buffer.
#include "vetkit.h"
#include "vetkit_guard.h"
#include "vetkit_marks.h"
#include "vetkit_process.h"
#include "vetkit_report_texts.h"
#include "vetkit_run.h"
#include "vetkit_side.h"
#include "vetkit_terminate.h"
#include "vetkit_type_name.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <mutex>
#include <new>
#include <string_view>
#include <typeinfo>

namespace {

constexpr int MAX_TEST_CASES = 256;
constexpr int MSG_BUFFER_SIZE = 1024;
constexpr int COMPOSED_MSG_SIZE = 128;

using namespace vetkit::report_texts;

// How the runs write their reports, and the verdict texts of the run that is going on (or of the
// last one).
vetkit::ReportStyle report_style;
const VerdictTexts* run_texts = &COLOURED;

constexpr const char* NULL_TEXT = "(null)";
constexpr const char* NESTED_RUN_TEXT = "run_tests called inside a running test";

TestCase test_cases[MAX_TEST_CASES];
int tc_count;
int tc_fail_count;
char assert_msg_buffer[MSG_BUFFER_SIZE];

// The test whose function is being called; null between tests and outside a run.
TestCase* running_test;
// The running test's place in its run (from 1), which its marks carry.
int running_place;
// Whether the run that is going on ends its verdict lines in times, and when its running test
// started: a test that ends the process gets its time too.
bool run_times;
long long running_started_ns;

// Told of a test that the runner's thread unwound out of; null for none.
void (*unwound_test_handler)(TestCase*);

// Where a quiet run tells how its test failed; null outside one.
vetkit::QuietEnd* quiet_end;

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

// Guards the verdicts and the failure count: threads of a test may fail it at once.
std::mutex verdict_mutex;

// Marks the test failed; a test is counted in the failure total only once.
void mark_failed(TestCase* tc) {
    const std::lock_guard<std::mutex> lock(verdict_mutex);
    if (quiet_end != nullptr) {
        quiet_end->failed = true;
        return;
    }
    if (tc != nullptr && tc->success) {
        tc->success = false;
        ++tc_fail_count;
    }
}

// Prints a failure line of the runner's own, which names no file: "\n\tFailure: <test>: <text>".
void print_runner_failure(TestCase* tc, const char* text) {
    if (quiet_end != nullptr) {
        // How a quiet run ended is told by its result; no assertion failed.
        return;
    }
    mark_failed(tc);
    std::printf("\n%s%s: %s", RUNNER_FAILURE, printable(tc->name), text);
}

// Fails the test with "\n\tFailure: <test>: threw <type>[: <what>]", the type by its readable
// name ("std::runtime_error", "int"); `what` is null for an exception that is no std::exception.
void report_exception(TestCase* tc, const std::type_info* type, const char* what) {
    const vetkit::TypeName name_of_type(type);
    const char* type_name = name_of_type.text();
    if (quiet_end != nullptr) {
        quiet_end->threw = true;
        quiet_end->threw_bad_alloc = type != nullptr && *type == typeid(std::bad_alloc);
        if (what != nullptr) {
            std::snprintf(quiet_end->thrown, sizeof quiet_end->thrown, "threw %s: %s", type_name,
                          what);
        } else {
            std::snprintf(quiet_end->thrown, sizeof quiet_end->thrown, "threw %s", type_name);
        }
        return;
    }
    mark_failed(tc);
    if (what != nullptr) {
        std::printf("\n%s%s%s%s: %s", RUNNER_FAILURE, printable(tc->name), THREW, type_name, what);
    } else {
        std::printf("\n%s%s%s%s", RUNNER_FAILURE, printable(tc->name), THREW, type_name);
    }
}

void assert_string_failure(const char* expected, const char* actual, TestCase* tc, const char* msg,
                           const char* file, int line) {
    char new_msg[COMPOSED_MSG_SIZE];
    std::snprintf(new_msg, sizeof new_msg, "Expected \"%s\", actual \"%s\". %s",
                  printable(expected), printable(actual), printable(msg));
    assert_true(false, tc, new_msg, file, line);
}

// Calls the test's function; a C++ exception that escapes it fails the test, which has then been
// unwound like any other. Any other unwinding, that of a thread that exits or is cancelled, is
// let through: it is no exception of the test's, and has no C++ type to name.
void call_catching(TestCase* tc) {
    try {
        tc->test_function(tc);
    } catch (const vetkit::TestStop&) {
        // The check that stopped the test has printed its own line.
    } catch (const std::exception& error) {
        report_exception(tc, &typeid(error), printable(error.what()));
    } catch (...) {
        if (!std::current_exception()) {
            throw;
        }
        report_exception(tc, abi::__cxa_current_exception_type(), nullptr);
    }
}

// The steady clock's reading in nanoseconds.
long long steady_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends a test's verdict line with `text` (which ends in its line feed), and with the running
// test's time in milliseconds before that line feed when the run asks for times.
void end_verdict_line(const char* text) {
    if (!run_times) {
        std::fputs(text, stdout);
        return;
    }
    constexpr long long NS_PER_MS = 1000000;
    const long long milliseconds = (steady_ns() - running_started_ns) / NS_PER_MS;
    const std::string_view line = text;
    std::printf("%.*s (%lld ms)\n", static_cast<int>(line.size() - 1), line.data(), milliseconds);
}

} // namespace

namespace vetkit {

bool on_runner_thread() {
    return running_test != nullptr && on_guarded_thread();
}

TestCase* test_running_here() {
    return on_runner_thread() ? running_test : nullptr;
}

TestCase* test_running_in_process() {
    return in_guarded_process() ? running_test : nullptr;
}

void fail_running_test(TestCase* tc, const char* text) {
    print_runner_failure(tc, text);
}

void close_ended_test(TestCase* tc, const char* text) {
    // A test that ends the process ends a quiet run of it too: its line is the report's.
    quiet_end = nullptr;
    print_runner_failure(tc, text);
    mark(MarkKind::TEST_END, running_place);
    end_verdict_line(run_texts->fail);
    std::fflush(stdout);
}

void set_unwound_test_handler(void (*handler)(TestCase*)) {
    unwound_test_handler = handler;
}

[[noreturn]] void stop_running_test() {
    throw TestStop{};
}

} // namespace vetkit

namespace {

void report_crash(TestCase* tc, int signo) {
    char text[COMPOSED_MSG_SIZE];
    vetkit::describe_crash(signo, text, sizeof text);
    print_runner_failure(tc, text);
}

// The guard's body: one test's call, with its exceptions caught.
void call_test(void* tc) {
    call_catching(static_cast<TestCase*>(tc));
}

// Runs one entry's function under the guard; returns the crash signal that stopped it, or 0.
int run_guarded_test(TestCase* tc) {
    running_test = tc;
    vetkit::arm_terminate_report();
    const int signo = vetkit::run_guarded(call_test, tc);
    if (!vetkit::on_guarded_thread()) {
        // A child that the test forked has come back into the runner instead of ending.
        vetkit::end_returned_child(tc);
    }
    running_test = nullptr;
    return signo;
}

// Runs one entry under the guard and reports how it ended.
void run_one(TestCase* tc) {
    if (tc->test_function == nullptr) {
        // Nothing to run is a failure of the entry, not a crash of the run.
        mark_failed(tc);
        return;
    }
    if (const int signo = run_guarded_test(tc); signo != 0) {
        report_crash(tc, signo);
    }
}

// Clears the running test however the run is left, also when its thread unwinds from inside a
// test (pthread_exit), so that no test counts as running after it; such a test goes to the
// unwound-test handler first.
struct RunningTestReset {
    RunningTestReset() = default;
    RunningTestReset(const RunningTestReset&) = delete;
    RunningTestReset& operator=(const RunningTestReset&) = delete;
    ~RunningTestReset() {
        TestCase* const unwound = running_test;
        running_test = nullptr;
        if (unwound != nullptr && unwound_test_handler != nullptr) {
            unwound_test_handler(unwound);
        }
    }
};

} // namespace

const char* version() {
    return VERSION_TEXT;
}

bool add_test(void (*test_function)(TestCase*), const char* test_name) {
    if (tc_count == MAX_TEST_CASES) {
        // Remembered, so that vetkit_main can refuse to run a table that lost tests.
        vetkit::note_refused(test_name);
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
    // Unmarked, so a VetKit program that a test starts must not mark its report into this one.
    vetkit::drop_marks_request();
    int all[MAX_TEST_CASES];
    for (int i = 0; i < tc_count; ++i) {
        all[i] = i;
    }
    vetkit::run_indices(all, tc_count);
}

namespace vetkit {

TestCase& test_at(int index) {
    return test_cases[index];
}

void run_indices(const int* indices, int count) {
    run_indices_with(indices, count, RunHooks{});
}

QuietEnd run_quietly(TestCase& tc) {
    QuietEnd end{};
    if (tc.test_function == nullptr) {
        end.failed = true;
        return end;
    }
    quiet_end = &end;
    end.signo = run_guarded_test(&tc);
    quiet_end = nullptr;
    // A skip in a quiet run is no verdict of the test's report.
    static_cast<void>(vetkit::take_skip_reason());
    return end;
}

void set_report_style(const ReportStyle& style) {
    report_style = style;
}

void run_indices_with(const int* indices, int count, const RunHooks& hooks) {
    if (running_test != nullptr) {
        // A run inside a run would nest reports without bound.
        print_runner_failure(running_test, NESTED_RUN_TEXT);
        return;
    }
    const RunningTestReset reset;
    const GuardScope guard;
    const TerminateScope terminate_report;
    mark(MarkKind::RUN_START, count);
    const ReportStyle style = report_style;
    run_texts = style.colour ? &COLOURED : &PLAIN;
    run_times = style.times;
    const VerdictTexts& texts = *run_texts;
    std::printf("\n%s%s", version(), BANNER_END);
    if (style.after_banner != nullptr) {
        std::puts(style.after_banner);
    }
    // Each run judges its tests afresh: its count and each test's verdict are its own.
    tc_fail_count = 0;
    int skipped = 0;
    for (int k = 0; k < count; ++k) {
        TestCase* tc = &test_cases[indices[k]];
        tc->success = true;
        running_place = k + 1;
        mark(MarkKind::TEST_START, running_place);
        std::printf("%s%s%s", RUNNING, printable(tc->name), NAME_END);
        mark(MarkKind::NAME_END, k + 1);
        // Out before the test runs, so that a test that never returns leaves the report so far.
        std::fflush(stdout);
        running_started_ns = steady_ns();
        if (hooks.before_test != nullptr) {
            hooks.before_test(*tc, hooks.context);
        }
        run_one(tc);
        // The counting run of a sweep runs its refusal runs here, which take their own skips.
        const char* const skip_reason = vetkit::take_skip_reason();
        if (hooks.after_test != nullptr) {
            hooks.after_test(*tc, hooks.context);
        }
        mark(MarkKind::TEST_END, k + 1);
        if (!tc->success) {
            end_verdict_line(texts.fail);
        } else if (skip_reason != nullptr) {
            std::printf("%s%s", texts.skipped, skip_reason);
            end_verdict_line(texts.skipped_end);
            ++skipped;
        } else {
            end_verdict_line(texts.ok);
        }
        if (hooks.after_mark != nullptr) {
            hooks.after_mark(*tc, hooks.context);
        }
    }
    mark(MarkKind::RUN_END, count);
    std::printf("%s%d\n", TOTALS, count);
    if (hooks.after_total != nullptr) {
        hooks.after_total(hooks.context);
    }
    if (skipped > 0) {
        std::printf("%s%d\n", SUMMARY_SKIPPED, skipped);
    }
    if (tc_fail_count < 1) {
        std::fputs(texts.passed, stdout);
    } else {
        std::printf("%s%d%s", texts.failed, tc_fail_count, texts.failed_end);
    }
    std::fflush(stdout);
}

} // namespace vetkit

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
    if (quiet_end != nullptr) {
        return;
    }
    std::printf("\n%s%s, line %d): %s: %s", ASSERTION_FAILURE, printable(file), line,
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
