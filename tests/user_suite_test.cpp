// user_suite_test.cpp - a user's own seven-test program on vetkit_main, seen from outside: what
// its whole run reports and returns, and what --list and --filter pick.
#include "report_texts.h"
#include "run_program.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace report_texts; // the texts that the checks look for

// Runs the user's program with several command lines and checks the report, the exit status and
// the tests named in it. kAllTests holds the names in registration order, and the whole run and
// --list are both compared with it, so a test added to the program must be added at its place
// here. Status 0 means success, 1 that tests failed, whatever their number, and 2 a wrong command
// line.
const std::vector<std::string> kAllTests = {
    "test_pass",  "test_fail",  "test_throw_runtime_error", "test_throw_int",
    "test_sleep", "test_print", "test_pass_later"};

TEST(UserSuite, ExceptionsFailTheirTestsAndTheRunGoesOn) {
    const ProgramResult run = run_program(USER_SUITE_PATH);
    EXPECT_EQ(1, run.exit_status);
    EXPECT_EQ(kAllTests, test_names(run.output));
    // Each text is searched for in the output, not compared with the whole. The last one joins the
    // final test to the summary, so nothing may come between them: 7 tests ran and 3 failed,
    // test_fail and the two that throw.
    for (const std::string& expected :
         {failing("test_throw_runtime_error",
                  "\n\tFailure: test_throw_runtime_error: threw std::runtime_error: boom"),
          failing("test_throw_int", "\n\tFailure: test_throw_int: threw int"),
          running("test_print") + "seed=386\n" + VERDICT_OK,
          passing("test_pass_later") + summary(7, 3)}) {
        // Into a pipe, the report is written without colour.
        EXPECT_NE(std::string::npos, run.output.find(uncoloured(expected))) << expected << "\nin:\n"
                                                                            << run.output;
    }
}

struct CommandLineCase {
    std::vector<std::string> args;
    int exit_status;
    std::vector<std::string> tests_run; // in report order
};

TEST(UserSuite, FiltersRunTheTestsTheyNameInRegistrationOrder) {
    // The second filter leaves out what follows the minus sign. The third names its tests in
    // reverse, yet they must run as registered.
    const CommandLineCase kCases[] = {
        {{"--filter", "test_p*"}, 0, {"test_pass", "test_print", "test_pass_later"}},
        {{"--filter=*-test_fail:test_throw*"},
         0,
         {"test_pass", "test_sleep", "test_print", "test_pass_later"}},
        {{"--filter", "test_pass_later:test_throw_int"}, 1, {"test_throw_int", "test_pass_later"}},
        {{"--filter", "test_fail"}, 1, {"test_fail"}},
    };
    for (const CommandLineCase& c : kCases) {
        const ProgramResult run = run_program(USER_SUITE_PATH, c.args);
        EXPECT_EQ(c.exit_status, run.exit_status) << c.args.back();
        EXPECT_EQ(c.tests_run, test_names(run.output)) << c.args.back();
        EXPECT_NE(std::string::npos, run.output.find(TOTALS + std::to_string(c.tests_run.size())))
            << c.args.back() << ":\n"
            << run.output;
    }
}

TEST(UserSuite, ListNamesEveryTestAndRunsNone) {
    const ProgramResult run = run_program(USER_SUITE_PATH, {"--list"});
    EXPECT_EQ(0, run.exit_status);
    std::string expected;
    for (const std::string& name : kAllTests) {
        expected += name + "\n";
    }
    // An exact match, so --list may print no banner or totals.
    EXPECT_EQ(expected, run.output);
}

TEST(UserSuite, WrongOptionRunsNothingAndReturnsTwo) {
    const ProgramResult run = run_program(USER_SUITE_PATH, {"--frobnicate"});
    EXPECT_EQ(2, run.exit_status);
    EXPECT_EQ("", run.output);
}

} // namespace
