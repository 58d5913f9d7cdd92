// vetkit_crash_test.cpp - reports that survive a crashing, hanging or exiting test.
//
// Each report comes from a fresh process of vetkit_crash_scenarios with its standard output in a
// file, as in `program > report.txt`, where stdio buffers fully: only what the runner flushed
// before the process stopped is there.
#include "report_texts.h"
#include "run_program.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace report_texts; // the texts of the reports below

constexpr int TIMEOUT_SECONDS = 30;
// The hang test waits out this whole time, so it is short; it must still let the process start,
// pass one test and begin the next.
constexpr int HANG_SECONDS = 2;

struct CrashCase {
    const char* scenario;
    std::string report;
    int exit_status; // the scenario's main returns the number of failed tests
};

TEST(CrashingTests, FailWithTheirSignalAndTheRunGoesOn) {
    const std::string segv = "SIGSEGV (Segmentation fault)";
    const CrashCase kCases[] = {
        {"pass_crash_pass",
         std::string(BANNER) + passing("test_passes_first") +
             crashed("test_stores_through_null", segv) + crashed("test_overflows_stack", segv) +
             crashed("test_aborts", "SIGABRT (Aborted)") +
             crashed("test_divides_by_zero", "SIGFPE (Floating point exception)") +
             passing("test_passes_last") + summary(6, 4),
         4},
        {"bus_and_illegal",
         std::string(BANNER) + crashed("test_reads_past_mapped_file", "SIGBUS (Bus error)") +
             crashed("test_executes_trap", "SIGILL (Illegal instruction)") + summary(2, 2),
         2},
        {"failed_then_crashed",
         std::string(BANNER) + running("test_fails_then_crashes") +
             "\n\tFailure (file: crash.cpp, line 20): test_fails_then_crashes: before the crash" +
             "\n\tFailure (file: crash.cpp, line 21): test_fails_then_crashes: Expected 1, actual "
             "2. again" +
             stopped_by("test_fails_then_crashes", segv) + VERDICT_FAIL +
             crashed("(null)", "SIGABRT (Aborted)") + passing("test_passes") + summary(3, 2),
         2},
        {"handlers_restored",
         std::string(BANNER) + crashed("test_stores_through_null", segv) +
             crashed("test_overflows_stack", segv) + summary(2, 2) +
             "program's handlers after the run: 5 of 5\n" +
             "program's signal stack after the run: yes\n",
         2},
    };
    for (const CrashCase& c : kCases) {
        SCOPED_TRACE(c.scenario);
        const ProgramResult result =
            run_program_to_file(VETKIT_CRASH_SCENARIOS_PATH, {c.scenario}, TIMEOUT_SECONDS);
        EXPECT_EQ(result.output, c.report);
        EXPECT_EQ(result.end_signal, 0);
        EXPECT_EQ(result.exit_status, c.exit_status);
    }
}

// The runner's own fault is no test's: the program's handler gets it, and no test fails.
TEST(CrashingTests, ASignalOutsideATestGoesToTheProgramsHandler) {
    const ProgramResult result =
        run_program_to_file(VETKIT_CRASH_SCENARIOS_PATH, {"outside_a_test"}, TIMEOUT_SECONDS);
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.output,
              std::string(BANNER) + running("test_passes") + "the program's own handler ran\n");
}

// The guard belongs to the process and the thread that run the tests: a forked child dies by its
// signal as it would without the runner, and the run has one report.
TEST(CrashesElsewhere, AForkedChildDiesByItsSignal) {
    const ProgramResult result =
        run_program_to_file(VETKIT_CRASH_SCENARIOS_PATH, {"forked_children"}, TIMEOUT_SECONDS);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, std::string(BANNER) + passing("test_passes_first") +
                                 passing("test_child_aborts") +
                                 passing("test_child_stores_through_null") +
                                 passing("test_child_raises_bus_error") +
                                 passing("test_passes_last") + summary(5, 0));
}

// A crash on another thread ends the process by its signal once the report so far is out, the
// test's failure line still in the buffer included; no later test runs.
TEST(CrashesElsewhere, ACrashOnAnotherThreadEndsTheProcessAfterTheReportSoFar) {
    const ProgramResult result =
        run_program_to_file(VETKIT_CRASH_SCENARIOS_PATH, {"thread_crash"}, TIMEOUT_SECONDS);
    EXPECT_EQ(result.end_signal, SIGSEGV);
    EXPECT_EQ(result.output,
              std::string(BANNER) + passing("test_passes") + running("test_crashes_on_thread") +
                  "\n\tFailure (file: crash.cpp, line 50): test_crashes_on_thread: before the "
                  "thread");
}

// The guard is put back before each test, and the program's own state after the run.
TEST(GuardState, ATestThatTakesTheGuardAwayDisarmsOnlyItself) {
    const std::string segv = "SIGSEGV (Segmentation fault)";
    const ProgramResult result =
        run_program_to_file(VETKIT_CRASH_SCENARIOS_PATH, {"handler_reset"}, TIMEOUT_SECONDS);
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.output,
              std::string(BANNER) + passing("test_resets_handlers") +
                  crashed("test_stores_through_null", segv) +
                  passing("test_disables_signal_stack") + crashed("test_overflows_stack", segv) +
                  passing("test_blocks_crash_signals") +
                  crashed("test_divides_by_zero", "SIGFPE (Floating point exception)") +
                  summary(6, 3) + "program's handlers after the run: 5 of 5\n" +
                  "program's signal stack after the run: yes\n" +
                  "crash signals blocked after the run: 0\n");
}

// A run left through its test's frames (the thread that ran it ended) leaves the program's
// handlers in place and no test running, so the next run is a run of its own.
TEST(GuardState, ARunLeftWithoutReturningLeavesNothingArmed) {
    const ProgramResult result = run_program_to_file(VETKIT_CRASH_SCENARIOS_PATH,
                                                     {"run_left_by_thread_exit"}, TIMEOUT_SECONDS);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output,
              std::string(BANNER) + running("test_exits_its_thread") + "\n" +
                  "program's handlers after the run: 5 of 5\n" + BANNER +
                  passing("test_exits_its_thread") +
                  crashed("test_stores_through_null", "SIGSEGV (Segmentation fault)") +
                  summary(2, 1));
}

TEST(StoppedRuns, AHangingTestLeavesTheReportUpToItsOwnLine) {
    const ProgramResult result =
        run_program_to_file(VETKIT_CRASH_SCENARIOS_PATH, {"hang"}, HANG_SECONDS);
    EXPECT_EQ(result.end_signal, SIGKILL);
    EXPECT_EQ(result.output, std::string(BANNER) + passing("test_passes") + running("test_hangs"));
}

TEST(StoppedRuns, AnExitRightAfterTheRunKeepsTheSummary) {
    const ProgramResult result =
        run_program_to_file(VETKIT_CRASH_SCENARIOS_PATH, {"exit_after_run"}, TIMEOUT_SECONDS);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output,
              std::string(BANNER) + passing("test_passes") +
                  crashed("test_stores_through_null", "SIGSEGV (Segmentation fault)") +
                  summary(2, 1));
}

} // namespace
