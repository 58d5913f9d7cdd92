// junit_subjects.cpp - VetKit programs that pass, fail, exit non-zero or die, for vetkit-junit.
//
// `junit_subjects <ending>` registers the tests of that ending, runs them and ends as it says.
// Each death and the hang flush standard output first, so the report up to them is on the pipe.
// `junit_subjects marks` runs through vetkit_main, whose runner marks the report for
// vetkit-junit, with names and output that a reader of the texts alone would misread.
// `junit_subjects stderr` and `junit_subjects stderr-dies` run through vetkit_main with --time,
// their tests writing on standard error, the second one's last test ending the process there.
// `junit_subjects flood` runs through vetkit_main too, with a test whose failure lines fill tens
// of MiB.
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

// 66 MiB of lines that read as failure lines, then a failed assertion of its own: more than
// vetkit-junit keeps of a report unless it keeps only the ends of the failure text.
void floods_with_failure_lines(TestCase* tc) {
    constexpr std::size_t LINE_BYTES = 32;
    constexpr std::size_t BLOCK_LINES = std::size_t{1024} * 1024 / LINE_BYTES;
    constexpr int BLOCKS = 66;
    std::string block;
    char line[LINE_BYTES + 8];
    for (std::size_t i = 0; i < BLOCK_LINES; ++i) {
        std::snprintf(line, sizeof line, "\tFailure: line %016zu\n", i);
        block += line;
    }
    for (int i = 0; i < BLOCKS; ++i) {
        std::fwrite(block.data(), 1, block.size(), stdout);
    }
    assert_true(false, tc, format_msg("flooded"), __FILE__, __LINE__);
}

// What the C library's assert() writes before it aborts.
void writes_an_assert_text(TestCase*) {
    std::fputs("subject: list.cpp:12: int pop(): Assertion `size > 0' failed.\n", stderr);
}

// Standard error without a line end, which the next mark follows on the same line.
void writes_half_a_line(TestCase*) {
    std::fputs("no line end", stderr);
}

// What glibc writes for a double free, before the process ends.
void dies_writing_to_standard_error(TestCase*) {
    std::fputs("free(): double free detected in tcache 2\n", stderr);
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
    if (std::strcmp(ending, "flood") == 0) {
        add_test(floods_with_failure_lines, "flood");
        add_test(subject_passes, "after");
        return vetkit_main(1, argv);
    }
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
    if (std::strncmp(ending, "stderr", std::strlen("stderr")) == 0) {
        add_test(writes_an_assert_text, "writes an assert text");
        add_test(subject_fails, "fails");
        add_test(writes_half_a_line, "writes half a line");
        if (std::strcmp(ending, "stderr-dies") == 0) {
            add_test(dies_writing_to_standard_error, "dies writing to standard error");
        }
        std::fputs("before the run\n", stderr);
        char time_option[] = "--time";
        char* time_argv[] = {argv[0], time_option, nullptr};
        const int status = vetkit_main(2, time_argv);
        std::fputs("after the run\n", stderr);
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
