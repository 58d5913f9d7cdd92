// vetkit_tests_test.cpp - tests written once with VETKIT_TEST, registered from a table of rows and
// skipped, and a table that overflows: each program's report, listing and exit status.
//
// Both programs register before main and have no main of their own, so each run is a fresh
// process of one of them.
#include "report_texts.h"
#include "run_program.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace report_texts; // the texts of the reports below

constexpr int EXIT_TEST_FAILED = 1;
constexpr int EXIT_TESTS_LOST = 2;

// defined_tests' first file, in definition order; its second file adds test_in_second_file.
const std::vector<std::string> FIRST_FILE_NAMES = {
    "test_passes",       "test_skips",      "test_fails_then_skips",
    "test_skip_unwinds", "tokenize_alpha",  "tokenize_beta",
    "tokenize_gamma",    "test_empty_body", "test_skips_on_a_thread",
    "test_passes_last"};
constexpr const char* SECOND_FILE_NAME = "test_in_second_file";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(DefinedTests, ListInDefinitionOrderWithTheNamesBuiltAtRunTime) {
    const ProgramResult result = run_program(DEFINED_TESTS_PATH, {"--list"});
    EXPECT_EQ(result.exit_status, 0);
    std::vector<std::string> listed = lines_of(result.output);
    // The order across files is the static initialisers', which is not promised.
    const auto second = std::find(listed.begin(), listed.end(), SECOND_FILE_NAME);
    ASSERT_NE(second, listed.end());
    listed.erase(second);
    EXPECT_EQ(listed, FIRST_FILE_NAMES);
}

const std::string THREAD_LINE =
    failure("defined_tests.cpp", "test_skips_on_a_thread",
            "SKIP(from a thread) skips nothing here: only a test on the runner's thread can skip");

TEST(DefinedTests, ReportSkipsFailuresAndTheRowsOfTheTable) {
    struct Case {
        std::string filter;
        std::string report;
        int exit_status;
    };
    const Case kCases[] = {
        {"-" + std::string(SECOND_FILE_NAME),
         report(passing("test_passes") + skipped("test_skips", "needs 64 cores") +
                    failing("test_fails_then_skips",
                            failure("defined.cpp", "test_fails_then_skips", "before the skip")) +
                    skipped("test_skip_unwinds", "one line", " [unwound]") +
                    passing("tokenize_alpha") +
                    failing("tokenize_beta",
                            failure("defined.cpp", "tokenize_beta", "Expected 5, actual 4. beta")) +
                    passing("tokenize_gamma") + failing("test_empty_body", "") +
                    failing("test_skips_on_a_thread", THREAD_LINE) + passing("test_passes_last"),
                10, 4, 2),
         EXIT_TEST_FAILED},
        // Skipped tests are no failures.
        {"test_skips:test_skip_unwinds:test_passes",
         report(passing("test_passes") + skipped("test_skips", "needs 64 cores") +
                    skipped("test_skip_unwinds", "one line", " [unwound]"),
                3, 0, 2),
         0},
        {"test_passes*", report(passing("test_passes") + passing("test_passes_last"), 2, 0), 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.filter);
        const ProgramResult result = run_normalized(DEFINED_TESTS_PATH, {"--filter", c.filter});
        // Into a pipe, the report is written without colour.
        EXPECT_EQ(result.output, uncoloured(c.report));
        EXPECT_EQ(result.exit_status, c.exit_status);
    }
}

TEST(OverflowingTable, RunsAndListsNothingAndNamesTheFirstTestThatDidNotFit) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--list"}, {"--filter", "t000"}}) {
        SCOPED_TRACE(args.empty() ? "no argument" : args.front());
        const ProgramResult result =
            run_program(OVERFLOWING_TABLE_PATH, args, {std::nullopt, true});
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.errors,
                  "listlab_overflowing_table: 300 tests were registered, more than the 256 that "
                  "the table holds; the first that did not fit is \"t256\". Nothing was run.\n");
        EXPECT_EQ(result.exit_status, EXIT_TESTS_LOST);
    }
}

} // namespace
