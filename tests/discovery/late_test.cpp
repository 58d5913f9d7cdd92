// late_test.cpp - one more test for user_suite, registered before main's own: linked in after a
// first build, it shows ctest's list following the rebuilt program.
#include <listlab/vetkit.h>

namespace {

void test_late(TestCase* tc) {
    assert_true(true, tc, format_msg("added late"), __FILE__, __LINE__);
}

[[maybe_unused]] const bool registered = add_test(test_late, "test_late");

} // namespace
