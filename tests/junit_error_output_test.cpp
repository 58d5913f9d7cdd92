// junit_error_output_test.cpp - what vetkit-junit gives a CI page beside the verdicts: each
// test's standard error, the place of its first failure and the times that --time prints.
#include "junit_fixture.h"
#include "report_texts.h"
#include "run_program.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace report_texts;
using namespace junit_fixture;

// The lines of the subject's tests that are the same whether its last test dies or not.
constexpr const char* FIRST_CASES = "case \"passes\" passed\n"
                                    "case \"writes an assert text\" passed\n"
                                    "  err \"subject: list.cpp:12: int pop(): Assertion `size > 0' "
                                    "failed.\"\n"
                                    "case \"fails\" failure assertion\n"
                                    "  message \"Failure (file: subject.cpp, line 2): fails: fails "
                                    "on purpose\"\n"
                                    "  text \"Failure (file: subject.cpp, line 2): fails: fails on "
                                    "purpose\"\n"
                                    "case \"writes half a line\" passed\n"
                                    "  err \"no line end\"\n";

struct ErrorCase {
    const char* ending; // the subject's argument
    int exit_status;
    std::string summary;
};

const ErrorCase ERROR_CASES[] = {
    {"stderr", 1,
     std::string("testsuite \"subject\" tests=4 failures=1 errors=0\n") + FIRST_CASES +
         "err \"before the run\\nafter the run\"\n"},
    {"stderr-dies", 2,
     std::string("testsuite \"subject\" tests=5 failures=1 errors=1\n") + FIRST_CASES +
         "case \"dies writing to standard error\" error cut short\n"
         "  message \"stopped by signal SIGKILL\"\n"
         "  text \"\"\n"
         "  err \"free(): double free detected in tcache 2\"\n"
         "err \"before the run\\nthe run ended inside test dies writing to standard error: "
         "stopped by signal SIGKILL\"\n"},
};

// Each test's standard error is its <system-err>, bounded by the runner's marks there (a line
// without its line end included); what the program wrote outside its tests is the suite's. The
// standard error passed on is the program's own, without marks; a failed test case names its
// first failure's file and line.
TEST_F(VetkitJunit, GivesEachTestTheStandardErrorItWrote) {
    for (const ErrorCase& c : ERROR_CASES) {
        SCOPED_TRACE(c.ending);
        const JunitRun run_result = run({"--name", "subject", "--", JUNIT_SUBJECTS_PATH, c.ending});
        EXPECT_EQ(run_result.exit_status, c.exit_status) << run_result.errors;
        EXPECT_EQ(run_result.summary, c.summary);
        EXPECT_EQ(summary_of(xml_path(), "--places"), "place \"fails\" \"subject.cpp\" 2\n");
        const std::string own_errors = run_program(JUNIT_SUBJECTS_PATH, {c.ending}).errors;
        EXPECT_EQ(run_result.errors.substr(0, own_errors.size()), own_errors);
        EXPECT_EQ(run_result.errors.find("vetkit-mark-"), std::string::npos);
    }
}

// A saved report of a run with --time, in colour and without: each verdict is read with the
// time after it, which is the test's time, and the skipped test's reason is without it.
TEST_F(VetkitJunit, ReadsTheTimesOfASavedReport) {
    const std::string timed = BANNER + running("a") + MARK_OK + " (1250 ms)\n" + running("b") +
                              "\n\tFailure (file: b.cpp, line 7): b: no" + MARK_FAIL +
                              " (20 ms)\n" + running("c") + MARK_SKIPPED + "not today" + MARK_END +
                              " (3 ms)\n" + summary(3, 1, 1);
    for (const std::string& report : {timed, uncoloured(timed)}) {
        const JunitRun run_result = run({"--name", "saved"}, report);
        EXPECT_EQ(run_result.exit_status, 1) << run_result.errors;
        EXPECT_EQ(run_result.summary, "testsuite \"saved\" tests=3 failures=1 errors=0 skipped=1\n"
                                      "case \"a\" passed\n"
                                      "case \"b\" failure assertion\n"
                                      "  message \"Failure (file: b.cpp, line 7): b: no\"\n"
                                      "  text \"Failure (file: b.cpp, line 7): b: no\"\n"
                                      "case \"c\" skipped\n"
                                      "  message \"not today\"\n");
        const std::string times = summary_of(xml_path(), true);
        EXPECT_EQ(times.substr(0, times.find("suite-time")),
                  "time \"a\" 1.250\ntime \"b\" 0.020\ntime \"c\" 0.003\n");
        EXPECT_EQ(summary_of(xml_path(), "--places"), "place \"b\" \"b.cpp\" 7\n");
    }
}

} // namespace
