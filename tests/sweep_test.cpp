// sweep_test.cpp - the refusal sweep's reports: of probes that mishandle (or handle) running out
// of memory, of its command line, and of the driver's own suites.
#include "report_texts.h"
#include "run_program.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace report_texts; // the texts of the reports below

// Runs probe programs with --refusal-sweep and compares their output and exit status with reports
// assembled from small text builders. A sweep first runs a test with nothing refused, to count its
// allocation calls, then runs it twice for each call: with that one refused, and with it and the
// later ones refused. The builders stack: finding() makes one failure line, both_ways() the two of
// one refusal point, sums() and sweep_summary() the counts. Further tests cover replay, limits,
// wrong options, JUnit output and the driver's own suites, whose report read_verdicts() reduces to
// two sets of names.
constexpr int EXIT_FOUND = 1;
constexpr const char* SEGV = "stopped by signal SIGSEGV (Segmentation fault)";
constexpr const char* ABRT = "stopped by signal SIGABRT (Aborted)";

// A failure line of the sweep's, in the report of `test`.
std::string finding(const std::string& test, const std::string& text) {
    // Opens with a line break and adds none at its end, so findings can be strung after running()
    // and before a verdict.
    return "\n\tFailure: " + test + ": " + text;
}

// The findings of one refusal point, once and from there on, with the same cause.
std::string both_ways(const std::string& test, int k, int calls, const std::string& cause) {
    // With k = 2 and calls = 3 the two lines read "refusal of call 2 of 3 (once)" and "refusal of
    // call 2 of 3 (from 2 on)". k may exceed calls: a replay of point 4 in a test of 3 calls
    // reports "call 4 of 3".
    const std::string point =
        "refusal of call " + std::to_string(k) + " of " + std::to_string(calls);
    return finding(test, point + " (once): " + cause) +
           finding(test, point + " (from " + std::to_string(k) + " on): " + cause);
}

// The line after a test's mark that sums its sweep.
std::string sums(const std::string& test, int calls, int runs, int findings, int asserted) {
    // `runs` includes the counting run, so a full sweep of 3 calls has 1 + 2 * 3 = 7 runs.
    // `asserted` is kept apart from `findings` because a failed assertion under refusal does not
    // fail the test: probe_raii_blocks has 0 findings, 4 such runs and still passes.
    return "refusal sweep of " + test + ": " + std::to_string(calls) + " calls, " +
           std::to_string(runs) + " runs, " + std::to_string(findings) + " findings, " +
           std::to_string(asserted) + " runs with failed assertions\n";
}

// The summary of a sweep whose tests failed, `skipped` of them skipped.
std::string sweep_summary(int tests, int runs, int failed, int skipped = 0) {
    // The line about skipped tests appears only when there are some, so the default of 0 leaves
    // the text without it.
    const std::string skips = skipped > 0 ? "Tests skipped: " + std::to_string(skipped) + "\n" : "";
    return TOTALS + std::to_string(tests) + "\nRefusal sweep runs: " + std::to_string(runs) + "\n" +
           skips + SUMMARY_FAILED + std::to_string(failed) + SUMMARY_FAILED_END;
}

// One run of a program and what it must give. `report` is written with colour codes and loses them
// just before the comparison. `args` must not be empty, as the loops take its last element to
// label the case.
struct ReportCase {
    const char* program;
    std::vector<std::string> args;
    std::string report;
    int exit_status;
};

TEST(RefusalSweep, NamesWhatEachProbeBreaksAndGoesOn) {
    // The probes follow in the order in which the program reports them, and the totals must match
    // the lines above them: 12 tests, 46 runs (7+3+3+5+3+3+7+3+5+3+3+1), 8 failed and 1 skipped. A
    // probe added or changed therefore alters the last line too. probe_retries_once has a single
    // finding because one refusal alone does it no harm, and probe_fails_unrefused has a single
    // run because a test that fails with nothing refused is not swept.
    const std::string tracker_report =
        std::string(BANNER) + running("probe_unchecked_store") +
        both_ways("probe_unchecked_store", 2, 3, SEGV) + VERDICT_FAIL +
        sums("probe_unchecked_store", 3, 7, 2, 0) + running("probe_retries_once") +
        finding("probe_retries_once", std::string("refusal of call 1 of 1 (from 1 on): ") + SEGV) +
        VERDICT_FAIL + sums("probe_retries_once", 1, 3, 1, 0) + passing("probe_tracker_state") +
        sums("probe_tracker_state", 1, 3, 0, 0) + running("probe_loses_first_block") +
        both_ways("probe_loses_first_block", 2, 2, "leaked 1 block(s)") + VERDICT_FAIL +
        sums("probe_loses_first_block", 2, 5, 2, 0) + running("probe_frees_unchecked") +
        both_ways("probe_frees_unchecked", 1, 1, "freed null") + VERDICT_FAIL +
        sums("probe_frees_unchecked", 1, 3, 2, 0) + running("probe_throws_when_refused") +
        both_ways("probe_throws_when_refused", 1, 1,
                  "threw std::runtime_error: no memory for the probe") +
        VERDICT_FAIL + sums("probe_throws_when_refused", 1, 3, 2, 0) +
        running("probe_varying_count") +
        both_ways("probe_varying_count", 2, 3, "call 2 never came") +
        both_ways("probe_varying_count", 3, 3, "call 3 never came") + VERDICT_FAIL +
        sums("probe_varying_count", 3, 7, 4, 0) + running("probe_skips") +
        "\x1b[33m SKIPPED: not here\x1b[m\n" + sums("probe_skips", 1, 3, 0, 0) +
        running("probe_raii_blocks") + " probe output" + VERDICT_OK +
        sums("probe_raii_blocks", 2, 5, 0, 4) + passing("probe_other_thread") +
        sums("probe_other_thread", 1, 3, 0, 0) + running("probe_leaks_unrefused") +
        finding("probe_leaks_unrefused", "counting run: leaked 1 block(s)") + VERDICT_FAIL +
        sums("probe_leaks_unrefused", 1, 3, 1, 0) + running("probe_fails_unrefused") +
        "\n\tFailure (file: sweep_probes.cpp, line 2): probe_fails_unrefused: fails anyway" +
        finding("probe_fails_unrefused",
                "refusal sweep not run: the test fails with nothing refused") +
        VERDICT_FAIL + sums("probe_fails_unrefused", 1, 1, 0, 0) + sweep_summary(12, 46, 8, 1);
    // The same kind of report from the second probe program: 6 tests, 26 runs (5+3+3+3+7+5) and 4
    // failed. The last two probes pass, so their sweeps must show 0 findings.
    const std::string new_report =
        std::string(BANNER) + running("probe_pair_constructor") +
        both_ways("probe_pair_constructor", 2, 2, "leaked 1 block(s)") + VERDICT_FAIL +
        sums("probe_pair_constructor", 2, 5, 2, 0) + running("probe_noexcept_allocation") +
        both_ways("probe_noexcept_allocation", 1, 1, ABRT) + VERDICT_FAIL +
        sums("probe_noexcept_allocation", 1, 3, 2, 0) + running("probe_nothrow_unchecked") +
        both_ways("probe_nothrow_unchecked", 1, 1, SEGV) + VERDICT_FAIL +
        sums("probe_nothrow_unchecked", 1, 3, 2, 0) + running("probe_new_handler") +
        both_ways("probe_new_handler", 1, 1, "threw HandlerCalled") + VERDICT_FAIL +
        sums("probe_new_handler", 1, 3, 2, 0) + passing("probe_raii_containers") +
        sums("probe_raii_containers", 3, 7, 0, 0) + passing("probe_released_elsewhere") +
        sums("probe_released_elsewhere", 2, 5, 0, 0) + sweep_summary(6, 26, 4);
    // The first filter takes every probe but the two named after the minus sign. Those two end the
    // process or the runner's thread, which cuts the report short, so each gets a run of its own,
    // and its expected text stops at the verdict, without sums or a summary. The sweep's own exit
    // status is 1 even where the probe ended with status 3.
    const ReportCase kCases[] = {
        {SWEEP_PROBES_PATH,
         {"--refusal-sweep", "--filter",
          "*-probe_exits_when_refused:probe_ends_its_thread_when_refused"},
         tracker_report,
         EXIT_FOUND},
        // The process ends in a refusal run: the report says where, and is written out.
        {SWEEP_PROBES_PATH,
         {"--refusal-sweep", "--filter", "probe_exits_when_refused"},
         std::string(BANNER) + running("probe_exits_when_refused") +
             finding("probe_exits_when_refused",
                     "refusal of call 1 of 1 (once): ended the process") +
             finding("probe_exits_when_refused", "ended the process (exit status 3)") +
             VERDICT_FAIL,
         EXIT_FOUND},
        {SWEEP_PROBES_PATH,
         {"--refusal-sweep", "--filter", "probe_ends_its_thread_when_refused"},
         std::string(BANNER) + running("probe_ends_its_thread_when_refused") +
             finding("probe_ends_its_thread_when_refused",
                     "refusal of call 1 of 1 (once): ended the runner's thread") +
             finding("probe_ends_its_thread_when_refused",
                     "ended the runner's thread (pthread_exit: no exit status)") +
             VERDICT_FAIL,
         EXIT_FOUND},
        {SWEEP_NEW_PROBES_PATH, {"--refusal-sweep"}, new_report, EXIT_FOUND},
    };
    // The whole output is compared, not parts of it, so a stray or missing line fails the case as
    // surely as a wrong one. Both checks are EXPECTs, so one wrong report does not hide the
    // others.
    for (const ReportCase& c : kCases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args.back());
        const ProgramResult result =
            run_program(c.program, c.args, {.input = std::nullopt, .collect_errors = true});
        EXPECT_EQ(result.output, uncoloured(c.report)); // into a pipe: no colour
        EXPECT_EQ(result.exit_status, c.exit_status);
    }
}

// --refusal-at limits the sweep to one point, which leaves three runs: the counting run and the
// two ways of refusing.
TEST(RefusalSweep, ReplaysOnePointBothWays) {
    const std::string test = "probe_unchecked_store";
    // Of the test's 3 calls, refusing call 2 crashes it, call 4 does not exist and is reported as
    // "never came", and refusing call 3 does no harm. The last case is thus the one that ends with
    // the passing summary and status 0.
    const ReportCase kCases[] = {
        {SWEEP_PROBES_PATH,
         {"--refusal-sweep", "--filter", test, "--refusal-at", "2"},
         std::string(BANNER) + running(test) + both_ways(test, 2, 3, SEGV) + VERDICT_FAIL +
             sums(test, 3, 3, 2, 0) + sweep_summary(1, 3, 1),
         EXIT_FOUND},
        {SWEEP_PROBES_PATH,
         {"--refusal-sweep", "--filter", test, "--refusal-at", "4"},
         std::string(BANNER) + running(test) + both_ways(test, 4, 3, "call 4 never came") +
             VERDICT_FAIL + sums(test, 3, 3, 2, 0) + sweep_summary(1, 3, 1),
         EXIT_FOUND},
        {SWEEP_PROBES_PATH,
         {"--refusal-sweep", "--filter", test, "--refusal-at", "3"},
         std::string(BANNER) + passing(test) + sums(test, 3, 3, 0, 0) + TOTALS + "1\n" +
             "Refusal sweep runs: 3\n" + SUMMARY_PASSED,
         0},
    };
    for (const ReportCase& c : kCases) {
        SCOPED_TRACE(c.args.back());
        const ProgramResult result = run_program(c.program, c.args);
        EXPECT_EQ(result.output, uncoloured(c.report)); // into a pipe: no colour
        EXPECT_EQ(result.exit_status, c.exit_status);
    }
}

// The seed that the report of a limited sweep names.
std::string printed_seed(const std::string& report) {
    // Gives an empty string when the report names no seed, which the caller must check before it
    // uses the result.
    const std::string before = "points drawn with --refusal-seed ";
    const std::size_t at = report.find(before);
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t start = at + before.size();
    // The seed runs to the end of its line: "--refusal-seed 42" followed by a line break gives
    // "42". Without a line break the count becomes very large, and substr() stops at the end of
    // the report.
    return report.substr(start, report.find('\n', start) - start);
}

TEST(RefusalSweep, ALimitedSweepIsRepeatedByTheSeedItPrints) {
    // The limit of 1 draws one of the test's three points at random, so the test can't know
    // beforehand which findings come; it checks the counts and the repetition instead.
    const std::vector<std::string> limited = {"--refusal-sweep", "--filter", "probe_varying_count",
                                              "--refusal-limit", "1"};
    const ProgramResult drawn = run_program(SWEEP_PROBES_PATH, limited);
    const std::string seed = printed_seed(drawn.output);
    // Stops the test here, since an empty seed would make the second command line a wrong one and
    // its mismatch misleading.
    ASSERT_FALSE(seed.empty()) << drawn.output;
    EXPECT_NE(drawn.output.find("refusal sweep of probe_varying_count: 3 calls, 3 runs, "),
              std::string::npos)
        << "one point of three, both ways: " << drawn.output;

    // The second run differs from the first by the seed option alone. Its output must be the same
    // to the last character, which includes the line that names the seed.
    std::vector<std::string> seeded = limited;
    seeded.insert(seeded.end(), {"--refusal-seed", seed});
    EXPECT_EQ(run_program(SWEEP_PROBES_PATH, seeded).output, drawn.output);
}

TEST(RefusalSweep, RefusesOptionsThatDoNotGoTogether) {
    // In order: a point without a sweep, a point without a filter, point 0 although points count
    // from 1, a limit that is no number, a limit with no value, a seed without a limit to draw
    // for, and a point together with a limit.
    const std::vector<std::string> kCases[] = {
        {"--refusal-at", "1", "--filter", "probe_unchecked_store"},
        {"--refusal-sweep", "--refusal-at", "1"},
        {"--refusal-sweep", "--filter", "probe_unchecked_store", "--refusal-at", "0"},
        {"--refusal-sweep", "--refusal-limit", "two"},
        {"--refusal-sweep", "--refusal-limit"},
        {"--refusal-sweep", "--refusal-seed", "7"},
        {"--refusal-sweep", "--filter", "p*", "--refusal-at", "1", "--refusal-limit", "1"},
    };
    for (const std::vector<std::string>& args : kCases) {
        // The label shows the whole command line, because the last argument alone would not tell
        // the cases apart: three of them end in "1".
        SCOPED_TRACE(testing::PrintToString(args));
        const ProgramResult result =
            run_program(SWEEP_PROBES_PATH, args, {.input = std::nullopt, .collect_errors = true});
        // Status 2 sets a wrong command line apart from findings, which give 1. Standard output
        // must stay empty, so no test may have begun to report, and the message on the error
        // stream must mention a --refusal option.
        EXPECT_EQ(result.exit_status, 2);
        EXPECT_EQ(result.output, "");
        EXPECT_NE(result.errors.find("--refusal"), std::string::npos) << result.errors;
    }
}

// vetkit-junit reads the findings as failures of their tests and the sums as their output.
TEST(RefusalSweep, ReadsAsJunitWithFindingsAsFailures) {
    const std::string xml = testing::TempDir() + "sweep_junit.xml";
    // What follows "--" is the command that vetkit-junit runs. Its exit status is passed on, hence
    // EXIT_FOUND and not 0.
    const ProgramResult junit =
        run_program(VETKIT_JUNIT_PATH, {"-o", xml, "--", SWEEP_PROBES_PATH, "--refusal-sweep",
                                        "--filter", "probe_loses_first_block:probe_raii_blocks"});
    EXPECT_EQ(junit.exit_status, EXIT_FOUND);
    const std::string loses = "probe_loses_first_block";
    const std::string point = "Failure: " + loses + ": refusal of call 2 of 2 ";
    const std::string loses_sums = sums(loses, 2, 5, 2, 0);
    const std::string raii_sums = sums("probe_raii_blocks", 2, 5, 0, 4);
    // Both findings go into the failure's text, and the first also becomes its message. The
    // doubled backslashes are meant: the summary script prints a line break inside a value as a
    // backslash and an n. The sums lose their last character, the line break, as the expected
    // output lines do not show it. probe_raii_blocks counts as passed in spite of its 4 runs with
    // failed assertions.
    EXPECT_EQ(run_program(PYTHON3_PATH, {JUNIT_SUMMARY_PATH, xml}).output,
              "testsuite \"listlab_sweep_probes\" tests=2 failures=1 errors=0\n"
              "case \"" +
                  loses +
                  "\" failure assertion\n"
                  "  message \"" +
                  point +
                  "(once): leaked 1 block(s)\"\n"
                  "  text \"" +
                  point + "(once): leaked 1 block(s)\\n" + point +
                  "(from 2 on): leaked 1 block(s)\"\n"
                  "  out \"" +
                  loses_sums.substr(0, loses_sums.size() - 1) +
                  "\"\n"
                  "case \"probe_raii_blocks\" passed\n"
                  "  out \" probe output\\n" +
                  raii_sums.substr(0, raii_sums.size() - 1) + "\"\n");
    // Reached even after a mismatch, since the checks above are EXPECTs and do not leave the test.
    std::remove(xml.c_str());
}

// The tests of a report that carry a sweep's finding, and those marked failed.
struct SweepVerdicts {
    // Kept apart from `failed` because a test can fail by its own assertion, without a finding of
    // the sweep.
    std::set<std::string> with_findings;
    std::set<std::string> failed;
};

SweepVerdicts read_verdicts(const std::string& report) {
    SweepVerdicts verdicts;
    std::istringstream lines(report);
    // The test that the lines now read belong to. It changes at each line that starts with RUNNING
    // and stays set until the next.
    std::string test;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(RUNNING)) {
            const std::size_t start = std::string(RUNNING).size();
            test = line.substr(start, line.find(NAME_END, start) - start);
        }
        // The line break at the start of a failure is gone once getline() has split the report, so
        // the prefix begins with the tab. Only refusal points and the counting run count as
        // findings: "refusal sweep not run" and failures that name a file do not match.
        const std::string own = "\tFailure: " + test + ": ";
        if (line.starts_with(own + "refusal of call") || line.starts_with(own + "counting run")) {
            verdicts.with_findings.insert(test);
        }
        // Into a pipe the report has no colour.
        if (line.find(uncoloured(MARK_FAIL)) != std::string::npos) {
            verdicts.failed.insert(test);
        }
    }
    return verdicts;
}

// The four obtain tests give their list records straight to the heap's free, as their bodies
// say, and leave them in the tracker's table: every other test of the driver handles every
// refusal, and the sweep disturbs none of the tests after it.
TEST(RefusalSweep, FindsInTheDriversSuitesOnlyTheObtainTestsThatBypassTheTracker) {
    const std::set<std::string> bypassing = {
        "test_list_obtain__shall_allocate_a_list",
        "test_list_obtain__shall_allocate_a_fresh_list",
        "test_list_obtain__shall_allocate_a_different_list",
        "test_list_obtain_failed__shall_not_allocate_a_list",
    };
    const ProgramResult result = run_program(REGISTRY_SWEEP_PATH, {"--refusal-sweep"});
    const SweepVerdicts verdicts = read_verdicts(result.output);
    // Equality works both ways: a new finding elsewhere fails this check, and so does one of the
    // four tests if it stops having one. The names must be changed together with those tests.
    EXPECT_EQ(verdicts.with_findings, bypassing);
    EXPECT_EQ(verdicts.failed, bypassing);
    EXPECT_EQ(result.exit_status, EXIT_FOUND);
}

} // namespace
