// crash_scenarios.cpp - runs whose tests crash, hang or end the process, one per process.
//
// `vetkit_crash_scenarios <name>` registers the scenario's tests, runs them and returns the
// number of failed tests, as a user's own main would. This file is built without the sanitizers:
// its faults are the processor's own (a real null store, a real stack overflow, a real division
// by zero), which a sanitizer would otherwise report and end the process on before any signal.
#include "vetkit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <signal.h>
#include <sys/mman.h>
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

// The program's handlers and signal stack, set before the run, are its own again after it.
void handlers_restored() {
    stack_t stack{};
    stack.ss_sp = program_stack;
    stack.ss_size = sizeof program_stack;
    sigaltstack(&stack, nullptr);
    install_program_handlers(exits_on_signal);
    add_test(stores_through_null, "test_stores_through_null");
    add_test(overflows_stack, "test_overflows_stack");
    run_tests();

    int restored = 0;
    for (const int signo : WATCHED_SIGNALS) {
        struct sigaction now {};
        sigaction(signo, nullptr, &now);
        restored += now.sa_handler == exits_on_signal ? 1 : 0;
    }
    std::printf("program's handlers after the run: %d of %zu\n", restored,
                std::size(WATCHED_SIGNALS));
    stack_t now{};
    sigaltstack(nullptr, &now);
    std::printf("program's signal stack after the run: %s\n",
                now.ss_sp == program_stack && now.ss_size == sizeof program_stack ? "yes" : "no");
}

// A signal in the runner itself, outside any test, is the program's, not a failed test: here a
// name that is no text makes the runner fault as it prints it.
void outside_a_test() {
    install_program_handlers(exits_on_signal);
    add_test(passes, "test_passes");
    add_test(passes, reinterpret_cast<const char*>(PAGE_BYTES));
    run_tests();
}

struct Scenario {
    const char* name;
    void (*run)();
};

constexpr Scenario kScenarios[] = {
    {"pass_crash_pass", pass_crash_pass},         {"bus_and_illegal", bus_and_illegal},
    {"failed_then_crashed", failed_then_crashed}, {"hang", hang},
    {"exit_after_run", exit_after_run},           {"handlers_restored", handlers_restored},
    {"outside_a_test", outside_a_test},
};

} // namespace

// Under AddressSanitizer the framework's handlers, not the sanitizer's, must receive the crashes.
// That is the sanitizer's default; it is stated here because these scenarios depend on it.
extern "C" const char* __asan_default_options() {
    return "allow_user_segv_handler=1";
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vetkit_crash_scenarios <scenario>\n", stderr);
        return 2;
    }
    for (const Scenario& scenario : kScenarios) {
        if (std::strcmp(scenario.name, argv[1]) == 0) {
            scenario.run();
            return get_failed_test_count();
        }
    }
    std::fprintf(stderr, "unknown scenario %s\n", argv[1]);
    return 2;
}
