// crash_scenarios.cpp - runs whose tests crash, hang or end the process, one per process.
//
// `vetkit_crash_scenarios <name>` registers the scenario's tests, runs them and returns the
// number of failed tests, as a user's own main would. This file is built without the sanitizers:
// its faults are the processor's own (a real null store, a real stack overflow, a real division
// by zero), which a sanitizer would otherwise report and end the process on before any signal.
#include "scenario_main.h"
#include "vetkit.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* FILE_NAME = "crash.cpp";
constexpr std::size_t FRAME_BYTES = 256;
constexpr std::size_t PAGE_BYTES = 4096;
constexpr std::size_t PROGRAM_STACK_BYTES = 64 * 1024;
constexpr int HANDLER_EXIT_STATUS = 3;

// Read at run time, so that the compiler can neither drop nor rewrite the faulting operations.
int* volatile null_target = nullptr;
volatile int dividend = 7;
volatile int zero_divisor = 0;
volatile int division_sink;
volatile int recursion_end = -1;
volatile int recursion_sink;
volatile char read_sink;

void passes(TestCase* tc) {
    assert_true(true, tc, "never printed", FILE_NAME, 1);
}

void stores_through_null(TestCase*) {
    *null_target = 1;
}

// Each frame keeps a buffer alive across the call, so the recursion stays a recursion.
int recurse(int depth) {
    volatile char frame[FRAME_BYTES];
    frame[0] = static_cast<char>(depth);
    if (depth == recursion_end) {
        return 0;
    }
    return recurse(depth + 1) + frame[0];
}

void overflows_stack(TestCase*) {
    recursion_sink = recurse(0);
}

void aborts(TestCase*) {
    std::abort();
}

void divides_by_zero(TestCase*) {
    division_sink = dividend / zero_divisor;
}

// A mapping of an empty file has no page behind it.
void reads_past_mapped_file(TestCase*) {
    std::FILE* empty = std::tmpfile();
    const void* page = mmap(nullptr, PAGE_BYTES, PROT_READ, MAP_SHARED, fileno(empty), 0);
    read_sink = *static_cast<const volatile char*>(page);
}

void executes_trap(TestCase*) {
    __builtin_trap();
}

// Two failed assertions before the crash: three lines, one failed test.
void fails_then_crashes(TestCase* tc) {
    assert_true(false, tc, "before the crash", FILE_NAME, 20);
    assert_equals(1, 2, tc, "again", FILE_NAME, 21);
    stores_through_null(tc);
}

void hangs(TestCase*) {
    for (;;) {
        pause();
    }
}

void pass_crash_pass() {
    add_test(passes, "test_passes_first");
    add_test(stores_through_null, "test_stores_through_null");
    add_test(overflows_stack, "test_overflows_stack");
    add_test(aborts, "test_aborts");
    add_test(divides_by_zero, "test_divides_by_zero");
    add_test(passes, "test_passes_last");
    run_tests();
}

void bus_and_illegal() {
    add_test(reads_past_mapped_file, "test_reads_past_mapped_file");
    add_test(executes_trap, "test_executes_trap");
    run_tests();
}

void failed_then_crashed() {
    add_test(fails_then_crashes, "test_fails_then_crashes");
    add_test(aborts, nullptr);
    add_test(passes, "test_passes");
    run_tests();
}

void hang() {
    add_test(passes, "test_passes");
    add_test(hangs, "test_hangs");
    add_test(passes, "test_never_runs");
    run_tests();
}

// Without the runner's last flush the summary would still sit in the stdio buffer here.
void exit_after_run() {
    add_test(passes, "test_passes");
    add_test(stores_through_null, "test_stores_through_null");
    run_tests();
    std::_Exit(0);
}

// A forked child that faults dies by its signal, as it would without the runner; the parent test
// sees that status. Nothing is left in stdio's buffer for the child to print a second time.
int status_of_child(void (*fault)(TestCase*), TestCase* tc) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        fault(tc);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

void assert_child_dies_by(int signo, void (*fault)(TestCase*), TestCase* tc, int line) {
    const int status = status_of_child(fault, tc);
    assert_true(WIFSIGNALED(status) && WTERMSIG(status) == signo, tc,
                format_msg("child status 0x%x", static_cast<unsigned>(status)), FILE_NAME, line);
}

void child_aborts(TestCase* tc) {
    assert_child_dies_by(SIGABRT, aborts, tc, 40);
}

void child_stores_through_null(TestCase* tc) {
    assert_child_dies_by(SIGSEGV, stores_through_null, tc, 41);
}

// A crash signal that is sent, not a fault: nothing would deliver it again on its own.
void raises_bus_error(TestCase*) {
    raise(SIGBUS);
}

void child_raises_bus_error(TestCase* tc) {
    assert_child_dies_by(SIGBUS, raises_bus_error, tc, 42);
}

void forked_children() {
    add_test(passes, "test_passes_first");
    add_test(child_aborts, "test_child_aborts");
    add_test(child_stores_through_null, "test_child_stores_through_null");
    add_test(child_raises_bus_error, "test_child_raises_bus_error");
    add_test(passes, "test_passes_last");
    run_tests();
}

pthread_t runner_thread;

// The failure line is still in stdio's buffer when the other thread crashes.
void crashes_on_thread(TestCase* tc) {
    assert_true(false, tc, "before the thread", FILE_NAME, 50);
    std::thread crashing([] { *null_target = 1; });
    crashing.join();
}

void runs_on_runner_thread(TestCase* tc) {
    assert_true(pthread_equal(pthread_self(), runner_thread) != 0, tc, "on another thread",
                FILE_NAME, 51);
}

// The crash of another thread ends the process by its signal, after the report so far.
void thread_crash() {
    runner_thread = pthread_self();
    add_test(passes, "test_passes");
    add_test(crashes_on_thread, "test_crashes_on_thread");
    add_test(runs_on_runner_thread, "test_runs_on_runner_thread");
    run_tests();
}

constexpr int WATCHED_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
char program_stack[PROGRAM_STACK_BYTES];

// The program's own handler: it announces itself and ends the process.
extern "C" void exits_on_signal(int) {
    constexpr char TEXT[] = "the program's own handler ran\n";
    write(STDOUT_FILENO, TEXT, sizeof TEXT - 1);
    _exit(HANDLER_EXIT_STATUS);
}

void install_program_handlers(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int signo : WATCHED_SIGNALS) {
        sigaction(signo, &action, nullptr);
    }
}

void install_program_stack() {
    stack_t stack{};
    stack.ss_sp = program_stack;
    stack.ss_size = sizeof program_stack;
    sigaltstack(&stack, nullptr);
}

void print_program_handlers() {
    int restored = 0;
    for (const int signo : WATCHED_SIGNALS) {
        struct sigaction now {};
        sigaction(signo, nullptr, &now);
        restored += now.sa_handler == exits_on_signal ? 1 : 0;
    }
    std::printf("program's handlers after the run: %d of %zu\n", restored,
                std::size(WATCHED_SIGNALS));
}

void print_program_stack() {
    stack_t now{};
    sigaltstack(nullptr, &now);
    std::printf("program's signal stack after the run: %s\n",
                now.ss_sp == program_stack && now.ss_size == sizeof program_stack ? "yes" : "no");
}

// The program's handlers and signal stack, set before the run, are its own again after it.
void handlers_restored() {
    install_program_stack();
    install_program_handlers(exits_on_signal);
    add_test(stores_through_null, "test_stores_through_null");
    add_test(overflows_stack, "test_overflows_stack");
    run_tests();
    print_program_handlers();
    print_program_stack();
}

void resets_handlers(TestCase*) {
    for (const int signo : WATCHED_SIGNALS) {
        signal(signo, SIG_DFL);
    }
}

void disables_signal_stack(TestCase*) {
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
}

sigset_t watched_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signo : WATCHED_SIGNALS) {
        sigaddset(&set, signo);
    }
    return set;
}

void blocks_crash_signals(TestCase*) {
    const sigset_t set = watched_set();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// A test that takes the runner's handlers, signal stack or signals away disarms only itself; after
// the run the program has its own back.
void handler_reset() {
    install_program_stack();
    install_program_handlers(exits_on_signal);
    add_test(resets_handlers, "test_resets_handlers");
    add_test(stores_through_null, "test_stores_through_null");
    add_test(disables_signal_stack, "test_disables_signal_stack");
    add_test(overflows_stack, "test_overflows_stack");
    add_test(blocks_crash_signals, "test_blocks_crash_signals");
    add_test(divides_by_zero, "test_divides_by_zero");
    run_tests();
    print_program_handlers();
    print_program_stack();
    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    int count = 0;
    for (const int signo : WATCHED_SIGNALS) {
        count += sigismember(&blocked, signo);
    }
    std::printf("crash signals blocked after the run: %d\n", count);
}

int exit_calls;

// Ends the thread that runs the tests, through the unwinding of pthread_exit, the first time.
void exits_thread_first_time(TestCase*) {
    if (exit_calls++ == 0) {
        pthread_exit(nullptr);
    }
}

void* run_on_thread(void*) {
    run_tests();
    return nullptr;
}

// A run that a test left without returning (its thread ended) leaves the program's handlers and
// the runner ready for the next run.
void run_left_by_thread_exit() {
    install_program_handlers(exits_on_signal);
    add_test(exits_thread_first_time, "test_exits_its_thread");
    add_test(stores_through_null, "test_stores_through_null");
    pthread_t runner{};
    pthread_create(&runner, nullptr, run_on_thread, nullptr);
    pthread_join(runner, nullptr);
    std::putchar('\n');
    print_program_handlers();
    run_tests();
}

// A signal in the runner itself, outside any test, is the program's, not a failed test: here a
// name that is no text makes the runner fault as it prints it.
void outside_a_test() {
    install_program_handlers(exits_on_signal);
    add_test(passes, "test_passes");
    add_test(passes, reinterpret_cast<const char*>(PAGE_BYTES));
    run_tests();
}

constexpr Scenario kScenarios[] = {
    {"pass_crash_pass", pass_crash_pass},
    {"bus_and_illegal", bus_and_illegal},
    {"failed_then_crashed", failed_then_crashed},
    {"hang", hang},
    {"exit_after_run", exit_after_run},
    {"handlers_restored", handlers_restored},
    {"outside_a_test", outside_a_test},
    {"forked_children", forked_children},
    {"thread_crash", thread_crash},
    {"handler_reset", handler_reset},
    {"run_left_by_thread_exit", run_left_by_thread_exit},
};

} // namespace

// Under AddressSanitizer the framework's handlers, not the sanitizer's, must receive the crashes,
// and a crash that the runner passes on (in a forked child, on another thread) must meet the
// system's own disposition, as it would without the sanitizer: the sanitizer installs no handler
// of its own.
extern "C" const char* __asan_default_options() {
    return "allow_user_segv_handler=1:handle_segv=0:handle_sigbus=0:handle_sigfpe=0";
}

int main(int argc, char** argv) {
    // The processes that die by a crash signal leave no core file.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    return run_named_scenario("vetkit_crash_scenarios", kScenarios, argc, argv);
}
