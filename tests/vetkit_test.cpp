// vetkit_test.cpp - the framework's report, assertions and message buffer, byte for byte.
//
// Assertions are checked in this process on a local TestCase with standard output captured; the
// failure counter they raise is never printed here. Whole reports come from vetkit_scenarios,
// one process per report, because the test table and the counters have no reset.
#include "capture.h"
#include "report_texts.h"
#include "run_program.h"
#include "vetkit.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

// run_assertion gives this name to its TestCase, while failure_line spells the same text out by
// hand, so the two must change together.
constexpr const char* TEST_NAME = "test_case";
// Each ordered comparison with NaN is false, so an assertion that passes only when the value is
// shown to lie in range fails as soon as one of its three numbers is NaN, even with a tolerance of
// 1e9.
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();

// The failure line of TEST_NAME for a call from unit.cpp, line 7.
std::string failure_line(const std::string& msg) {
    // The text starts with a line feed and has none at its end, so the lines of several failures
    // can be joined by plain concatenation. The file name and the 7 are fixed here: an assertion
    // whose output is compared with this must pass "unit.cpp" and 7.
    return "\n\tFailure (file: unit.cpp, line 7): test_case: " + msg;
}

// What one call left behind: the text it printed and the state of its TestCase afterwards. The
// tests check both, since an assertion could print its line and still leave the test passed, or
// the other way round.
struct AssertionOutcome {
    std::string output;
    bool success;
};

// Each call builds a fresh TestCase that starts as passed, so outcomes do not depend on one
// another. The body gets a pointer to this local and must not keep it. The flag is read after the
// capture has ended, when the body has run. As a template it also takes lambdas with captures,
// which the length tests need.
template <typename Body> AssertionOutcome run_assertion(Body body) {
    TestCase tc{TEST_NAME, true, nullptr};
    const std::string output = capture_stdout([&] { body(&tc); });
    return {output, tc.success};
}

// Texts at distinct addresses with equal contents.
constexpr char ABC[] = "abc";
// Two equal string literals may share one address, but two named arrays are distinct objects.
// Comparing ABC with ABC_COPY therefore passes only if the contents are compared, not just the
// pointers.
constexpr char ABC_COPY[] = "abc";

// One row of the assertion table. The call is a plain function pointer, so a row's lambda can
// capture nothing and has to spell out all its arguments.
struct AssertionCase {
    const char* label;
    void (*call)(TestCase* tc);
    const char* message; // the composed failure text; null when the assertion passes
};

constexpr AssertionCase kAssertionCases[] = {
    {"true passes", [](TestCase* tc) { assert_true(true, tc, "msg", "unit.cpp", 7); }, nullptr},
    {"false fails", [](TestCase* tc) { assert_true(false, tc, "msg", "unit.cpp", 7); }, "msg"},
    {"message is no format",
     [](TestCase* tc) { assert_true(false, tc, "100% %s %d", "unit.cpp", 7); }, "100% %s %d"},
    {"assert_false of false passes",
     [](TestCase* tc) { assert_false(false, tc, "msg", "unit.cpp", 7); }, nullptr},
    {"assert_false of true fails",
     [](TestCase* tc) { assert_false(true, tc, "caller's text", "unit.cpp", 7); }, "caller's text"},
    {"equal ints pass", [](TestCase* tc) { assert_equals(3, 3, tc, "msg", "unit.cpp", 7); },
     nullptr},
    {"different ints fail", [](TestCase* tc) { assert_equals(3, 4, tc, "msg", "unit.cpp", 7); },
     "Expected 3, actual 4. msg"},
    {"int extremes",
     [](TestCase* tc) {
         // The difference of these two values does not fit an int, so a comparison made by
         // subtracting them would overflow.
         assert_equals(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), tc, "m",
                       "unit.cpp", 7);
     },
     "Expected -2147483648, actual 2147483647. m"},
    {"composed message is no format",
     [](TestCase* tc) { assert_equals(1, 2, tc, "%s%n", "unit.cpp", 7); },
     "Expected 1, actual 2. %s%n"},
    {"two null texts pass",
     [](TestCase* tc) { assert_equals_str(nullptr, nullptr, tc, "msg", "unit.cpp", 7); }, nullptr},
    {"same text pointer passes",
     [](TestCase* tc) { assert_equals_str(ABC, ABC, tc, "msg", "unit.cpp", 7); }, nullptr},
    {"equal texts at different addresses pass",
     [](TestCase* tc) { assert_equals_str(ABC, ABC_COPY, tc, "msg", "unit.cpp", 7); }, nullptr},
    {"different texts fail",
     [](TestCase* tc) { assert_equals_str("abc", "abd", tc, "msg", "unit.cpp", 7); },
     "Expected \"abc\", actual \"abd\". msg"},
    {"prefix fails", [](TestCase* tc) { assert_equals_str("ab", "abc", tc, "msg", "unit.cpp", 7); },
     "Expected \"ab\", actual \"abc\". msg"},
    {"null expected fails",
     [](TestCase* tc) { assert_equals_str(nullptr, "abc", tc, "msg", "unit.cpp", 7); },
     "Expected \"(null)\", actual \"abc\". msg"},
    {"null actual fails",
     [](TestCase* tc) { assert_equals_str("", nullptr, tc, "msg", "unit.cpp", 7); },
     "Expected \"\", actual \"(null)\". msg"},
    {"lower bound is inclusive",
     [](TestCase* tc) { assert_equals_f(2.0, 1.5, 0.5, tc, "msg", "unit.cpp", 7); }, nullptr},
    {"upper bound is inclusive",
     [](TestCase* tc) { assert_equals_f(2.0, 2.5, 0.5, tc, "msg", "unit.cpp", 7); }, nullptr},
    {"zero tolerance, equal values",
     [](TestCase* tc) { assert_equals_f(-0.25, -0.25, 0.0, tc, "msg", "unit.cpp", 7); }, nullptr},
    {"just above the upper bound",
     [](TestCase* tc) { assert_equals_f(2.0, 2.5000001, 0.5, tc, "msg", "unit.cpp", 7); },
     "Expected 2.000000, actual 2.500000. msg"},
    {"just below the lower bound",
     [](TestCase* tc) { assert_equals_f(2.0, 1.4999999, 0.5, tc, "msg", "unit.cpp", 7); },
     "Expected 2.000000, actual 1.500000. msg"},
    {"negative tolerance fails the expected value",
     [](TestCase* tc) { assert_equals_f(2.0, 2.0, -0.5, tc, "msg", "unit.cpp", 7); },
     "Expected 2.000000, actual 2.000000. msg"},
    {"negative tolerance is not its absolute value",
     [](TestCase* tc) { assert_equals_f(2.0, 2.25, -0.5, tc, "msg", "unit.cpp", 7); },
     "Expected 2.000000, actual 2.250000. msg"},
    {"NaN actual fails",
     [](TestCase* tc) { assert_equals_f(2.0, NAN_VALUE, 0.5, tc, "msg", "unit.cpp", 7); },
     "Expected 2.000000, actual nan. msg"},
    {"NaN expected fails",
     [](TestCase* tc) { assert_equals_f(NAN_VALUE, 2.0, 1e9, tc, "msg", "unit.cpp", 7); },
     "Expected nan, actual 2.000000. msg"},
    {"NaN tolerance fails",
     [](TestCase* tc) { assert_equals_f(2.0, 2.0, NAN_VALUE, tc, "msg", "unit.cpp", 7); },
     "Expected 2.000000, actual 2.000000. msg"},
};

// A row with a null message expects two things at once: no output at all and a TestCase that still
// counts as passed. Any other row expects exactly one failure line and a failed TestCase.
TEST(Assertions, PrintTheirComposedTextOnlyWhenTheyFail) {
    for (const AssertionCase& c : kAssertionCases) {
        SCOPED_TRACE(c.label);
        const AssertionOutcome outcome = run_assertion(c.call);
        const bool passes = c.message == nullptr;
        // The conditional keeps failure_line from being called for a passing row, where a
        // std::string would have to be built from a null pointer.
        EXPECT_EQ(outcome.output, passes ? std::string() : failure_line(c.message));
        EXPECT_EQ(outcome.success, passes);
    }
}

// Outside a run there is no test to fail: the line is printed and no failure is counted.
TEST(Assertions, WithoutATestCaseOutsideARunCountNoFailure) {
    // The counter has no reset and other tests may have run earlier in this process, so the check
    // compares with the value found here and not with zero.
    const int failed_before = get_failed_test_count();
    const std::string output =
        capture_stdout([] { assert_equals(1, 2, nullptr, "msg", "unit.cpp", 7); });
    // The line is written out because failure_line would put test_case where "(null)" belongs.
    EXPECT_EQ(output, "\n\tFailure (file: unit.cpp, line 7): (null): Expected 1, actual 2. msg");
    EXPECT_EQ(get_failed_test_count(), failed_before);
}

// A passing assertion stands between two failing ones. It must print nothing, or the two expected
// lines would not adjoin, and it must not set the TestCase back to passed.
TEST(Assertions, EveryFailurePrintsItsLineAndTheTestStaysFailed) {
    const AssertionOutcome outcome = run_assertion([](TestCase* tc) {
        assert_true(false, tc, "first", "unit.cpp", 7);
        assert_true(true, tc, "passes", "unit.cpp", 7);
        assert_equals(5, 6, tc, "second", "unit.cpp", 7);
    });
    EXPECT_EQ(outcome.output, failure_line("first") + failure_line("Expected 5, actual 6. second"));
    EXPECT_FALSE(outcome.success);
}

// A composed text holds 127 characters: what fits comes out whole, the rest is cut.
enum class Composer { EQUALS, EQUALS_STR, EQUALS_F };

// One row for the cut of composed texts. The prefix has to equal what the matching branch of the
// switch in the test produces, since the expected text is built from it and not from the values
// passed there.
struct LengthCase {
    Composer composer;
    const char* prefix; // the composed text before the caller's message
    std::size_t msg_length;
};

// The limit covers the prefix and the caller's message together. The head of the failure line,
// with file, line and test name, comes on top of it.
constexpr std::size_t COMPOSED_LIMIT = 127;
// These lengths include the space at the end. They leave the caller's message 127 - 22 = 105
// characters here, 101 for the text form and 91 for the floating-point form.
constexpr std::size_t EQUALS_PREFIX = 22;     // "Expected 1, actual 2. "
constexpr std::size_t EQUALS_STR_PREFIX = 26; // "Expected \"a\", actual \"b\". "
constexpr std::size_t EQUALS_F_PREFIX = 36;   // "Expected 1.000000, actual 2.000000. "

// Each composer gets three lengths: the longest message that fits, one character more, and one far
// beyond. For assert_equals these are 105, 106 and 2000: 22 + 105 is exactly 127 and comes out
// whole, while 106 makes 128 and loses its last character.
constexpr LengthCase kLengthCases[] = {
    {Composer::EQUALS, "Expected 1, actual 2. ", COMPOSED_LIMIT - EQUALS_PREFIX},
    {Composer::EQUALS, "Expected 1, actual 2. ", COMPOSED_LIMIT - EQUALS_PREFIX + 1},
    {Composer::EQUALS, "Expected 1, actual 2. ", 2000},
    {Composer::EQUALS_STR, "Expected \"a\", actual \"b\". ", COMPOSED_LIMIT - EQUALS_STR_PREFIX},
    {Composer::EQUALS_STR, "Expected \"a\", actual \"b\". ",
     COMPOSED_LIMIT - EQUALS_STR_PREFIX + 1},
    {Composer::EQUALS_STR, "Expected \"a\", actual \"b\". ", 2000},
    {Composer::EQUALS_F, "Expected 1.000000, actual 2.000000. ", COMPOSED_LIMIT - EQUALS_F_PREFIX},
    {Composer::EQUALS_F, "Expected 1.000000, actual 2.000000. ",
     COMPOSED_LIMIT - EQUALS_F_PREFIX + 1},
    {Composer::EQUALS_F, "Expected 1.000000, actual 2.000000. ", 2000},
};

TEST(Assertions, ComposedTextsStopAt127Characters) {
    for (const LengthCase& c : kLengthCases) {
        SCOPED_TRACE(std::string(c.prefix) + " + " + std::to_string(c.msg_length));
        std::string msg(c.msg_length, 'm');
        // The different last character shows whether the end of the message arrived: it is
        // expected in the output only for the row that just fits. back() needs a message that is
        // not empty; the shortest in the table has 91 characters.
        msg.back() = 'Z';
        const AssertionOutcome outcome = run_assertion([&](TestCase* tc) {
            // The values in each branch are fixed to those named in the row's prefix. A new
            // composer needs a branch here as well as rows in the table, or nothing is printed and
            // the comparison fails.
            switch (c.composer) {
            case Composer::EQUALS:
                assert_equals(1, 2, tc, msg.c_str(), "unit.cpp", 7);
                break;
            case Composer::EQUALS_STR:
                assert_equals_str("a", "b", tc, msg.c_str(), "unit.cpp", 7);
                break;
            case Composer::EQUALS_F:
                assert_equals_f(1.0, 2.0, 0.5, tc, msg.c_str(), "unit.cpp", 7);
                break;
            }
        });
        // substr returns the whole text when it is no longer than the limit, so one expression
        // serves both the rows that fit and those that are cut.
        const std::string composed = (c.prefix + msg).substr(0, COMPOSED_LIMIT);
        EXPECT_EQ(outcome.output, failure_line(composed));
    }
}

// assert_true composes no text of its own, so the limit of 127 does not apply to it. The message
// has 3003 characters, and the "end" proves that the last of them are printed.
TEST(Assertions, AssertTruePrintsALongMessageWhole) {
    const std::string msg = std::string(3000, 'x') + "end";
    const AssertionOutcome outcome =
        run_assertion([&](TestCase* tc) { assert_true(false, tc, msg.c_str(), "unit.cpp", 7); });
    EXPECT_EQ(outcome.output, failure_line(msg));
}

TEST(FormatMsg, EachCallOverwritesTheSharedBuffer) {
    char* first = format_msg("first %d", 1);
    char* second = format_msg("%s-%c", "second", 'x');
    // The first check compares addresses, the second contents: both calls return the same buffer,
    // so the earlier pointer now reads the later text. A caller that needs a message beyond the
    // next call has to copy it.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "second-x");

    // An assertion handed the first message sees the text of the second call.
    char* message = format_msg("stale %d", 1);
    // The result is dropped because only the effect counts: the call rewrites the buffer that
    // message still points to.
    format_msg("fresh %d", 2);
    const AssertionOutcome outcome =
        run_assertion([&](TestCase* tc) { assert_true(false, tc, message, "unit.cpp", 7); });
    EXPECT_EQ(outcome.output, failure_line("fresh 2"));
}

// Text beyond the limit is dropped from the end. In the last check the 7 is padded with zeros to a
// width of 2000, so it stands at the very end and the 1023 characters kept are all '0'.
TEST(FormatMsg, KeepsAtMost1023Characters) {
    struct Case {
        std::size_t length;
        std::size_t kept;
    };
    // 1023 is the longest text kept whole and 1024 the shortest that is cut, where just the
    // closing 'Z' goes missing.
    constexpr Case kCases[] = {{0, 0}, {1023, 1023}, {1024, 1023}, {5000, 1023}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'a');
        // back() on an empty string is undefined, and the first row has length 0.
        if (!text.empty()) {
            text.back() = 'Z';
        }
        // Assigning to a std::string copies the text out of the shared buffer before another call
        // can overwrite it.
        const std::string formatted = format_msg("%s", text.c_str());
        EXPECT_EQ(formatted, text.substr(0, c.kept));
    }
    // A long expansion of a single conversion is cut as well.
    EXPECT_EQ(std::string(format_msg("%0*d", 2000, 7)), std::string(1023, '0'));
}

// Both take a format made at run time, which the format attribute cannot check; every format
// below holds at most two int conversions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string formatted(const std::string& format, int first, int second) {
    // Both numbers are passed whatever the format holds; arguments beyond its conversions are
    // ignored, so one helper serves formats with none, one or two. The result is a copy, which
    // stays valid when the shared buffer is written again.
    return format_msg(format.c_str(), first, second);
}
// The reference text. snprintf writes at most size - 1 characters and a terminator, so 1024 bytes
// give the same cut after 1023 characters that format_msg makes, and long formats can be compared
// directly.
std::string snprintf_text(const std::string& format, int first, int second) {
    char text[1024];
    std::snprintf(text, sizeof text, format.c_str(), first, second);
    return text;
}
#pragma GCC diagnostic pop

// Instead of spelling out expected texts, this compares format_msg with the standard function for
// the same format and numbers, so the rows need only a format and two ints.
TEST(FormatMsg, WritesExactlyWhatSnprintfWrites) {
    constexpr int MIN = std::numeric_limits<int>::min();
    constexpr int MAX = std::numeric_limits<int>::max();
    // The length is chosen so that the limit of 1023 leaves 8 characters after it. Of -2147483648,
    // which has 11, "-2147483" remains; "abcdefgh" fills the space exactly and the number behind
    // it is lost. The row with 1000 characters adds the 3 of 123, so the cut falls after 20 of the
    // 30 that follow.
    const std::string pad(1015, 'p');
    struct Case {
        std::string format;
        int first;
        int second;
    };
    // In "%%d %d" the doubled sign is a literal, so the 5 belongs to the second %d and the text is
    // "%d 5". "%5d|%-4d|" pads 42 on the left and 7 on the right.
    const Case kCases[] = {
        {"", 0, 0},
        {"plain text", 0, 0},
        {"%d", MIN, 0},
        {"%d and %d", MAX, 0},
        {"-%d-%d-", -1, 10},
        {"Expected %d, got %d.", 64, 128},
        {"%%d %d", 5, 0},
        {"%5d|%-4d|", 42, 7},
        {"%x %u", -1, 3},
        // A conversion right after a literal whose second letter is a 'd': the literal is text.
        {"Ad%d", 5, 6},
        // Cut inside a number, right after the literal, and inside the literal after a number.
        {pad + "%d", MIN, 0},
        {pad + "abcdefgh%d", 1, 0},
        {pad.substr(0, 1000) + "%d" + pad.substr(0, 30), 123, 0},
        {pad + pad, 0, 0},
    };
    for (const Case& c : kCases) {
        // The padded formats run to more than a thousand characters; the first 40 are enough to
        // tell which row failed.
        SCOPED_TRACE(c.format.substr(0, 40));
        EXPECT_EQ(formatted(c.format, c.first, c.second),
                  snprintf_text(c.format, c.first, c.second));
    }
}

TEST(Version, IsTheFrameworkName) {
    EXPECT_STREQ(version(), "VetKit v. 1.3.0");
}

// Whole reports, one process each.
using namespace report_texts; // the texts of the whole reports below

// The text stops before the verdict, which each report adds itself. The test fails three
// assertions yet counts as one failed test, hence summary(1, 1) in the "one_failing" report. The
// line numbers must match those the scenario reports.
const std::string THREE_FAILURES =
    running("test_fails_three_times") +
    "\n\tFailure (file: scenario.cpp, line 21): test_fails_three_times: Expected 1, actual 2. "
    "first of 3"
    "\n\tFailure (file: scenario.cpp, line 23): test_fails_three_times: second"
    "\n\tFailure (file: scenario.cpp, line 24): test_fails_three_times: Expected 2.000000, "
    "actual 3.000000. third";
// Both nested calls fail the running test, which is counted once; the second run from main is
// a run of its own.
const std::string NESTED_RUN =
    failing("test_runs_tests",
            "\n\tFailure: test_runs_tests: run_tests called inside a running test"
            "\n\tFailure: test_runs_tests: run_tests called inside a running test") +
    passing("test_passes") + summary(2, 1);
// Like THREE_FAILURES, this leaves the verdict to the report that uses it.
const std::string ONE_FAILURE =
    running("test_fails_once") +
    "\n\tFailure (file: scenario.cpp, line 10): test_fails_once: the only failure";

// One scenario with everything expected of it. The scenario's name is the single argument given to
// the program, which picks what to register and run from it.
struct ReportCase {
    const char* scenario;
    std::string report;
    int failed; // the scenario's exit status: get_failed_test_count after the run
};

// A scenario that runs away is killed rather than left to hang the test.
constexpr int SCENARIO_TIMEOUT_SECONDS = 30;

// Runs one scenario in its own process and returns its output for the caller to compare. The
// status is checked with EXPECT and not ASSERT, so after a wrong status the output is still
// returned and the report compared too.
std::string run_scenario(const char* name, int failed) {
    const ProgramResult result =
        run_program_to_file(VETKIT_SCENARIOS_PATH, {name}, SCENARIO_TIMEOUT_SECONDS);
    EXPECT_EQ(result.exit_status, failed);
    return result.output;
}

// The reports are compared as whole texts, so a change to any wording, spacing or order in the
// output shows up here.
TEST(Report, ShowsEveryTestAndTheSummary) {
    // The failed count is per test and per run. In "exceptions" one test both fails an assertion
    // and throws, yet four failing tests give 4. In "second_run" each run has one failure, and the
    // status is 1, not the sum 2. In "null_test_case" the line printed after the run leaves the
    // count at 1. "tracker_line" prints the word Failure without an assertion, so its verdict
    // stays OK. "null_function" fails with a verdict alone and no failure line, and the tests
    // after it still run.
    const ReportCase kCases[] = {
        {"no_tests", std::string("get_test_count before: 0\n") + BANNER + summary(0, 0), 0},
        {"one_passing", std::string(BANNER) + passing("test_passes") + summary(1, 0), 0},
        {"one_failing", std::string(BANNER) + THREE_FAILURES + VERDICT_FAIL + summary(1, 1), 1},
        {"mixed",
         std::string(BANNER) + passing("test_passes") + ONE_FAILURE + VERDICT_FAIL +
             passing("test_does_nothing") + THREE_FAILURES + VERDICT_FAIL + summary(4, 2),
         2},
        {"duplicate",
         std::string("get_test_count after: 4\n") + BANNER + ONE_FAILURE + VERDICT_FAIL +
             passing("test_passes") + ONE_FAILURE + VERDICT_FAIL + passing("test_passes") +
             summary(4, 2),
         2},
        {"null_function",
         std::string(BANNER) + passing("test_passes") + running("test_without_function") +
             VERDICT_FAIL + passing("test_passes_after") + summary(3, 1),
         1},
        {"null_name",
         std::string(BANNER) + running("(null)") +
             "\n\tFailure (file: scenario.cpp, line 10): (null): the only failure" + VERDICT_FAIL +
             summary(1, 1),
         1},
        {"tracker_line",
         std::string(BANNER) + running("test_frees_null") + "\tFailure: Freeing 0 (NULL)\n" +
             VERDICT_OK + summary(1, 0),
         0},
        {"null_test_case",
         std::string(BANNER) + running("test_fails_without_test_case") +
             "\n\tFailure (file: scenario.cpp, line 30): test_fails_without_test_case: Expected "
             "1, actual 2. no test case" +
             "\n\tFailure (file: scenario.cpp, line 31): test_fails_without_test_case: its own" +
             VERDICT_FAIL + passing("test_passes_without_test_case") + summary(2, 1) +
             "\n\tFailure (file: scenario.cpp, line 33): (null): after the run" +
             "\nget_failed_test_count after: 1\n",
         1},
        {"nested_run", std::string(BANNER) + NESTED_RUN + BANNER + NESTED_RUN, 1},
        // Each run's verdicts and count are its own.
        {"second_run",
         std::string(BANNER) + running("test_fails_only_first_time") +
             "\n\tFailure (file: scenario.cpp, line 60): test_fails_only_first_time: only in the "
             "first run" +
             VERDICT_FAIL + passing("test_fails_only_second_time") + summary(2, 1) +
             "get_failed_test_count after the first run: 1\n" + BANNER +
             passing("test_fails_only_first_time") + running("test_fails_only_second_time") +
             "\n\tFailure (file: scenario.cpp, line 61): test_fails_only_second_time: only in "
             "the second run" +
             VERDICT_FAIL + summary(2, 1) + "get_failed_test_count after the second run: 1\n",
         1},
        {"after_vetkit_main",
         uncoloured(report(passing("test_passes"), 1, 0)) + report(passing("test_passes"), 1, 0),
         0},
        {"exceptions",
         std::string(BANNER) + running("test_throws_runtime_error") +
             "\n\tFailure: test_throws_runtime_error: threw std::runtime_error: boom" +
             VERDICT_FAIL + running("test_throws_int") + "\n\tFailure: test_throws_int: threw int" +
             VERDICT_FAIL + running("test_fails_then_throws") +
             "\n\tFailure (file: scenario.cpp, line 50): test_fails_then_throws: before the throw" +
             " [unwound]" +
             "\n\tFailure: test_fails_then_throws: threw scenario::ParseError: bad token" +
             VERDICT_FAIL + running("test_throws_token") +
             "\n\tFailure: test_throws_token: threw scenario::Token" + VERDICT_FAIL +
             passing("test_passes") + summary(5, 4),
         4},
    };
    for (const ReportCase& c : kCases) {
        SCOPED_TRACE(c.scenario);
        EXPECT_EQ(run_scenario(c.scenario, c.failed), c.report);
    }
}

// The scenario tries to register one test more than the table holds. The refusal must leave the
// count at 256 and the accepted tests intact, which the report proves by listing each of them in
// order.
TEST(Report, FullTableRefusesThe257thAndKeepsItsEntries) {
    std::string expected = "accepted: 256\n257th accepted: no\nget_test_count after: 256\n";
    expected += BANNER;
    char name[8];
    for (int i = 0; i < 256; ++i) {
        // The names run from t000 to t255, four characters and a terminator, so they fit the 8
        // bytes. The padding to three digits must match the names that the scenario registers.
        std::snprintf(name, sizeof name, "t%03d", i);
        expected += passing(name);
    }
    expected += summary(256, 0);
    EXPECT_EQ(run_scenario("full_table", 0), expected);
}

// vetkit_main in a program of its own, as a user's main calls it. The subject registers, in this
// order: test_passes, test_fails, test_passes_too, test_prints (prints "hello") and net-eu:1.
constexpr const char* SUBJECT_NAMES[] = {"test_passes", "test_fails", "test_passes_too",
                                         "test_prints", "net-eu:1"};
// In the subject's exit status 2 means that nothing was run. In the scenarios above the status is
// a count, so a 2 there means two failed tests.
constexpr int EXIT_WRONG_COMMAND_LINE = 2;

// The output goes to a file, which is why the expected reports are passed through uncoloured. The
// time limit is the one used for the scenarios.
ProgramResult run_subject(const std::vector<std::string>& args) {
    return run_program_to_file(VETKIT_MAIN_SUBJECT_PATH, args, SCENARIO_TIMEOUT_SECONDS);
}

// What the subject writes to standard error.
std::string subject_errors(const std::vector<std::string>& args) {
    // This starts the subject once more, so a test that checks both the output and the errors of a
    // command line sees two separate runs of it.
    return run_program(VETKIT_MAIN_SUBJECT_PATH, args, {std::nullopt, true}).errors;
}

// Puts a line feed after each name, the last one included, as --list prints them. An empty list
// gives an empty text.
std::string lines(std::initializer_list<const char*> names) {
    std::string text;
    for (const char* name : names) {
        text += std::string(name) + "\n";
    }
    return text;
}

// The filter's globs, seen through --list, which prints the names that a run would run.
TEST(VetkitMain, ListsTheRegisteredNamesOrThoseTheFilterSelects) {
    struct Case {
        std::vector<std::string> args;
        std::string names;
    };
    // The globs before the first '-' select and those after it leave out, with ':' between globs.
    // For "*-test_f*:test_pr*" the star takes all five names, then test_fails and test_prints are
    // removed and three remain. The name net-eu:1 contains both separators and cannot be written
    // as it is, so "net?eu?1" lets a '?' stand for each. "t*s*s*o" fits test_passes_too with the
    // stars taking "e", "t_pa" and "ses_to". The names come out in the order of registration,
    // whatever the order of the globs.
    const Case kCases[] = {
        {{"--list"},
         lines({"test_passes", "test_fails", "test_passes_too", "test_prints", "net-eu:1"})},
        // A plain name is that one test, not every name that begins with it.
        {{"--list", "--filter", "test_passes"}, lines({"test_passes"})},
        {{"--filter=test_p*", "--list"}, lines({"test_passes", "test_passes_too", "test_prints"})},
        {{"--list", "--filter=*-test_f*:test_pr*"},
         lines({"test_passes", "test_passes_too", "net-eu:1"})},
        // No globs before the '-' stand for every test.
        {{"--list", "--filter=-*passes*"}, lines({"test_fails", "test_prints", "net-eu:1"})},
        // A pattern given apart may start with the '-' too, and after the '=' any text is the
        // pattern, an option's name too: every test but those named "-list".
        {{"--filter=--list", "--list"},
         lines({"test_passes", "test_fails", "test_passes_too", "test_prints", "net-eu:1"})},
        {{"--filter", "-*passes*", "--list"}, lines({"test_fails", "test_prints", "net-eu:1"})},
        {{"--list", "--filter=test_?ails:net?eu?1"}, lines({"test_fails", "net-eu:1"})},
        // "es" first occurs before the end: the star must be retried further on.
        {{"--list", "--filter=*es"}, lines({"test_passes"})},
        {{"--list", "--filter=t*s*s*o"}, lines({"test_passes_too"})},
        {{"--list", "--filter="},
         lines({"test_passes", "test_fails", "test_passes_too", "test_prints", "net-eu:1"})},
    };
    for (const Case& c : kCases) {
        // back() needs at least one argument, so a row without arguments would need a guard here,
        // as in the next test.
        SCOPED_TRACE(c.args.back());
        const ProgramResult result = run_subject(c.args);
        EXPECT_EQ(result.output, c.names);
        EXPECT_EQ(result.exit_status, 0);
    }
}

TEST(VetkitMain, RunsTheChosenTestsWithTheUsualReportAndStatus) {
    // Unlike THREE_FAILURES and ONE_FAILURE, this text includes the verdict, so the rows can place
    // it between passing tests as it is.
    const std::string fails = running("test_fails") +
                              "\n\tFailure (file: subject.cpp, line 2): test_fails: fails on "
                              "purpose" +
                              VERDICT_FAIL;
    struct Case {
        std::vector<std::string> args;
        std::string report;
        int exit_status;
    };
    // The summary counts the tests chosen, not those registered: 5 without a filter and 3 for
    // "test_p*". What test_prints writes lands between its name and its verdict.
    // "test_fails:net-eu:1" splits at its '-' into the globs test_fails and net, with eu and 1 to
    // leave out; no test is called net, so just test_fails runs and the status is 1.
    const Case kCases[] = {
        {{},
         std::string(BANNER) + passing("test_passes") + fails + passing("test_passes_too") +
             running("test_prints") + "hello" + VERDICT_OK + passing("net-eu:1") + summary(5, 1),
         1},
        {{"--filter", "test_p*"},
         std::string(BANNER) + passing("test_passes") + passing("test_passes_too") +
             running("test_prints") + "hello" + VERDICT_OK + summary(3, 0),
         0},
        // The first '-' starts the globs to leave out, even inside what looks like a name.
        {{"--filter=test_fails:net-eu:1"}, std::string(BANNER) + fails + summary(1, 1), 1},
    };
    for (const Case& c : kCases) {
        // The first row has no arguments, and back() on an empty vector is undefined.
        SCOPED_TRACE(c.args.empty() ? "no argument" : c.args.back());
        const ProgramResult result = run_subject(c.args);
        // Into a file, the report is written without colour.
        EXPECT_EQ(result.output, uncoloured(c.report));
        EXPECT_EQ(result.exit_status, c.exit_status);
    }
    // A run that passes must leave standard error empty; a report that strayed there would show up
    // here.
    EXPECT_EQ(subject_errors({"--filter", "test_p*"}), "");
}

TEST(VetkitMain, HelpListsTheOptionsAndTheExitStatusesAndRunsNothing) {
    const ProgramResult result = run_subject({"--help"});
    EXPECT_EQ(result.exit_status, 0);
    // Each text is searched for on its own, so their order in the help is free. The last one
    // contains a line feed, so wrapping that sentence elsewhere breaks the check.
    for (const char* text :
         {"--list", "--filter PATTERNS", "--filter=PATTERNS", "--help", "--refusal-sweep",
          "--refusal-at K", "--refusal-limit M", "--refusal-seed S",
          "Exit status: 0 when every test run passed, 1 when a test failed,",
          "2 for a wrong command line, a --filter that\nselects no test"}) {
        EXPECT_NE(result.output.find(text), std::string::npos) << text;
    }
    // A run or a list would print these names, so their absence shows that --help did neither. It
    // also means that the help text cannot use one of them as an example.
    for (const char* name : SUBJECT_NAMES) {
        EXPECT_EQ(result.output.find(name), std::string::npos) << name;
    }
}

TEST(VetkitMain, AWrongCommandLineNamesTheArgumentAndRunsNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The whole command line is checked before anything is done: a wrong argument after --list or
    // --help still makes it an error. After --filter alone, the name of an option counts as a
    // missing pattern, while other texts that start with '-' are accepted, as "-*passes*" is in
    // the list test. A second filter is reported as it was typed, "--filter=b" included.
    const Case kCases[] = {
        {{"--bogus"}, "\"--bogus\": unknown argument"},
        {{"test_passes"}, "\"test_passes\": unknown argument"},
        {{"--list", "-l"}, "\"-l\": unknown argument"},
        {{"--help", "--filters=x"}, "\"--filters=x\": unknown argument"},
        {{"--filter"}, "\"--filter\": needs its PATTERNS"},
        // An option of its own after --filter is a pattern left out, not a pattern.
        {{"--filter", "--list"}, "\"--filter\": needs its PATTERNS"},
        {{"--filter", "--help"}, "\"--filter\": needs its PATTERNS"},
        {{"--list", "--filter", "--filter=x"}, "\"--filter\": needs its PATTERNS"},
        {{"--filter", "--refusal-sweep"}, "\"--filter\": needs its PATTERNS"},
        {{"--refusal-sweep", "--filter", "--refusal-limit", "2"},
         "\"--filter\": needs its PATTERNS"},
        {{"--list", "--list"}, "\"--list\": given twice"},
        {{"--filter", "a", "--filter=b"}, "\"--filter=b\": a second --filter"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.error);
        const ProgramResult result = run_subject(c.args);
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.exit_status, EXIT_WRONG_COMMAND_LINE);
        // The whole of standard error is compared, so the message must be this one line, starting
        // with the program's name and ending in a line feed. A renamed program needs a new text
        // here and in the next test.
        EXPECT_EQ(subject_errors(c.args), std::string("listlab_vetkit_main_subject: ") + c.error +
                                              " (--help lists the options)\n");
    }
}

// A filter that selects no test would pass having run nothing: most likely it is mistyped, so it
// is a wrong command line, with or without --list, and its message names it.
TEST(VetkitMain, AFilterThatSelectsNoTestIsAWrongCommandLine) {
    struct Case {
        std::vector<std::string> args;
        // The pattern as the message quotes it, without the option in front, whether it was given
        // after '=' or as an argument of its own.
        const char* filter;
    };
    // A glob has to match the whole name: "test_passes_to" is only the beginning of
    // test_passes_too and selects nothing, and "?" stands for exactly one character, which no
    // registered name is short enough for. "-*" selects every test first and then leaves them all
    // out.
    const Case kCases[] = {
        {{"--filter", "none"}, "none"},
        {{"--list", "--filter=?"}, "?"},
        {{"--list", "--filter", "test_passes_to"}, "test_passes_to"},
        {{"--filter", "-*"}, "-*"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.filter);
        const ProgramResult result = run_subject(c.args);
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.exit_status, EXIT_WRONG_COMMAND_LINE);
        // This message ends after the quoted pattern, without the hint at --help that the other
        // command line errors carry.
        EXPECT_EQ(subject_errors(c.args), std::string("listlab_vetkit_main_subject: no test "
                                                      "matches --filter \"") +
                                              c.filter + "\"\n");
    }
}

} // namespace
