// checks_scenarios.cpp - runs of tests written with the value assertions and checks, one per
// process, for what only a run shows: the stop of a REQUIRE, the test counted once, threads.
#include "scenario_main.h"
#include "unwound.h"
#include "vetkit.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

namespace {

using scenario::Unwound;

// Each failed check below is followed by an abort() that only a stop keeps from running.
void require_macro(TestCase*) {
    const Unwound frame;
    const int size = 2;
    REQUIRE(size == 3, "size %d", size);
    std::abort();
}

void require_true_form(TestCase*) {
    require_true(false);
    std::abort();
}

void require_false_form(TestCase*) {
    require_false(true, "with %s", "a message");
    std::abort();
}

void require_equals_form(TestCase*) {
    require_equals(3u, 2);
    std::abort();
}

void require_equals_str_form(TestCase*) {
    require_equals_str("abc", "abd");
    std::abort();
}

void require_equals_f_form(TestCase*) {
    require_equals_f(1.0, 1.5, 0.25);
    std::abort();
}

// A failed CHECK goes on; the test is failed once for its two lines.
void check_goes_on(TestCase*) {
    CHECK(1 + 1 == 3);
    std::fputs(" [went on]", stdout);
    assert_equals(4, 5);
}

void passes(TestCase*) {
    CHECK(2 + 2 == 4);
    REQUIRE(true);
    require_equals(3, 3u);
}

// The stop is no std::exception: such a handler lets it through.
void catches_std_exception(TestCase*) {
    try {
        require_true(false);
    } catch (const std::exception&) {
        std::fputs(" [caught as std::exception]", stdout);
    }
    std::abort();
}

// A catch (...) takes the stop, and the test goes on.
void catches_everything(TestCase*) {
    try {
        require_true(false);
    } catch (...) {
        std::fputs(" [taken]", stdout);
    }
    std::fputs(" [went on]", stdout);
}

// On another thread a REQUIRE fails the test and stops nothing.
void requires_on_a_thread(TestCase*) {
    std::thread worker([] {
        REQUIRE(1 == 2);
        std::fputs(" [thread went on]", stdout);
    });
    worker.join();
    std::fputs(" [test went on]", stdout);
}

void stops() {
    add_test(require_macro, "require_macro");
    add_test(require_true_form, "require_true_form");
    add_test(require_false_form, "require_false_form");
    add_test(require_equals_form, "require_equals_form");
    add_test(require_equals_str_form, "require_equals_str_form");
    add_test(require_equals_f_form, "require_equals_f_form");
    add_test(check_goes_on, "check_goes_on");
    add_test(passes, "passes");
    add_test(catches_std_exception, "catches_std_exception");
    add_test(catches_everything, "catches_everything");
    add_test(requires_on_a_thread, "requires_on_a_thread");
    run_tests();
}

constexpr int THREADS = 2;
constexpr int FAILURES_PER_THREAD = 2000;

// Two threads fail assertions at once, each text naming its thread and its number.
void fail_on_two_threads(TestCase*) {
    std::array<std::thread, THREADS> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers[t] = std::thread([t] {
            for (int i = 0; i < FAILURES_PER_THREAD; ++i) {
                assert_equals(-1, i, "thread %d failure %d", t, i);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void threads() {
    add_test(fail_on_two_threads, "fail_on_two_threads");
    add_test(passes, "passes");
    run_tests();
}

constexpr Scenario kScenarios[] = {{"stops", stops}, {"threads", threads}};

} // namespace

int main(int argc, char** argv) {
    return run_named_scenario("checks_scenarios", kScenarios, argc, argv);
}
