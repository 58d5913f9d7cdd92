// main.cpp - vetkit-junit: reads a VetKit report, from standard input or from a program that it
// runs, writes it as JUnit XML and tells by its exit status whether the run can be trusted.
#include "command_line.h"
#include "junit_run.h"
#include "run_verdict.h"

#include <cstdio>

namespace vetkit_junit {
namespace {

// The whole of vetkit-junit: the command line, the run, the file, the exit status or signal.
int junit_main(int argc, char** argv) {
    const JunitCommandLine line = parse_junit_command_line(argc, argv);
    if (line.kind == JunitCommandLine::Kind::HELP) {
        std::fputs(USAGE_TEXT, stdout);
        std::fputs(HELP_TEXT, stdout);
        return EXIT_PASSED;
    }
    if (line.kind == JunitCommandLine::Kind::WRONG) {
        std::fprintf(stderr, "vetkit-junit: %s\n%sRun vetkit-junit --help for more.\n",
                     line.wrong.c_str(), USAGE_TEXT);
        return EXIT_UNTRUSTED;
    }
    int end_signal = 0;
    const int status = run_junit_pipeline(line.options, "vetkit-junit", end_signal);
    if (end_signal != 0) {
        end_by_signal(end_signal);
    }
    return status;
}

} // namespace
} // namespace vetkit_junit

int main(int argc, char** argv) {
    return vetkit_junit::junit_main(argc, argv);
}
