// defined_tests.cpp - a program made only of VETKIT_TEST tests and tests from a table of rows,
// with no main of its own (it links listlab::vetkit_main): tests that pass, skip, fail and then
// skip, skip from another thread, and one row of the table that fails.
//
// File names and lines are passed as plain constants so that the expected reports stay stable.
#include "unwound.h"
#include "vetkit.h"

#include <cstdio>
#include <string>
#include <thread>

namespace {

constexpr const char* FILE_NAME = "defined.cpp";

using scenario::Unwound;

struct Row {
    std::string name;
    int length;
};

} // namespace

VETKIT_TEST(test_passes) {
    assert_true(true, nullptr, "never printed", FILE_NAME, 1);
}

TEST_CASE(test_skips) {
    SKIP("needs %d cores", 64);
    std::fputs("after the skip", stdout);
}

VETKIT_TEST(test_fails_then_skips) {
    assert_true(false, nullptr, "before the skip", FILE_NAME, 10);
    VETKIT_SKIP("too late");
}

VETKIT_TEST(test_skip_unwinds) {
    const Unwound frame;
    SKIP("one\nline");
}

// Registered between the tests around it: the table is the same one, in definition order.
namespace {
const bool table_registered = [] {
    const Row rows[] = {{"alpha", 5}, {"beta", 5}, {"gamma", 5}};
    for (const Row& row : rows) {
        add_test("tokenize_" + row.name, [row] {
            assert_equals(row.length, static_cast<int>(row.name.size()), nullptr, row.name.c_str(),
                          FILE_NAME, 20);
        });
    }
    return add_test("test_empty_body", std::function<void()>{});
}();
} // namespace

// Off the runner's thread a skip cannot stop the test: it fails it instead.
VETKIT_TEST(test_skips_on_a_thread) {
    std::thread([] { SKIP("from a thread"); }).join();
}

VETKIT_TEST(test_passes_last) {}
