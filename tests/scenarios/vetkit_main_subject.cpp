// vetkit_main_subject.cpp - a user's test program whose main is vetkit_main, for its options.
#include "subject_tests.h"
#include "vetkit.h"

#include <cstdio>

namespace {

void prints(TestCase*) {
    std::fputs("hello", stdout);
}

} // namespace

int main(int argc, char** argv) {
    add_test(subject_passes, "test_passes");
    add_test(subject_fails, "test_fails");
    add_test(subject_passes, "test_passes_too");
    add_test(prints, "test_prints");
    // A name with the filter's own characters in it.
    add_test(subject_passes, "net-eu:1");
    return vetkit_main(argc, argv);
}
