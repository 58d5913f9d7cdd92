// leaderboard_failing_tests_main.cpp - the suite and one test that fails on purpose, to show what
// ctest and the JUnit file make of a failing run. It is registered as expected to fail.
#include "leaderboard_tests.h"

#include "leaderboard.h"

#include <listlab/vetkit.h>

namespace {

// A wrong expectation: a score entering an empty board takes rank 1, not 2.
void test_leaderboard_rank__fails_on_purpose(TestCase* tc) {
    assert_equals(2, leaderboard_rank(nullptr, 100), tc, format_msg("rank on an empty board"),
                  __FILE__, __LINE__);
}

} // namespace

int main() {
    register_leaderboard_tests();
    add_test(test_leaderboard_rank__fails_on_purpose, "test_leaderboard_rank__fails_on_purpose");
    run_tests();
    return get_failed_test_count() != 0;
}
