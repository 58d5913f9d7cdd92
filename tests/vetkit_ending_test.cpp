// vetkit_ending_test.cpp - tests that end the process or their thread, fork a child that returns,
// or end in std::terminate fail in the report, which shows each test once.
//
// Each report comes from a fresh process of vetkit_ending_scenarios with its standard output in
// a file, where stdio buffers fully: only what was written out before the process ended is there,
// without colour, as vetkit_main writes into a file.
#include "report_texts.h"
#include "run_program.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

using namespace report_texts; // the texts of the reports below

constexpr int TIMEOUT_SECONDS = 30;
constexpr int EXIT_TEST_FAILED = 1;

ProgramResult run_scenario(const char* scenario) {
    return run_program_to_file(VETKIT_ENDING_SCENARIOS_PATH, {scenario}, TIMEOUT_SECONDS);
}

// A run whose second test ended the process: its line and FAIL mark, then nothing.
std::string ended_at(const std::string& name, const std::string& text) {
    return std::string(BANNER) + passing("test_passes") +
           failing(name, "\n\tFailure: " + name + ": " + text);
}

TEST(EndingTests, FailTheRunWithALineThatSaysHow) {
    struct Case {
        const char* scenario;
        std::string report;
    };
    const Case kCases[] = {
        {"exits", ended_at("test_exits", "ended the process (exit status 3)")},
        {"exits_with_zero", ended_at("test_exits_with_zero", "ended the process (exit status 0)")},
        {"quick_exits", ended_at("test_quick_exits", "ended the process (exit status 0)")},
        {"exits_on_another_thread",
         ended_at("test_exits_on_another_thread", "ended the process (exit status 3)")},
        {"ends_its_thread", ended_at("test_ends_its_thread",
                                     "ended the runner's thread (pthread_exit: no exit status)")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.scenario);
        const ProgramResult result = run_scenario(c.scenario);
        EXPECT_EQ(result.output, uncoloured(c.report));
        EXPECT_EQ(result.end_signal, 0);
        EXPECT_EQ(result.exit_status, EXIT_TEST_FAILED);
    }
}

// With --time the FAIL mark of a test that ended the process or its thread ends in its time, as
// every other verdict line does.
TEST(EndingTests, TheirFailMarkEndsInTheTimeWhenAskedFor) {
    for (const char* scenario : {"exits", "ends_its_thread"}) {
        SCOPED_TRACE(scenario);
        const ProgramResult result = run_program_to_file(VETKIT_ENDING_SCENARIOS_PATH,
                                                         {scenario, "--time"}, TIMEOUT_SECONDS);
        const std::string& out = result.output;
        const std::size_t time = out.rfind(" ... FAIL (");
        ASSERT_NE(time, std::string::npos) << out;
        const std::string rest = out.substr(time + std::string_view(" ... FAIL (").size());
        EXPECT_TRUE(rest.size() > 5 && rest.ends_with(" ms)\n") &&
                    rest.find_first_not_of("0123456789") == rest.size() - 5)
            << result.output;
    }
}

// The runner's writes after the test fail; the report is not whole, so the run cannot pass.
TEST(EndingTests, AReportThatCouldNotBeWrittenFailsTheRun) {
    const ProgramResult result = run_scenario("closes_standard_output");
    EXPECT_EQ(result.output, uncoloured(std::string(BANNER) + passing("test_passes") +
                                        running("test_closes_standard_output")));
    EXPECT_EQ(result.exit_status, EXIT_TEST_FAILED);
    // So does a list that could not be written.
    EXPECT_EQ(run_program_to_file(VETKIT_ENDING_SCENARIOS_PATH, {"closed_before_main", "--list"},
                                  TIMEOUT_SECONDS)
                  .exit_status,
              EXIT_TEST_FAILED);
}

// A child that returns from its test ends there with status 121, which its parent sees; one that
// exits is ended by its own exit. Neither prints a report of its own.
TEST(EndingTests, AForkedChildThatReturnsFromItsTestEndsThere) {
    const ProgramResult result = run_scenario("forks");
    EXPECT_EQ(result.output,
              uncoloured(std::string(BANNER) + passing("test_forks_child_that_returns") +
                         passing("test_forks_child_that_exits") + passing("test_passes") +
                         summary(3, 0)));
    EXPECT_EQ(result.exit_status, 0);
}

// Each terminate names its exception, also after earlier ones and after a test that set a
// terminate handler of its own, before the abort's line.
TEST(EndingTests, StdTerminateNamesTheExceptionItEndedWith) {
    const std::string abort = "SIGABRT (Aborted)";
    const auto terminated = [&abort](const std::string& name, const std::string& exception) {
        return failing(name, "\n\tFailure: " + name + ": std::terminate with " + exception +
                                 stopped_by(name, abort));
    };
    const ProgramResult result = run_scenario("terminates");
    EXPECT_EQ(
        result.output,
        uncoloured(std::string(BANNER) +
                   terminated("test_terminates_with_runtime_error",
                              "std::runtime_error: escaped noexcept") +
                   terminated("test_terminates_with_int", "int") +
                   passing("test_sets_terminate_handler") +
                   terminated("test_terminates_again", "std::runtime_error: escaped noexcept") +
                   terminated("test_terminates_while_handling", "std::logic_error: being handled") +
                   crashed("test_terminates_without_exception", abort) + passing("test_passes") +
                   summary(7, 5)));
    EXPECT_EQ(result.exit_status, EXIT_TEST_FAILED);
}

// A limit, not a mend: a longjmp out of a test skips its destructors and leaves the runner in its
// run, so the next run is refused as one inside it.
TEST(EndingTests, ALongjmpOutOfATestLeavesTheRunnerInItsRun) {
    const ProgramResult result = run_scenario("jumps_out");
    EXPECT_EQ(result.output,
              uncoloured(std::string(BANNER) + passing("test_passes") + running("test_jumps_out") +
                         "\nback in main\n" +
                         "\n\tFailure: test_jumps_out: run_tests called inside a running "
                         "test"));
    EXPECT_EQ(result.exit_status, EXIT_TEST_FAILED);
}

} // namespace
