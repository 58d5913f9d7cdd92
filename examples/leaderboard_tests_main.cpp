// leaderboard_tests_main.cpp - the suite's program: returns non-zero when a test failed.
#include "leaderboard_tests.h"

#include <listlab/vetkit.h>

int main() {
    register_leaderboard_tests();
    run_tests();
    return get_failed_test_count() != 0;
}
