// junit_subjects.cpp - VetKit programs that pass, fail, exit non-zero or die, for vetkit-junit.
//
// `junit_subjects <ending>` registers the tests of that ending, runs them and ends as it says.
// Each death and the hang flush standard output first, so the report up to them is on the pipe.
#include "vetkit.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void passes(TestCase* tc) {
    assert_true(true, tc, "never printed", "subject.cpp", 1);
}

void fails(TestCase* tc) {
    assert_true(false, tc, "fails on purpose", "subject.cpp", 2);
}

void dies(TestCase*) {
    std::fflush(stdout);
    std::raise(SIGKILL);
}

void hangs(TestCase*) {
    std::fflush(stdout);
    for (;;) {
        pause();
    }
}

} // namespace

int main(int argc, char** argv) {
    const char* ending = argc > 1 ? argv[1] : "";
    add_test(passes, "passes");
    if (std::strcmp(ending, "fail") == 0 || std::strcmp(ending, "fail-exit-0") == 0) {
        add_test(fails, "fails");
    }
    if (std::strcmp(ending, "die-inside-test") == 0) {
        add_test(dies, "dies");
    }
    if (std::strcmp(ending, "hang") == 0) {
        add_test(hangs, "hangs");
    }
    add_test(passes, "passes_again");
    run_tests();
    std::fflush(stdout);
    if (std::strcmp(ending, "die-after-run") == 0) {
        std::raise(SIGKILL);
    }
    if (std::strcmp(ending, "exit-3") == 0) {
        return 3;
    }
    if (std::strcmp(ending, "fail") == 0) {
        return get_failed_test_count();
    }
    return 0;
}
