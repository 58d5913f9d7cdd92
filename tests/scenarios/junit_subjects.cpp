// junit_subjects.cpp - VetKit programs that pass, fail, exit non-zero or die, for vetkit-junit.
//
// `junit_subjects <ending>` registers the tests of that ending, runs them and ends as it says.
// Each death and the hang flush standard output first, so the report up to them is on the pipe.
// `junit_subjects marks` runs through vetkit_main, whose runner marks the report for
// vetkit-junit, with names and output that a reader of the texts alone would misread.
#include "subject_tests.h"
#include "vetkit.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void dies(TestCase*) {
    std::fflush(stdout);
    std::raise(SIGKILL);
}

// Long enough that its time stands out from the others' and that the runner's flush after its
// name has been read before the test prints.
constexpr std::chrono::milliseconds SLEEP_TIME{300};

void sleeps_then_prints(TestCase*) {
    std::this_thread::sleep_for(SLEEP_TIME);
    std::fputs("loading ...\n", stdout);
}

// Output straight after its name, as a test that prints a seed first.
void prints(TestCase*) {
    std::fputs("seed=386\nsecond line", stdout);
}

// Output that starts as its name ends, " ...".
void prints_dots(TestCase*) {
    std::fputs(" ... more", stdout);
}

// Output that reads as the end of its test, another test and a summary.
void imitates_a_report(TestCase*) {
    std::fputs("\x1b[32m OK\x1b[m\nRunning test fake ...\x1b[31m ... FAIL\x1b[m\n"
               "\nTotal tests run: 9\n",
               stdout);
}

// A program that a test starts must not inherit the request for marks, and the token is not to
// be read in the process's first environment either.
void sees_no_marks_variable(TestCase* tc) {
    assert_true(std::getenv("VETKIT_MARKS") == nullptr, tc, format_msg("VETKIT_MARKS is set"),
                __FILE__, __LINE__);
    std::FILE* first_environment = std::fopen("/proc/self/environ", "rb");
    assert_true(first_environment != nullptr, tc, format_msg("no /proc/self/environ"), __FILE__,
                __LINE__);
    std::string environment;
    for (int c = 0; first_environment != nullptr && (c = std::fgetc(first_environment)) != EOF;) {
        environment += static_cast<char>(c);
    }
    if (first_environment != nullptr) {
        std::fclose(first_environment);
    }
    assert_true(environment.find("vetkit-mark-") == std::string::npos, tc,
                format_msg("the token is in /proc/self/environ"), __FILE__, __LINE__);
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
    add_test(subject_passes, "passes");
    if (std::strcmp(ending, "fail") == 0 || std::strcmp(ending, "fail-exit-0") == 0) {
        add_test(subject_fails, "fails");
    }
    if (std::strcmp(ending, "die-inside-test") == 0) {
        add_test(dies, "dies");
    }
    if (std::strcmp(ending, "sleep-print") == 0) {
        add_test(sleeps_then_prints, "sleeps ... then prints");
        add_test(prints, "prints");
    }
    if (std::strcmp(ending, "hang") == 0) {
        add_test(hangs, "hangs");
    }
    if (std::strcmp(ending, "marks") == 0) {
        add_test(prints_dots, "name ... printing dots");
        add_test(imitates_a_report, "imitates a report");
        add_test(sees_no_marks_variable, "sees no marks variable");
        add_test(subject_passes, "passes_again");
        const int status = vetkit_main(1, argv);
        // The output ends as a mark could begin: the reader holds it back, and must pass it on.
        std::fputs("vet", stdout);
        return status;
    }
    if (std::strcmp(ending, "unmarked") == 0) {
        // run_tests does not mark, and a program that a test starts gets no request either.
        add_test(sees_no_marks_variable, "sees no marks variable");
    }
    add_test(subject_passes, "passes_again");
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
