// vetkit_xml_output.cpp - XML_OUTPUT_FILE: the tests run in a child process, and the parent
// writes the run's JUnit XML as vetkit-junit writes it, whatever ends the child.
#include "vetkit_xml_output.h"

#include "junit_run.h"
#include "run_verdict.h"
#include "vetkit_marks.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* XML_OUTPUT_VARIABLE = "XML_OUTPUT_FILE";
// This very program, whatever its argv[0] or the PATH say.
constexpr const char* COLOUR_VARIABLE = "CLICOLOR_FORCE";
constexpr const char* SELF_FILE = "/proc/self/exe";
constexpr const char* SELF_NAME = "vetkit_main";

// vetkit_main's exit status for the pipeline's: a run whose every test skipped itself passed.
int exit_status_of(int pipeline_status) {
    switch (pipeline_status) {
    case vetkit_junit::EXIT_PASSED:
    case vetkit_junit::EXIT_ALL_SKIPPED:
        return 0;
    case vetkit_junit::EXIT_TESTS_FAILED:
        return 1;
    default:
        return 2;
    }
}

} // namespace

namespace vetkit {

const char* xml_output_file() {
    const char* const path = std::getenv(XML_OUTPUT_VARIABLE);
    return path != nullptr && path[0] != '\0' && !marks_asked_for() ? path : nullptr;
}

int run_writing_xml(int argc, char** argv, const char* program, const char* path, bool colour) {
    // Kept apart from the environment, which loses the variable below.
    const std::string output_file = path;
    std::string self_name = SELF_NAME;
    vetkit_junit::JunitOptions options;
    options.output_file = output_file.c_str();
    options.suite_name = program;
    options.program_file = SELF_FILE;
    if (argc > 0 && argv[0] != nullptr) {
        options.program.assign(argv, argv + argc);
    } else {
        options.program.assign(1, self_name.data());
    }
    options.program.push_back(nullptr);
    // The file is this process's alone: neither the child nor a program that one of its tests
    // starts sees the variable. The fork is taken with this one thread, so the environment can
    // still be changed.
    unsetenv(XML_OUTPUT_VARIABLE);
    // The child's standard output is a pipe, which by itself would turn the colour off.
    if (colour) {
        setenv(COLOUR_VARIABLE, "1", 1);
    }
    // What the program printed before vetkit_main goes out before the child's report.
    std::fflush(stdout);
    int end_signal = 0;
    const int status = vetkit_junit::run_junit_pipeline(options, program, end_signal);
    if (end_signal != 0) {
        vetkit_junit::end_by_signal(end_signal);
    }
    return exit_status_of(status);
}

} // namespace vetkit
