// user_suite.cpp - a user's own VetKit program whose main is vetkit_main: tests that pass, fail,
// throw a standard exception and an int, sleep and print, then one that passes after them all.
//
// Built here and, from outside, against the installed package, so it includes the framework as
// a user does. The names are chosen for filters: `test_p*` picks test_pass, test_print and
// test_pass_later.
#include <listlab/vetkit.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace {

// Long enough to show in a test case's time, short enough for every run of the tests.
constexpr std::chrono::milliseconds SLEEP_TIME{300};

void test_pass(TestCase* tc) {
    assert_equals(4, 2 + 2, tc, format_msg("2 + 2"), __FILE__, __LINE__);
}

void test_fail(TestCase* tc) {
    assert_equals(5, 2 + 2, tc, format_msg("2 + 2"), __FILE__, __LINE__);
}

void test_throw_runtime_error(TestCase* /*tc*/) {
    throw std::runtime_error("boom");
}

void test_throw_int(TestCase* /*tc*/) {
    throw 42; // a thrown value of no exception class, as some old code does
}

void test_sleep(TestCase* /*tc*/) {
    std::this_thread::sleep_for(SLEEP_TIME);
}

// Its output lands right after its "Running test test_print ..." text.
void test_print(TestCase* /*tc*/) {
    std::printf("seed=386\n");
}

void test_pass_later(TestCase* tc) {
    assert_true(true, tc, format_msg("after the failures"), __FILE__, __LINE__);
}

} // namespace

int main(int argc, char** argv) {
    add_test(test_pass, "test_pass");
    add_test(test_fail, "test_fail");
    add_test(test_throw_runtime_error, "test_throw_runtime_error");
    add_test(test_throw_int, "test_throw_int");
    add_test(test_sleep, "test_sleep");
    add_test(test_print, "test_print");
    add_test(test_pass_later, "test_pass_later");
    return vetkit_main(argc, argv);
}
