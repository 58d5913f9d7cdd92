// skips.cpp - a VetKit program of TEST_CASE tests alone, with no main of its own (it links
// listlab::vetkit_main): one test runs, one skips itself.
#include <listlab/vetkit.h>

TEST_CASE(test_runs) {
    assert_true(true, nullptr, format_msg("runs"), __FILE__, __LINE__);
}

TEST_CASE(test_skipped) {
    SKIP("needs %d cores", 512);
}
