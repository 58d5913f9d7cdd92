// vetkit.cpp - the test table, the runner's report with its crash guard, and the assertions.
#include "vetkit.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <iterator>
#include <memory>
#include <pthread.h>
#include <setjmp.h>
#include <signal.h>
#include <string_view>
#include <typeinfo>
#include <unistd.h>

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
constexpr const char* UNKNOWN_TYPE_TEXT = "an exception of unknown type";

// vetkit_main's exit statuses, help and messages.
constexpr int EXIT_ALL_PASSED = 0;
constexpr int EXIT_TEST_FAILED = 1;
constexpr int EXIT_WRONG_COMMAND_LINE = 2;
constexpr const char* DEFAULT_PROGRAM_NAME = "vetkit_main";
constexpr const char* HELP_TEXT =
    "usage: %s [--list] [--filter PATTERNS] [--help]\n"
    "Runs the program's VetKit tests in registration order and prints the report on standard\n"
    "output.\n"
    "\n"
    "  --list              print the names of the tests, one a line, and run nothing\n"
    "  --filter PATTERNS   run (with --list: list) only the tests whose names match PATTERNS,\n"
    "  --filter=PATTERNS   ':'-separated globs (* any text, ? any one character), optionally\n"
    "                      followed by '-' and the globs of the tests to leave out:\n"
    "                      'test_p*', '*-test_slow*:test_net*'. A name without any of *?:-\n"
    "                      selects that test; put ? in place of each of them in a name that\n"
    "                      holds them\n"
    "  --help              print this help and run nothing\n"
    "\n"
    "Exit status: 0 when every test run passed, 1 when a test failed, 2 for a wrong command\n"
    "line (nothing is run).\n";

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

// The thread that runs the tests, 0 outside a run, and its process. A thread id is unique among
// all processes, so neither another thread nor a forked child's thread ever has the runner's.
std::atomic<pid_t> runner_thread;
std::atomic<pid_t> runner_process;
static_assert(std::atomic<pid_t>::is_always_lock_free, "read by the crash handler");

// The dispositions, the signal stack and the signal mask that were there before the run, put
// back when it ends.
struct sigaction previous_actions[CRASH_SIGNAL_COUNT];
stack_t previous_stack;
sigset_t previous_mask;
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

struct FreeDeleter {
    void operator()(char* text) const {
        std::free(text);
    }
};

// Fails the test with "\n\tFailure: <test>: threw <type>[: <what>]", the type by its readable
// name ("std::runtime_error", "int"); `what` is null for an exception that is no std::exception.
void report_exception(TestCase* tc, const std::type_info* type, const char* what) {
    int status = 0;
    const std::unique_ptr<char, FreeDeleter> demangled(
        type != nullptr ? abi::__cxa_demangle(type->name(), nullptr, nullptr, &status) : nullptr);
    const char* type_name = demangled != nullptr ? demangled.get()
                            : type != nullptr    ? type->name()
                                                 : UNKNOWN_TYPE_TEXT;
    mark_failed(tc);
    if (what != nullptr) {
        std::printf("\n\tFailure: %s: threw %s: %s", printable(tc->name), type_name, what);
    } else {
        std::printf("\n\tFailure: %s: threw %s", printable(tc->name), type_name);
    }
}

void assert_string_failure(const char* expected, const char* actual, TestCase* tc, const char* msg,
                           const char* file, int line) {
    char new_msg[COMPOSED_MSG_SIZE];
    std::snprintf(new_msg, sizeof new_msg, "Expected \"%s\", actual \"%s\". %s",
                  printable(expected), printable(actual), printable(msg));
    assert_true(false, tc, new_msg, file, line);
}

// Writes out the report so far unless another thread is inside stdio just now, where a flush
// could wait for it for ever.
void flush_report_so_far() {
    if (ftrylockfile(stdout) == 0) {
        std::fflush(stdout);
        funlockfile(stdout);
    }
}

// Gives a crash signal that stopped no test to the disposition that was there before the run. A
// fault meets it as its instruction runs again after the handler returns; a signal that was sent
// (kill, raise, abort) is sent again, and arrives once the handler has returned.
void pass_on(int signo, const siginfo_t* info) {
    for (std::size_t k = 0; k < CRASH_SIGNAL_COUNT; ++k) {
        if (CRASH_SIGNALS[k].number == signo) {
            sigaction(signo, &previous_actions[k], nullptr);
        }
    }
    const bool sent = info == nullptr || info->si_code <= 0;
    if (sent) {
        raise(signo);
    }
}

} // namespace

// Stops the running test: back into the runner, which reports the signal. The guard is only for
// the thread that runs the tests: a crash outside a test, on another thread or in a forked child
// goes to the disposition that was there before the run, as it would without the runner. A crash
// on another thread ends the process, so the report so far is written out first; a child's copy
// of stdio's buffer is the parent's report, and stays unwritten.
extern "C" {
static void stop_crashed_test(int signo, siginfo_t* info, void*) {
    const pid_t thread = gettid();
    if (thread == runner_thread.load(std::memory_order_relaxed)) {
        if (test_armed != 0) {
            test_armed = 0;
            caught_signal = signo;
            siglongjmp(crash_return, 1);
        }
    } else if (getpid() == runner_process.load(std::memory_order_relaxed)) {
        flush_report_so_far();
    }
    pass_on(signo, info);
}
}

namespace {

// Puts the guard in place, before every test, so that a test that replaced a handler, switched
// off the signal stack or blocked a crash signal has disarmed only itself.
void arm_crash_guard() {
    stack_t stack{};
    stack.ss_sp = crash_stack;
    stack.ss_size = sizeof crash_stack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = stop_crashed_test;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK | SA_SIGINFO;
    sigset_t crash_set;
    sigemptyset(&crash_set);
    for (const CrashSignal& crash : CRASH_SIGNALS) {
        sigaction(crash.number, &action, nullptr);
        sigaddset(&crash_set, crash.number);
    }
    pthread_sigmask(SIG_UNBLOCK, &crash_set, nullptr);
}

// One run's hold on the program and on the runner's state: it keeps what the program had, and
// puts it back however the run is left, at its end or by the unwinding of its thread from inside
// a test (pthread_exit), so that no handler of the runner's and no running test outlive it.
class RunScope {
  public:
    RunScope() {
        for (std::size_t k = 0; k < CRASH_SIGNAL_COUNT; ++k) {
            sigaction(CRASH_SIGNALS[k].number, nullptr, &previous_actions[k]);
        }
        sigaltstack(nullptr, &previous_stack);
        pthread_sigmask(SIG_BLOCK, nullptr, &previous_mask);
        runner_process.store(getpid());
        runner_thread.store(gettid());
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
    ~RunScope() {
        test_armed = 0;
        running_test = nullptr;
        for (std::size_t k = 0; k < CRASH_SIGNAL_COUNT; ++k) {
            sigaction(CRASH_SIGNALS[k].number, &previous_actions[k], nullptr);
        }
        sigaltstack(&previous_stack, nullptr);
        pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
        runner_thread.store(0);
        runner_process.store(0);
    }
};

// Calls the test's function; a C++ exception that escapes it fails the test, which has then been
// unwound like any other. Any other unwinding, that of a thread that exits or is cancelled, is
// let through: it is no exception of the test's, and has no C++ type to name.
void call_catching(TestCase* tc) {
    try {
        tc->test_function(tc);
    } catch (const std::exception& error) {
        report_exception(tc, &typeid(error), printable(error.what()));
    } catch (...) {
        if (!std::current_exception()) {
            throw;
        }
        report_exception(tc, abi::__cxa_current_exception_type(), nullptr);
    }
}

// Calls the test's function; returns 0 when it returned or threw, or the signal that stopped it.
// The jump back restores the signal mask of the call, in which the caught signal is not blocked.
int run_guarded(TestCase* tc) {
    running_test = tc;
    if (sigsetjmp(crash_return, 1) != 0) {
        running_test = nullptr;
        return caught_signal;
    }
    test_armed = 1;
    call_catching(tc);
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

// GoogleTest's glob: '*' stands for any text, '?' for any one character, every other character
// for itself. A '*' that failed is retried one character further on, which keeps this linear in
// the name for each star.
bool glob_matches(std::string_view glob, std::string_view name) {
    constexpr std::size_t NONE = std::string_view::npos;
    std::size_t g = 0;
    std::size_t n = 0;
    std::size_t star = NONE;
    std::size_t star_name = 0;
    while (n < name.size()) {
        if (g < glob.size() && glob[g] == '*') {
            star = g++;
            star_name = n;
        } else if (g < glob.size() && (glob[g] == '?' || glob[g] == name[n])) {
            ++g;
            ++n;
        } else if (star != NONE) {
            g = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (g < glob.size() && glob[g] == '*') {
        ++g;
    }
    return g == glob.size();
}

// True when one of the ':'-separated globs matches.
bool any_glob_matches(std::string_view globs, std::string_view name) {
    for (;;) {
        const std::size_t end = globs.find(':');
        if (glob_matches(globs.substr(0, end), name)) {
            return true;
        }
        if (end == std::string_view::npos) {
            return false;
        }
        globs.remove_prefix(end + 1);
    }
}

// A filter in GoogleTest's syntax: the globs to run, then after the first '-' the globs to leave
// out. No globs to run stands for every test. A null filter selects every test.
bool filter_selects(const char* filter, const char* name) {
    if (filter == nullptr) {
        return true;
    }
    const std::string_view text = filter;
    const std::size_t dash = text.find('-');
    const std::string_view positive = text.substr(0, dash);
    const std::string_view shown = printable(name);
    if (!any_glob_matches(positive.empty() ? "*" : positive, shown)) {
        return false;
    }
    return dash == std::string_view::npos || !any_glob_matches(text.substr(dash + 1), shown);
}

bool any_test_selected(const char* filter) {
    for (int i = 0; i < tc_count; ++i) {
        if (filter_selects(filter, test_cases[i].name)) {
            return true;
        }
    }
    return false;
}

void list_tests(const char* filter) {
    for (int i = 0; i < tc_count; ++i) {
        if (filter_selects(filter, test_cases[i].name)) {
            std::puts(printable(test_cases[i].name));
        }
    }
    std::fflush(stdout);
}

// The run of every test that `filter` selects, in registration order; its total counts the tests
// it ran.
void run_selected(const char* filter) {
    if (running_test != nullptr) {
        // A run inside a run would nest reports without bound.
        print_runner_failure(running_test, NESTED_RUN_TEXT);
        return;
    }
    const RunScope scope;
    std::printf("\n%s: Running tests\n", version());
    // Each run judges its tests afresh: its count and each test's verdict are its own.
    tc_fail_count = 0;
    int run_count = 0;
    for (int i = 0; i < get_test_count(); ++i) {
        TestCase* tc = &test_cases[i];
        if (!filter_selects(filter, tc->name)) {
            continue;
        }
        ++run_count;
        tc->success = true;
        std::printf("Running test %s ...", printable(tc->name));
        // Out before the test runs, so that a test that never returns leaves the report so far.
        std::fflush(stdout);
        if (tc->test_function != nullptr) {
            arm_crash_guard();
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
    std::printf("\nTotal tests run: %d\n", run_count);
    if (tc_fail_count < 1) {
        std::puts(SUMMARY_PASSED);
    } else {
        std::printf(SUMMARY_FAILED, tc_fail_count);
    }
    std::fflush(stdout);
}

// What vetkit_main was asked to do; `program` names it in its messages.
struct CommandLine {
    const char* program;
    const char* filter;
    bool list;
    bool help;
};

// Says on standard error which argument is wrong and why; returns false for the caller to return.
bool wrong_argument(const CommandLine& line, const char* arg, const char* why) {
    std::fprintf(stderr, "%s: \"%s\": %s (--help lists the options)\n", line.program, arg, why);
    return false;
}

// Reads the options into `line`; false at the first wrong argument, which it has named.
bool parse_command_line(int argc, char** argv, CommandLine& line) {
    const char* const path = argc > 0 && argv[0] != nullptr ? argv[0] : DEFAULT_PROGRAM_NAME;
    const char* const slash = std::strrchr(path, '/');
    line.program = slash != nullptr ? slash + 1 : path;
    constexpr std::string_view FILTER_EQUALS = "--filter=";
    for (int i = 1; i < argc; ++i) {
        const char* const option = argv[i];
        const std::string_view arg = option;
        const char* filter = nullptr;
        if (arg == "--list") {
            if (line.list) {
                return wrong_argument(line, option, "given twice");
            }
            line.list = true;
        } else if (arg == "--help") {
            line.help = true;
        } else if (arg == "--filter") {
            if (i + 1 == argc) {
                return wrong_argument(line, option, "needs its PATTERNS");
            }
            filter = argv[++i];
        } else if (arg.starts_with(FILTER_EQUALS)) {
            filter = option + FILTER_EQUALS.size();
        } else {
            return wrong_argument(line, option, "unknown argument");
        }
        if (filter != nullptr) {
            if (line.filter != nullptr) {
                return wrong_argument(line, option, "a second --filter");
            }
            line.filter = filter;
        }
    }
    return true;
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
    run_selected(nullptr);
}

int vetkit_main(int argc, char** argv) {
    CommandLine line{};
    if (!parse_command_line(argc, argv, line)) {
        return EXIT_WRONG_COMMAND_LINE;
    }
    if (line.help) {
        std::printf(HELP_TEXT, line.program);
        std::fflush(stdout);
        return EXIT_ALL_PASSED;
    }
    if (line.filter != nullptr && !any_test_selected(line.filter)) {
        std::fprintf(stderr, "%s: no test matches --filter \"%s\"\n", line.program, line.filter);
    }
    if (line.list) {
        list_tests(line.filter);
        return EXIT_ALL_PASSED;
    }
    run_selected(line.filter);
    return get_failed_test_count() > 0 ? EXIT_TEST_FAILED : EXIT_ALL_PASSED;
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
