// vetkit_scenarios.cpp - one framework run per process, chosen by name, for the report tests.
//
// The test table and the failure counter cannot be emptied, so every report is produced by a
// fresh process: `vetkit_scenarios <name>` registers the scenario's tests, runs them and returns
// the number of failed tests, as a user's own main would.
// File names and lines are passed as plain constants so that the expected reports stay stable.
#include "allocator.h"
#include "scenario_main.h"
#include "unwound.h"
#include "vetkit.h"

#include <array>
#include <cstdio>
#include <stdexcept>

// Exception types of a user's own, named as their failure lines name them.
namespace scenario {
struct ParseError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
struct Token {};
} // namespace scenario

namespace {

constexpr const char* FILE_NAME = "scenario.cpp";
constexpr int FULL_TABLE = 256;

void passes(TestCase* tc) {
    assert_true(true, tc, "never printed", FILE_NAME, 1);
}

void does_nothing(TestCase*) {}

void fails_once(TestCase* tc) {
    assert_true(false, tc, "the only failure", FILE_NAME, 10);
}

// Three failed assertions around a passing one: three lines, one failed test.
void fails_three_times(TestCase* tc) {
    assert_equals(1, 2, tc, format_msg("first of %d", 3), FILE_NAME, 21);
    assert_true(true, tc, "passes in between", FILE_NAME, 22);
    assert_false(true, tc, "second", FILE_NAME, 23);
    assert_equals_f(2.0, 3.0, 0.5, tc, format_msg("third"), FILE_NAME, 24);
}

// The tracker's own failure lines are plain output: they do not fail the test around them.
void frees_null(TestCase*) {
    free_mem(nullptr);
}

// A failed assertion without its TestCase fails the running test; the test's own failure after
// it is not counted again.
void fails_without_test_case(TestCase* tc) {
    assert_equals(1, 2, nullptr, "no test case", FILE_NAME, 30);
    assert_true(false, tc, "its own", FILE_NAME, 31);
}

void passes_without_test_case(TestCase*) {
    assert_true(true, nullptr, "never printed", FILE_NAME, 32);
}

// A run inside the run runs nothing and fails the test that started it, once per call.
void runs_tests(TestCase* tc) {
    run_tests();
    assert_true(true, tc, "the test goes on", FILE_NAME, 40);
    run_tests();
}

void throws_runtime_error(TestCase*) {
    throw std::runtime_error("boom");
}

void throws_int(TestCase*) {
    throw 42;
}

void throws_token(TestCase*) {
    throw scenario::Token{};
}

using scenario::Unwound;

// A failed assertion, then a throw: two lines, one failed test.
void fails_then_throws(TestCase* tc) {
    const Unwound frame;
    assert_true(false, tc, "before the throw", FILE_NAME, 50);
    throw scenario::ParseError("bad token");
}

int first_calls;
int second_calls;

void fails_only_first_time(TestCase* tc) {
    assert_true(first_calls++ > 0, tc, "only in the first run", FILE_NAME, 60);
}

void fails_only_second_time(TestCase* tc) {
    assert_true(second_calls++ != 1, tc, "only in the second run", FILE_NAME, 61);
}

void report_count(const char* when) {
    std::printf("get_test_count %s: %d\n", when, get_test_count());
}

void no_tests() {
    report_count("before");
    run_tests();
}

void one_passing() {
    add_test(passes, "test_passes");
    run_tests();
}

void one_failing() {
    add_test(fails_three_times, "test_fails_three_times");
    run_tests();
}

void mixed() {
    add_test(passes, "test_passes");
    add_test(fails_once, "test_fails_once");
    add_test(does_nothing, "test_does_nothing");
    add_test(fails_three_times, "test_fails_three_times");
    run_tests();
}

void duplicate() {
    add_test(fails_once, "test_fails_once");
    add_test(passes, "test_passes");
    add_test(fails_once, "test_fails_once");
    add_test(passes, "test_passes");
    report_count("after");
    run_tests();
}

// Fills the table with passing tests named t000 to t255; the refused 257th would fail under a
// name of its own if it ever ran or replaced an entry.
void full_table() {
    static std::array<std::array<char, 8>, FULL_TABLE> names;
    int accepted = 0;
    for (int i = 0; i < FULL_TABLE; ++i) {
        std::snprintf(names[i].data(), names[i].size(), "t%03d", i);
        accepted += add_test(passes, names[i].data()) ? 1 : 0;
    }
    std::printf("accepted: %d\n", accepted);
    std::printf("257th accepted: %s\n", add_test(fails_once, "refused") ? "yes" : "no");
    report_count("after");
    run_tests();
}

void null_function() {
    add_test(passes, "test_passes");
    add_test(nullptr, "test_without_function");
    add_test(passes, "test_passes_after");
    run_tests();
}

void null_name() {
    add_test(fails_once, nullptr);
    run_tests();
}

void tracker_line() {
    add_test(frees_null, "test_frees_null");
    run_tests();
}

// After the run no test is running: the failure is only printed.
void null_test_case() {
    add_test(fails_without_test_case, "test_fails_without_test_case");
    add_test(passes_without_test_case, "test_passes_without_test_case");
    run_tests();
    assert_true(false, nullptr, "after the run", FILE_NAME, 33);
    std::printf("\nget_failed_test_count after: %d\n", get_failed_test_count());
}

// A second run after the first is a run again, not a nested one.
void nested_run() {
    add_test(runs_tests, "test_runs_tests");
    add_test(passes, "test_passes");
    run_tests();
    run_tests();
}

// Each run judges its tests afresh.
void second_run() {
    add_test(fails_only_first_time, "test_fails_only_first_time");
    add_test(fails_only_second_time, "test_fails_only_second_time");
    run_tests();
    std::printf("get_failed_test_count after the first run: %d\n", get_failed_test_count());
    run_tests();
    std::printf("get_failed_test_count after the second run: %d\n", get_failed_test_count());
}

// vetkit_main's style of report is its own: run_tests after it keeps its colours.
void after_vetkit_main() {
    add_test(passes, "test_passes");
    char program[] = "vetkit_main";
    char never[] = "--color=never";
    char* args[] = {program, never, nullptr};
    vetkit_main(2, args);
    run_tests();
}

void exceptions() {
    add_test(throws_runtime_error, "test_throws_runtime_error");
    add_test(throws_int, "test_throws_int");
    add_test(fails_then_throws, "test_fails_then_throws");
    add_test(throws_token, "test_throws_token");
    add_test(passes, "test_passes");
    run_tests();
}

constexpr Scenario kScenarios[] = {
    {"no_tests", no_tests},           {"one_passing", one_passing},
    {"one_failing", one_failing},     {"mixed", mixed},
    {"duplicate", duplicate},         {"full_table", full_table},
    {"null_function", null_function}, {"null_name", null_name},
    {"tracker_line", tracker_line},   {"null_test_case", null_test_case},
    {"nested_run", nested_run},       {"exceptions", exceptions},
    {"second_run", second_run},       {"after_vetkit_main", after_vetkit_main},
};

} // namespace

int main(int argc, char** argv) {
    return run_named_scenario("vetkit_scenarios", kScenarios, argc, argv);
}
