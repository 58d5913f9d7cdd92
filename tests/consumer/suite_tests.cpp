// suite_tests.cpp - TEST_CASE tests of the consumer in a static library: nothing of the program
// refers to them, so they run only when the whole archive is linked.
#include <listlab/vetkit.h>

TEST_CASE(test_defined_in_a_library) {
    assert_true(true, nullptr, format_msg("registered from the archive"), __FILE__, __LINE__);
}
