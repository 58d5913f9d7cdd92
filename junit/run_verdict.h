// run_verdict.h - what went wrong in a run, in the words that the XML and standard error give,
// and the exit status that follows from it.
#pragma once

#include "program_run.h"
#include "report_input.h"
#include "report_parser.h"

#include <string>
#include <vector>

namespace vetkit_junit {

constexpr int EXIT_PASSED = 0;
constexpr int EXIT_TESTS_FAILED = 1;
// The run cannot be trusted (see judge_run); also a wrong command line or an unwritable file.
constexpr int EXIT_UNTRUSTED = 2;
// Every test skipped itself and none failed: ctest's SKIP_RETURN_CODE, as vetkit_discover_tests
// sets it.
constexpr int EXIT_ALL_SKIPPED = 77;

struct RunVerdict {
    int exit_status = EXIT_PASSED;
    // The <error> message of the test that was running when the run ended; empty without one.
    std::string cut_short_cause;
    // Problems that belong to no test, each a cause; empty when there is none.
    std::vector<std::string> run_causes;
    // Lines for standard error and the suite's <system-err>.
    std::vector<std::string> notes;
};

// Judges a parsed report with how it was read and, for `-- PROGRAM`, how the program ended
// (`program` null for standard input). Untrusted (2): a test cut short, or any problem of no
// test; otherwise 1 when a test failed; otherwise 77 when there were tests and every one skipped
// itself; otherwise 0. `speaker`, which passed stop signals on to the program, is named in
// their causes.
RunVerdict judge_run(const ParsedReport& parsed, const ReportInput& input,
                     const ProgramEnd* program, const std::string& program_name,
                     unsigned int timeout_seconds, const char* speaker);

// "SIGSEGV" for SIGSEGV; "signal N" for a number without a name.
std::string signal_name(int signo);

} // namespace vetkit_junit
