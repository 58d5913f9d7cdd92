// criteria_test.cpp - the two sorting criteria at the extremes of int, and their suite's report.
#include "expected_report.h"
#include "report_texts.h"
#include "sorting_criteria.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using report_texts::failing;
using report_texts::failure;
using report_texts::passing;
using report_texts::report;

// A criterion written as a subtraction overflows at the extremes; one that compares unsigned
// numbers puts the negatives after the positives.
TEST(SortingCriteria, CompareAsSignedNumbersWithoutOverflow) {
    struct Case {
        int fst;
        int snd;
        bool ascending;
        bool descending;
    };
    constexpr Case kCases[] = {
        {INT_MIN, INT_MAX, true, false},
        {INT_MAX, INT_MIN, false, true},
        {INT_MIN, INT_MIN, true, true},
        {INT_MAX, INT_MAX, true, true},
        {INT_MAX, -1, false, true},
        {-1, INT_MAX, true, false},
        {INT_MIN, 1, true, false},
        {1, INT_MIN, false, true},
        {-1, 0, true, false},
        {0, -1, false, true},
        {-2, -1, true, false},
        {-1, -1, true, true},
        {0, 0, true, true},
        {3, 3, true, true},
        {1, 2, true, false},
        {5, 4, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.fst << ", " << c.snd);
        EXPECT_EQ(is_in_asc_order(c.fst, c.snd), c.ascending);
        EXPECT_EQ(is_in_desc_order(c.fst, c.snd), c.descending);
    }
}

// The suite's tests in registration order: the criterion each calls, its values and its message.
struct SuiteTest {
    const char* criterion;
    int fst;
    int snd;
    const char* msg;
};

constexpr SuiteTest kSuiteTests[] = {
    {"is_in_asc_order", 1, 2, "Expected true for ascending values"},
    {"is_in_asc_order", 3, 3, "Expected true for equal values"},
    {"is_in_asc_order", 5, 4, "Expected false for descending values"},
    {"is_in_desc_order", 11, 12, "Expected false for ascending values"},
    {"is_in_desc_order", 13, 13, "Expected true for equal values"},
    {"is_in_desc_order", 15, 14, "Expected true for descending values"},
};

// Each row with its test's name, as the expected report names it.
std::vector<std::pair<std::string, SuiteTest>> named_suite_tests() {
    const std::vector<std::string> names = expected_test_names("test_is_in_");
    EXPECT_EQ(names.size(), std::size(kSuiteTests));
    std::vector<std::pair<std::string, SuiteTest>> tests;
    for (std::size_t i = 0; i < names.size() && i < std::size(kSuiteTests); ++i) {
        tests.emplace_back(names[i], kSuiteTests[i]);
    }
    return tests;
}

TEST(SortingCriteriaSuite, PassesInRegistrationOrder) {
    std::string lines;
    for (const auto& [name, test] : named_suite_tests()) {
        lines += passing(name);
    }
    const ProgramResult result = report_texts::run_normalized(SEARCH_SUITES_PATH, {"criteria"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, report(lines, 6, 0));
}

// Against criteria that print their arguments and return the wrong answer, each test makes one
// call with its own values and then fails its one assertion with its own message.
TEST(SortingCriteriaSuite, EachTestCallsItsCriterionOnceAndFailsWithItsMessage) {
    std::string lines;
    for (const auto& [name, test] : named_suite_tests()) {
        // Appended piece by piece: g++ 12 at -O2 reports a false -Wrestrict overlap inside
        // `"literal" + std::string`.
        std::string call = "<";
        call.append(test.criterion).append(" ").append(std::to_string(test.fst));
        call.append(" ").append(std::to_string(test.snd)).append(">");
        lines += failing(name, call + failure("test_sorting_criteria.cpp", name, test.msg));
    }
    const ProgramResult result =
        report_texts::run_normalized(SEARCH_SUITES_FAULTY_PATH, {"criteria"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, report(lines, 6, 6));
}

} // namespace
