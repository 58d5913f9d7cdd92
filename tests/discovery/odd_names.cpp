// odd_names.cpp - a VetKit program whose test names hold what --filter reads as patterns, what
// CMake reads as list syntax, a blank and a "/", and one name registered twice; and names that
// cannot each be one ctest test: one that holds a line break, two whose JUnit files would be one.
#include <listlab/vetkit.h>

namespace {

void passes(TestCase* tc) {
    assert_true(true, tc, format_msg("passes"), __FILE__, __LINE__);
}

void fails(TestCase* tc) {
    assert_true(false, tc, format_msg("fails"), __FILE__, __LINE__);
}

} // namespace

int main(int argc, char** argv) {
    add_test(passes, "test-net:eu*?");
    add_test(passes, "test;semi[colon");
    add_test(fails, "test with blanks");
    add_test(passes, "suite/test");
    add_test(passes, "test_twice");
    add_test(passes, "test_twice");
    add_test(fails, "test_line\nbreak");
    add_test(passes, "fold/pair");
    add_test(passes, "fold_pair");
    return vetkit_main(argc, argv);
}
