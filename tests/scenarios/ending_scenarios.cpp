// ending_scenarios.cpp - tests that end the process or the thread that runs them, fork a child that
// comes back into the runner, or end in std::terminate, each run by vetkit_main in a process of
// its own.
//
// `vetkit_ending_scenarios <name> [options]` registers the scenario's tests and returns
// vetkit_main's status for the options, the scenario's name standing for the program's.
#include "vetkit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <pthread.h>
#include <setjmp.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* FILE_NAME = "ending.cpp";
constexpr int EXIT_STATUS = 3;
constexpr int CHILD_EXIT_STATUS = 5;
constexpr int RETURNED_CHILD_STATUS = 121;
constexpr int UNKNOWN_SCENARIO = 2;

void passes(TestCase* tc) {
    assert_true(true, tc, "never printed", FILE_NAME, 1);
}

void exits(TestCase*) {
    std::exit(EXIT_STATUS);
}

void exits_with_zero(TestCase*) {
    std::exit(0);
}

void quick_exits(TestCase*) {
    std::quick_exit(0);
}

void* exits_from_its_thread(void*) {
    std::exit(EXIT_STATUS);
}

void exits_on_another_thread(TestCase*) {
    pthread_t thread{};
    if (pthread_create(&thread, nullptr, exits_from_its_thread, nullptr) == 0) {
        pthread_join(thread, nullptr);
    }
}

void ends_its_thread(TestCase*) {
    pthread_exit(nullptr);
}

void closes_standard_output(TestCase*) {
    close(STDOUT_FILENO);
}

// The exit status of the child, -1 when it did not exit.
int exit_status_of(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child returns from the test as one that forgot its _exit would; the runner must end it.
void forks_child_that_returns(TestCase* tc) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        return;
    }
    assert_equals(RETURNED_CHILD_STATUS, exit_status_of(child), tc, "returning child", FILE_NAME,
                  10);
}

// A child's exit is its own: it ends the child, not the parent's test.
void forks_child_that_exits(TestCase* tc) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        std::exit(CHILD_EXIT_STATUS);
    }
    assert_equals(CHILD_EXIT_STATUS, exit_status_of(child), tc, "exiting child", FILE_NAME, 11);
}

[[noreturn]] void throw_runtime_error() {
    throw std::runtime_error("escaped noexcept");
}

[[noreturn]] void throw_int() {
    throw 7;
}

// What escapes a noexcept function ends in std::terminate with that exception in flight.
void escape_noexcept(void (*thrower)()) noexcept {
    thrower();
}

void terminates_with_runtime_error(TestCase*) {
    escape_noexcept(throw_runtime_error);
}

void terminates_with_int(TestCase*) {
    escape_noexcept(throw_int);
}

void terminates_while_handling(TestCase*) {
    try {
        throw std::logic_error("being handled");
    } catch (const std::logic_error&) {
        std::terminate();
    }
}

// A handler of the test's own, which names nothing, for the rest of the test only.
void sets_terminate_handler(TestCase*) {
    std::set_terminate(std::abort);
}

void terminates_without_exception(TestCase*) {
    std::terminate();
}

// Where a test jumps back to in main, past the runner.
jmp_buf back_in_main;

struct PrintsWhenDestroyed {
    PrintsWhenDestroyed() = default;
    PrintsWhenDestroyed(const PrintsWhenDestroyed&) = delete;
    PrintsWhenDestroyed& operator=(const PrintsWhenDestroyed&) = delete;
    ~PrintsWhenDestroyed() {
        std::fputs("destroyed", stdout);
    }
};

void jumps_out(TestCase*) {
    const PrintsWhenDestroyed object;
    longjmp(back_in_main, 1);
}

struct Scenario {
    const char* name;
    void (*add_tests)();
};

void add_ending_test(void (*ends)(TestCase*), const char* name) {
    add_test(passes, "test_passes");
    add_test(ends, name);
    add_test(passes, "test_never_runs");
}

constexpr Scenario kScenarios[] = {
    {"exits", [] { add_ending_test(exits, "test_exits"); }},
    {"exits_with_zero", [] { add_ending_test(exits_with_zero, "test_exits_with_zero"); }},
    {"quick_exits", [] { add_ending_test(quick_exits, "test_quick_exits"); }},
    {"exits_on_another_thread",
     [] { add_ending_test(exits_on_another_thread, "test_exits_on_another_thread"); }},
    {"ends_its_thread", [] { add_ending_test(ends_its_thread, "test_ends_its_thread"); }},
    {"closes_standard_output",
     [] { add_ending_test(closes_standard_output, "test_closes_standard_output"); }},
    // The list goes nowhere: standard output is closed before vetkit_main writes it.
    {"closed_before_main",
     [] {
         add_test(passes, "test_passes");
         close(STDOUT_FILENO);
     }},
    {"forks",
     [] {
         add_test(forks_child_that_returns, "test_forks_child_that_returns");
         add_test(forks_child_that_exits, "test_forks_child_that_exits");
         add_test(passes, "test_passes");
     }},
    {"jumps_out", [] { add_ending_test(jumps_out, "test_jumps_out"); }},
    {"terminates",
     [] {
         add_test(terminates_with_runtime_error, "test_terminates_with_runtime_error");
         add_test(terminates_with_int, "test_terminates_with_int");
         add_test(sets_terminate_handler, "test_sets_terminate_handler");
         add_test(terminates_with_runtime_error, "test_terminates_again");
         add_test(terminates_while_handling, "test_terminates_while_handling");
         add_test(terminates_without_exception, "test_terminates_without_exception");
         add_test(passes, "test_passes");
     }},
};

} // namespace

// The exceptions of a test that std::terminate ended are left behind with its frames, by design.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vetkit_ending_scenarios <scenario> [options]\n");
        return UNKNOWN_SCENARIO;
    }
    // A test that jumped out of the run lands here, and main runs its tests again.
    if (setjmp(back_in_main) != 0) {
        std::puts("\nback in main");
        return vetkit_main(argc - 1, argv + 1);
    }
    for (const Scenario& scenario : kScenarios) {
        if (std::strcmp(scenario.name, argv[1]) == 0) {
            scenario.add_tests();
            return vetkit_main(argc - 1, argv + 1);
        }
    }
    std::fprintf(stderr, "unknown scenario %s\n", argv[1]);
    return UNKNOWN_SCENARIO;
}
