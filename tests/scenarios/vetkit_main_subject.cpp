// vetkit_main_subject.cpp - a user's test program whose main is vetkit_main, for its options.
#include "vetkit.h"

#include <cstdio>

namespace {

void passes(TestCase* tc) {
    assert_true(true, tc, "never printed", "subject.cpp", 1);
}

void fails(TestCase* tc) {
    assert_true(false, tc, "fails on purpose", "subject.cpp", 2);
}

void prints(TestCase*) {
    std::fputs("hello", stdout);
}

} // namespace

int main(int argc, char** argv) {
    add_test(passes, "test_passes");
    add_test(fails, "test_fails");
    add_test(passes, "test_passes_too");
    add_test(prints, "test_prints");
    // A name with the filter's own characters in it.
    add_test(passes, "net-eu:1");
    return vetkit_main(argc, argv);
}
