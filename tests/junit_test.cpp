// junit_test.cpp - vetkit-junit's exit status and its XML, as a parser of another project reads it.
//
// Every run writes its XML with -o, which Python's expat-based parser reads back through
// support/junit_summary.py; the tests compare that parser's view line by line.
#include "expected_report.h"
#include "files.h"
#include "junit_fixture.h"
#include "report_texts.h"
#include "run_program.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace report_texts; // the texts of the reports that the tests expect
using namespace junit_fixture;

// One report fed to vetkit-junit on standard input and the judgement expected of it. Three tests
// share the type: two run the rows of report_cases(), once as written and once without colour, and
// the one on skipped tests has a table of its own. A row therefore has to hold for both forms of
// its report.
struct ReportCase {
    const char* label;
    std::string report;
    // 0 when the report is whole and nothing failed, 1 when it is whole and a test failed, 2 when
    // the report cannot be relied on, and 77 when there are tests and each was skipped. A 2
    // outranks a 1: a report with a failed test and a summary that disagrees gives 2.
    int exit_status;
    std::string summary; // junit_summary.py's lines for the suite "unit"
};

// The text with each line feed after a carriage return.
std::string crlf(std::string text) {
    // After the insertion `at` is the carriage return and at + 1 the line feed, so the search goes
    // on at at + 2; from at + 1 it would find the same line feed again and not end. "a\nb" has its
    // line feed at 1, becomes "a\r\nb", and the next search starts at 3, on the b. A text without
    // a line feed comes back as it was.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
        text.insert(at, 1, '\r');
    }
    return text;
}

// The rows are built from the same helpers that write the reports, so a row differs from a good
// report just where its label says. Rows added here are run by both the coloured and the
// uncoloured test.
std::vector<ReportCase> report_cases() {
    // The failure lines stand here without the line feed and tab that precede them in a report.
    // The rows add those to the report but not to the expected message, which checks that the
    // reader strips them.
    const std::string line_3 = "Failure (file: f.cpp, line 3): a: Expected 3, actual 4. size";
    const std::string line_4 = "Failure (file: f.cpp, line 4): a: second";
    const std::string crash = "Failure: a: stopped by signal SIGSEGV (Segmentation fault)";
    const std::string tracker = "Failure: Freeing 0 (NULL)";
    const std::string two_passed = "case \"a\" passed\ncase \"b\" passed\n";
    // Shared by two rows: an input with text but no report, and an empty input. Both end as one
    // error of the run with status 2, so a program that printed nothing does not pass as a suite
    // without tests.
    const std::string no_report = "standard input holds no VetKit report";
    // In the expected lines "\\n" is a backslash and an n, since the summary prints a text with
    // its line feeds escaped on one line. A problem of the run itself adds a test case, which
    // tests= counts: one passing test under a summary that counts 2 gives tests=2, made of "a" and
    // the run's case. A test that is cut short carries the error itself, so no case is added for
    // it.
    return {
        {"whole passing report", BANNER + passing("a") + passing("b") + summary(2, 0), 0,
         "testsuite \"unit\" tests=2 failures=0 errors=0\n" + two_passed},
        {"output of the program's own before and between the tests",
         std::string("starting\n") + BANNER + passing("a") + "between\n" + passing("b") +
             summary(2, 0),
         0, "testsuite \"unit\" tests=2 failures=0 errors=0\n" + two_passed},
        {"two assertion lines, a tracker line straight after the second",
         BANNER + running("a") + "\n\t" + line_3 + "\n\t" + line_4 + "\t" + tracker + "\n" +
             VERDICT_FAIL + passing("b") + summary(2, 1),
         1,
         "testsuite \"unit\" tests=2 failures=1 errors=0\ncase \"a\" failure assertion\n"
         "  message \"" +
             line_3 + "\"\n  text \"" + line_3 + "\\n" + line_4 + "\\n" + tracker +
             "\"\ncase \"b\" passed\n"},
        {"a tracker line before the assertion line: the assertion is the message",
         BANNER + running("a") + "\t" + tracker + "\n\n\t" + line_3 + VERDICT_FAIL + summary(1, 1),
         1,
         "testsuite \"unit\" tests=1 failures=1 errors=0\ncase \"a\" failure assertion\n"
         "  message \"" +
             line_3 + "\"\n  text \"" + tracker + "\\n" + line_3 + "\"\n"},
        {"names that hold \" ...\"",
         BANNER + passing("a ... b") + running("c ...d") +
             "\n\tFailure (file: f.cpp, line 3): c ...d: m" + VERDICT_FAIL + summary(2, 1),
         1,
         "testsuite \"unit\" tests=2 failures=1 errors=0\ncase \"a ... b\" passed\n"
         "case \"c ...d\" failure assertion\n"
         "  message \"Failure (file: f.cpp, line 3): c ...d: m\"\n"
         "  text \"Failure (file: f.cpp, line 3): c ...d: m\"\n"},
        {"a test's output on its name's line and after it is its output, not its name",
         BANNER + running("t_one") + "hello\n" + VERDICT_OK + running("t_two") + "loading ...\n" +
             "done\n" + VERDICT_OK + summary(2, 0),
         0,
         "testsuite \"unit\" tests=2 failures=0 errors=0\ncase \"t_one\" passed\n"
         "  out \"hello\"\ncase \"t_two\" passed\n  out \"loading ...\\ndone\"\n"},
        {"a name that holds \" ...\" before its own output, told by the line that names it",
         BANNER + running("c ... d") + "seed=1 ...\n\tFailure (file: f.cpp, line 3): c ... d: m" +
             VERDICT_FAIL + running("e ... f") + "seed=2\n\tFailure: e ... f: threw int" +
             VERDICT_FAIL + summary(2, 2),
         1,
         "testsuite \"unit\" tests=2 failures=2 errors=0\ncase \"c ... d\" failure assertion\n"
         "  message \"Failure (file: f.cpp, line 3): c ... d: m\"\n"
         "  text \"Failure (file: f.cpp, line 3): c ... d: m\"\n  out \"seed=1 ...\"\n"
         "case \"e ... f\" failure exception\n  message \"Failure: e ... f: threw int\"\n"
         "  text \"Failure: e ... f: threw int\"\n  out \"seed=2\"\n"},
        {"a program that runs its tests twice: both runs' tests, each summary its run's",
         BANNER + passing("a") + summary(1, 0) + "between the runs\n" + BANNER + running("b") +
             VERDICT_FAIL + summary(1, 1),
         1,
         "testsuite \"unit\" tests=2 failures=1 errors=0\ncase \"a\" passed\n"
         "case \"b\" failure assertion\n"
         "  message \"the test failed without a failure line\"\n  text \"\"\n"},
        {"a shuffled run's seed line belongs to no test",
         BANNER + std::string("Shuffled with seed 42\n") + passing("a") + summary(1, 0), 0,
         "testsuite \"unit\" tests=1 failures=0 errors=0\ncase \"a\" passed\n"},
        {"a passing test's tracker line is its output",
         BANNER + running("a") + "\tFailure: Freeing memory that is not allocated [0x5a]\n" +
             VERDICT_OK + summary(1, 0),
         0,
         "testsuite \"unit\" tests=1 failures=0 errors=0\ncase \"a\" passed\n"
         "  out \"Failure: Freeing memory that is not allocated [0x5a]\"\n"},
        {"a test stopped by a signal is a failure",
         BANNER + running("a") + "\n\t" + crash + VERDICT_FAIL + passing("b") + summary(2, 1), 1,
         "testsuite \"unit\" tests=2 failures=1 errors=0\ncase \"a\" failure signal\n"
         "  message \"" +
             crash + "\"\n  text \"" + crash + "\"\ncase \"b\" passed\n"},
        {"an assertion line, then the crash: stopped by a signal, the assertion is the message",
         BANNER + running("a") + "\n\t" + line_3 + "\n\t" + crash + VERDICT_FAIL + summary(1, 1), 1,
         "testsuite \"unit\" tests=1 failures=1 errors=0\ncase \"a\" failure signal\n"
         "  message \"" +
             line_3 + "\"\n  text \"" + line_3 + "\\n" + crash + "\"\n"},
        {"a failed test without a failure line",
         BANNER + running("a") + VERDICT_FAIL + summary(1, 1), 1,
         "testsuite \"unit\" tests=1 failures=1 errors=0\ncase \"a\" failure assertion\n"
         "  message \"the test failed without a failure line\"\n  text \"\"\n"},
        {"cut short after a failure line", BANNER + passing("a") + running("b") + "\n\t" + line_3,
         2,
         "testsuite \"unit\" tests=2 failures=0 errors=1\ncase \"a\" passed\n"
         "case \"b\" error cut short\n  message \"the report ends there\"\n"
         "  text \"" +
             line_3 + "\"\nerr \"the run ended inside test b: the report ends there\"\n"},
        {"cut short right after the name", BANNER + running("a"), 2,
         "testsuite \"unit\" tests=1 failures=0 errors=1\ncase \"a\" error cut short\n"
         "  message \"the report ends there\"\n  text \"\"\n"
         "err \"the run ended inside test a: the report ends there\"\n"},
        {"cut short before the summary", BANNER + passing("a") + "\nTotal", 2,
         "testsuite \"unit\" tests=2 failures=0 errors=1\ncase \"a\" passed\n" +
             run_case("the report ends before its summary (\\\"Total tests run\\\")") +
             "err \"the report ends before its summary (\\\"Total tests run\\\")\"\n"},
        {"summary counts other tests", BANNER + passing("a") + summary(2, 0), 2,
         "testsuite \"unit\" tests=2 failures=0 errors=1\ncase \"a\" passed\n" +
             run_case("the summary counts 2 tests, the report lists 1") +
             "err \"the summary counts 2 tests, the report lists 1\"\n"},
        {"summary counts other failures", BANNER + running("a") + VERDICT_FAIL + summary(1, 0), 2,
         "testsuite \"unit\" tests=2 failures=1 errors=1\ncase \"a\" failure assertion\n"
         "  message \"the test failed without a failure line\"\n  text \"\"\n" +
             run_case("the summary counts 0 failed tests, the report marks 1") +
             "err \"the summary counts 0 failed tests, the report marks 1\"\n"},
        {"summary without its verdict line", BANNER + passing("a") + TOTALS + "1\nfinished\n", 2,
         "testsuite \"unit\" tests=2 failures=0 errors=1\ncase \"a\" passed\n" +
             run_case("the summary has no verdict line") +
             "err \"the summary has no verdict line\"\n"},
        {"CRLF line ends, as a copy made on Windows has them",
         crlf(BANNER + running("a") + "\tFailure: Freeing 0 (NULL)\n" + VERDICT_OK + summary(1, 0)),
         0,
         "testsuite \"unit\" tests=1 failures=0 errors=0\ncase \"a\" passed\n"
         "  out \"Failure: Freeing 0 (NULL)\"\n"},
        {"not a report", "Segmentation fault\n", 2,
         "testsuite \"unit\" tests=1 failures=0 errors=1\n" + run_case(no_report) + "err \"" +
             no_report + "\"\n"},
        {"empty input", "", 2,
         "testsuite \"unit\" tests=1 failures=0 errors=1\n" + run_case(no_report) + "err \"" +
             no_report + "\"\n"},
    };
}

// The exit status, the parsed XML and standard output are checked with EXPECT, so one wrong row
// shows all its differences and the rows after it still run.
TEST_F(VetkitJunit, JudgesReportsFromStandardInput) {
    for (const ReportCase& c : report_cases()) {
        SCOPED_TRACE(c.label);
        const JunitRun run_result = run({"--name", "unit"}, c.report);
        EXPECT_EQ(run_result.exit_status, c.exit_status);
        EXPECT_EQ(run_result.summary, c.summary);
        EXPECT_EQ(run_result.output, "") << "only the -- mode passes the report through";
    }
}

// A skipped test is a <skipped> with its reason; a run whose every test skipped exits 77, which
// ctest reads as skipped. The summary's count of skipped tests must agree with the marks.
TEST_F(VetkitJunit, ReadsSkippedTestsAndTheirCount) {
    // Expected lines of the skipped test "a", shared by the rows below. The reason is its message,
    // and what the test printed follows as an out line of its own.
    const std::string skip_a = "case \"a\" skipped\n  message \"needs 64 cores\"\n";
    const std::string line_3 = "Failure (file: f.cpp, line 3): b: Expected 3, actual 4. size";
    // The numbers given to report() after the body are the tests, the failures and the skips that
    // its summary claims, so a row can make them disagree with the marks. One skipped test with a
    // claim of 1, 0 and no skips gives "counts 0 skipped tests, the report marks 1" and status 2
    // instead of 77. The expected suite line has skipped= just where a test was marked as skipped,
    // not where the summary merely claims one.
    const ReportCase kCases[] = {
        {"every test skipped",
         report(skipped("a", "needs 64 cores") + skipped("b", "no network"), 2, 0, 2), 77,
         "testsuite \"unit\" tests=2 failures=0 errors=0 skipped=2\n" + skip_a +
             "case \"b\" skipped\n  message \"no network\"\n"},
        {"a skip and a pass", report(skipped("a", "needs 64 cores") + passing("b"), 2, 0, 1), 0,
         "testsuite \"unit\" tests=2 failures=0 errors=0 skipped=1\n" + skip_a +
             "case \"b\" passed\n"},
        {"a skip and a failure",
         report(skipped("a", "needs 64 cores") + failing("b", "\n\t" + line_3), 2, 1, 1), 1,
         "testsuite \"unit\" tests=2 failures=1 errors=0 skipped=1\n" + skip_a +
             "case \"b\" failure assertion\n  message \"" + line_3 + "\"\n  text \"" + line_3 +
             "\"\n"},
        {"what a skipped test printed is its output",
         report(skipped("a", "needs 64 cores", "seed=1\n"), 1, 0, 1), 77,
         "testsuite \"unit\" tests=1 failures=0 errors=0 skipped=1\n" + skip_a +
             "  out \"seed=1\"\n"},
        {"no test at all is no skip", report("", 0, 0), 0,
         "testsuite \"unit\" tests=0 failures=0 errors=0\n"},
        {"summary without its skipped count", report(skipped("a", "needs 64 cores"), 1, 0), 2,
         "testsuite \"unit\" tests=2 failures=0 errors=1 skipped=1\n" + skip_a +
             run_case("the summary counts 0 skipped tests, the report marks 1") +
             "err \"the summary counts 0 skipped tests, the report marks 1\"\n"},
        {"summary counts a skip that no test has", report(passing("a"), 1, 0, 1), 2,
         "testsuite \"unit\" tests=2 failures=0 errors=1\ncase \"a\" passed\n" +
             run_case("the summary counts 1 skipped tests, the report marks 0") +
             "err \"the summary counts 1 skipped tests, the report marks 0\"\n"},
    };
    // Status 77 needs at least one test and no other outcome: a pass beside the skip gives 0, a
    // failure gives 1, and a report with no test gives 0.
    for (const ReportCase& c : kCases) {
        SCOPED_TRACE(c.label);
        // Alike in colour and, as a program told to write none writes it, without.
        for (const std::string& report : {c.report, uncoloured(c.report)}) {
            // Inside this loop `report` is the string being tried and hides the helper report()
            // that built the table, so the helper cannot be called here.
            const JunitRun run_result = run({"--name", "unit"}, report);
            EXPECT_EQ(run_result.exit_status, c.exit_status);
            EXPECT_EQ(run_result.summary, c.summary);
        }
    }
}

// A program told to write no colour writes the same report without the escape sequences.
TEST_F(VetkitJunit, JudgesReportsWithoutColourAlike) {
    // The expected status and summary are taken over unchanged from the coloured rows. A verdict,
    // a name or an output line that was recognised by its escape sequence alone would differ here.
    for (const ReportCase& c : report_cases()) {
        SCOPED_TRACE(c.label);
        const JunitRun run_result = run({"--name", "unit"}, uncoloured(c.report));
        EXPECT_EQ(run_result.exit_status, c.exit_status);
        EXPECT_EQ(run_result.summary, c.summary);
    }
}

// Names and messages with markup characters, control characters, NULs, invalid UTF-8 and
// 1,000-character lines: escaped or replaced by U+FFFD, colour codes removed, valid UTF-8 kept.
TEST_F(VetkitJunit, KeepsHostileNamesAndMessagesWellFormed) {
    // Long enough that a fixed-size line buffer or a shortened message would show. It ends both
    // the name and the message and is also the whole name of the second test.
    const std::string long_text(1000, 'x');
    // The NUL is appended as a string of its own, because a NUL inside the literal would end it
    // when the std::string is built from it. The bytes \xed\xa0\x80 have the form of UTF-8 but
    // encode a surrogate, which UTF-8 does not allow, while \xc3\xa9 is a valid two-byte
    // character.
    const std::string name = std::string("q\"<&>'\x01\x7f\r\xff\xfe\xc3\xa9\xed\xa0\x80") +
                             std::string(1, '\0') + long_text;
    // Traced byte by byte: \x01 becomes one U+FFFD, \x7f stays since XML 1.0 allows it, and the
    // carriage return survives, which takes a character reference because a parser turns a bare
    // one into a line feed. \xff and \xfe give one U+FFFD apiece, \xc3\xa9 stays U+00E9, and the
    // last four are the three surrogate bytes and the NUL.
    const std::string name_json = "q\\\"<&>'\\ufffd\\u007f\\r\\ufffd\\ufffd\\u00e9\\ufffd\\ufffd"
                                  "\\ufffd\\ufffd" +
                                  long_text;
    // "]]>" may not stand unescaped in XML text, and "&amp;" has to come back as those five
    // characters rather than as a lone ampersand. The two complete colour codes sit next to a lone
    // escape byte, so that removing the codes is told apart from replacing the byte.
    const std::string message = "Failure (file: f.cpp, line 1): n: ]]> <tag a=\"1\"> &amp; \x1b[1m"
                                "bold\x1b[m \x1b lone\x0b\t" +
                                long_text;
    // The colour codes around "bold" are gone without a trace, the lone escape byte and the
    // vertical tab are each one U+FFFD, and the tab is kept, as XML allows it. The doubled
    // backslashes are the escapes that the summary prints.
    const std::string message_json =
        "Failure (file: f.cpp, line 1): n: ]]> <tag a=\\\"1\\\"> &amp; "
        "bold \\ufffd lone\\ufffd\\t" +
        long_text;
    // A plain test follows the hostile one, so a name or message that swallowed the rest of the
    // report would lose it and fail the count of 2.
    const std::string report = BANNER + running(name) + "\n\t" + message + VERDICT_FAIL +
                               passing(long_text) + summary(2, 1);
    // The suite name comes from the command line instead of the report and is written as an
    // attribute, so it needs the same escaping on its own path.
    const JunitRun run_result = run({"--name", "<suite & \"name\">"}, report);
    EXPECT_EQ(run_result.exit_status, 1);
    EXPECT_EQ(run_result.summary,
              "testsuite \"<suite & \\\"name\\\">\" tests=2 failures=1 errors=0\n"
              "case \"" +
                  name_json + "\" failure assertion\n  message \"" + message_json +
                  "\"\n  text \"" + message_json + "\"\ncase \"" + long_text + "\" passed\n");
}

// Reports glued together from the fragments that steer the reader, and bytes that XML cannot
// hold: whatever comes in, the XML is well-formed and lists as many test cases as it counts.
TEST_F(VetkitJunit, WritesWellFormedXmlForAnyReport) {
    // Among them are pieces of the report's own texts, cut-off escape sequences, and bytes such as
    // \xf4\x90\x80\x80, which would encode a value above U+10FFFF. Joined at random they give
    // marks out of order, such as a verdict without a test or a total without its number.
    const std::vector<std::string> fragments = {BANNER,
                                                RUNNING,
                                                NAME_END,
                                                VERDICT_OK,
                                                VERDICT_FAIL,
                                                "\n\tFailure (file: f, line 1): n: m",
                                                "\tFailure: Freeing 0 (NULL)\n",
                                                ": stopped by signal ",
                                                TOTALS,
                                                "2",
                                                SUMMARY_FAILED,
                                                "\x1b[",
                                                "\x1b",
                                                std::string(1, '\0'),
                                                "\xff",
                                                "\xed\xa0\x80",
                                                "\xf4\x90\x80\x80",
                                                "<&\"'>",
                                                "\r\n",
                                                "\xc3\xa9",
                                                "]]>",
                                                "\n",
                                                "x"};
    // A fixed start value gives the same reports on each run, so a failure can be repeated from
    // the report index in the trace. The state carries on from one report to the next, which makes
    // the twelve reports differ.
    unsigned state = 12345;
    for (int report_index = 0; report_index < 12; ++report_index) {
        // Starting with the banner gets the text treated as a report; without it a mix could be
        // turned away as holding none and test little of the reader.
        std::string report = BANNER;
        for (int i = 0; i < 400; ++i) {
            // A linear congruential step. The product wraps modulo 2 to the power of the width of
            // unsigned, which is defined for unsigned types; with a signed state the overflow
            // would be undefined.
            state = state * 1103515245U + 12345U;
            // The low bits of such a generator repeat after short periods, so the index is taken
            // from bit 16 upwards.
            report += fragments[(state >> 16U) % fragments.size()];
        }
        SCOPED_TRACE(report_index);
        const JunitRun run_result = run({}, report);
        // What a random mix amounts to is not known beforehand, so just the range is checked. No
        // fragment marks a test as skipped, which is why 77 is not among the allowed values.
        EXPECT_GE(run_result.exit_status, 0);
        EXPECT_LE(run_result.exit_status, 2);
        // rfind with position 0 can match at the start alone, so this asks whether the summary
        // begins with the text. Without --name and without a program the suite is called "vetkit".
        // It is an ASSERT because the fixed offset below counts on this prefix.
        ASSERT_EQ(run_result.summary.rfind("testsuite \"vetkit\" tests=", 0), 0U)
            << run_result.summary;
        // The prefix testsuite "vetkit" tests= is 25 characters long, so the number starts at 25
        // and runs to the next space: "tests=12 failures=3" gives "12".
        const std::string tests_attribute =
            run_result.summary.substr(25, run_result.summary.find(' ', 25) - 25);
        int cases = 0;
        // Names and texts are printed with their line feeds escaped, so a line that starts with
        // "case " is a test case and cannot come from the random content.
        for (std::size_t at = run_result.summary.find("\ncase "); at != std::string::npos;
             at = run_result.summary.find("\ncase ", at + 1)) {
            ++cases;
        }
        // The count that the writer put in the attribute is compared with the cases the parser
        // found, as text, so an empty or malformed number fails too.
        EXPECT_EQ(tests_attribute, std::to_string(cases));
    }
}

// One program run after "--" and what is expected of it. Unlike a report on standard input, a
// program also has an end of its own, an exit status or a signal, which has to agree with what it
// printed.
struct ProgramCase {
    const char* label;
    // Must not be empty: the test takes the first element as the program and the rest as its
    // arguments.
    std::vector<std::string> command; // the program and its arguments
    int exit_status;
    std::string summary;     // junit_summary.py's lines for the suite "subject"
    std::string error_lines; // vetkit-junit's standard error
};

// A shell that prints `report` and then runs `script`, e.g. "exit 3".
std::vector<std::string> shell_printing(const std::string& report, const std::string& script) {
    // After the script, "sh" becomes $0 and the report $1. Printing it through '%s' keeps percent
    // signs, backslashes and escape bytes in the report as they are, and adds no line feed, so the
    // output can stop in the middle of a line as that of a dying program does.
    return {"/bin/sh", "-c", "printf '%s' \"$1\"; " + script, "sh", report};
}

// Each row pairs a report with a way of ending. The failures in the report decide over a status of
// 0, which gives 1, while a status of 3 with no failure in the report explains nothing and gives
// 2.
std::vector<ProgramCase> program_cases() {
    const std::string fails =
        "case \"fails\" failure assertion\n"
        "  message \"Failure (file: subject.cpp, line 2): fails: fails on purpose\"\n"
        "  text \"Failure (file: subject.cpp, line 2): fails: fails on purpose\"\n";
    const std::string subject = JUNIT_SUBJECTS_PATH;
    const std::string two_passed = "case \"passes\" passed\ncase \"passes_again\" passed\n";
    // The part after the colon is the system's text for ENOENT. This cause already names the
    // program, so the err line has no second program name before it as the other causes of a run
    // have.
    const std::string missing = "cannot run /nonexistent/program: No such file or directory";
    // Two rows expect standard error to start with a line feed: there the program stopped right
    // after a "Running test" text, and the message would otherwise continue that line where both
    // streams reach one terminal. After a whole report the message starts at once.
    return {
        {"pass",
         {subject, "pass"},
         0,
         "testsuite \"subject\" tests=2 failures=0 errors=0\n" + two_passed,
         ""},
        {"fail, exit status 1 after the failure",
         {subject, "fail"},
         1,
         "testsuite \"subject\" tests=3 failures=1 errors=0\ncase \"passes\" passed\n" + fails +
             "case \"passes_again\" passed\n",
         ""},
        {"fail, exit status 0",
         {subject, "fail-exit-0"},
         1,
         "testsuite \"subject\" tests=3 failures=1 errors=0\ncase \"passes\" passed\n" + fails +
             "case \"passes_again\" passed\n",
         ""},
        {"exit status 3 after a report with no failure",
         {subject, "exit-3"},
         2,
         "testsuite \"subject\" tests=3 failures=0 errors=1\n" + two_passed +
             run_case("exited with status 3") + "err \"" + subject + ": exited with status 3\"\n",
         "vetkit-junit: " + subject + ": exited with status 3\n"},
        {"a signal after the summary",
         {subject, "die-after-run"},
         2,
         "testsuite \"subject\" tests=3 failures=0 errors=1\n" + two_passed +
             run_case("died by signal SIGKILL after its summary") + "err \"" + subject +
             ": died by signal SIGKILL after its summary\"\n",
         "vetkit-junit: " + subject + ": died by signal SIGKILL after its summary\n"},
        {"a signal inside a test",
         {subject, "die-inside-test"},
         2,
         "testsuite \"subject\" tests=2 failures=0 errors=1\ncase \"passes\" passed\n"
         "case \"dies\" error cut short\n  message \"stopped by signal SIGKILL\"\n"
         "  text \"\"\nerr \"the run ended inside test dies: stopped by signal SIGKILL\"\n",
         "\nvetkit-junit: the run ended inside test dies: stopped by signal SIGKILL\n"},
        {"exit 3 inside a test", shell_printing(BANNER + running("test_exits"), "exit 3"), 2,
         "testsuite \"subject\" tests=1 failures=0 errors=1\ncase \"test_exits\" error cut short\n"
         "  message \"exited with status 3\"\n  text \"\"\n"
         "err \"the run ended inside test test_exits: exited with status 3\"\n",
         "\nvetkit-junit: the run ended inside test test_exits: exited with status 3\n"},
        {"no report, exit status 1",
         {"/bin/false"},
         2,
         "testsuite \"subject\" tests=1 failures=0 errors=1\n" +
             run_case("printed no report; exited with status 1") +
             "err \"/bin/false: printed no report; exited with status 1\"\n",
         "vetkit-junit: /bin/false: printed no report; exited with status 1\n"},
        {"a program that cannot run",
         {"/nonexistent/program"},
         2,
         "testsuite \"subject\" tests=1 failures=0 errors=1\n" + run_case(missing) + "err \"" +
             missing + "\"\n",
         "vetkit-junit: " + missing + "\n"},
    };
}

TEST_F(VetkitJunit, RunsAProgramAndNamesEveryCauseOfAnUntrustedRun) {
    for (const ProgramCase& c : program_cases()) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> args = {"--name", "subject", "--"};
        // All that follows "--" belongs to the program, so its own arguments go last and are not
        // read as options of vetkit-junit.
        args.insert(args.end(), c.command.begin(), c.command.end());
        const JunitRun run_result = run(args);
        EXPECT_EQ(run_result.exit_status, c.exit_status);
        EXPECT_EQ(run_result.summary, c.summary);
        EXPECT_EQ(run_result.errors, c.error_lines);
        const std::vector<std::string> program_args(c.command.begin() + 1, c.command.end());
        // The program is run a second time without vetkit-junit and the two outputs must be equal
        // byte for byte. A subject added to the table therefore has to print the same on each run,
        // with no times, process ids or addresses.
        EXPECT_EQ(run_result.output, run_program(c.command.front(), program_args).output)
            << "the report passes through";
    }
}

// A hanging test is stopped with its program after --timeout; the XML names it as an error.
TEST_F(VetkitJunit, StopsAProgramThatRunsPastItsTimeout) {
    const std::string subject = JUNIT_SUBJECTS_PATH;
    // The bound is one second, the smallest value that --timeout takes, to keep the test short.
    const JunitRun run_result = run({"--name", "subject", "--timeout", "1", "--", subject, "hang"});
    EXPECT_EQ(run_result.exit_status, 2);
    EXPECT_EQ(run_result.summary,
              "testsuite \"subject\" tests=2 failures=0 errors=1\ncase \"passes\" passed\n"
              "case \"hangs\" error cut short\n  message \"stopped after the timeout of 1 s\"\n"
              "  text \"\"\nerr \"the run ended inside test hangs: stopped after the timeout of "
              "1 s\"\n");
    EXPECT_EQ(
        run_result.errors,
        "\nvetkit-junit: the run ended inside test hangs: stopped after the timeout of 1 s\n");
    // The last text before the hang has no line feed. That it is in the output shows that
    // vetkit-junit passes text on without waiting for the line to end.
    const std::string tail = running("hangs");
    EXPECT_EQ(run_result.output.substr(run_result.output.size() - tail.size()), tail);
}

// The seconds of each test case in junit_summary.py's --times lines.
std::vector<std::pair<std::string, double>> case_times(const std::string& lines) {
    std::vector<std::pair<std::string, double>> times;
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        // The number follows the last space; the first space would not do, since a name may hold
        // spaces itself.
        const std::size_t last_space = line.rfind(' ');
        if (line.rfind("time \"", 0) == 0 && last_space != std::string::npos) {
            // The name starts after the six characters of time " and ends before the closing
            // quote, which stands just ahead of the last space. In time "a b" 0.25 the last space
            // is at 10, so the name is 10 - 7 = 3 characters from 6, and the number starts at 11.
            times.emplace_back(line.substr(6, last_space - 7),
                               std::strtod(line.c_str() + last_space + 1, nullptr));
        }
    }
    return times;
}

// Each test's time runs from its name to its verdict; its name is what its "Running test" text
// names, even when the name holds " ..." and the test prints straight after it.
TEST_F(VetkitJunit, TimesEachTestAndKeepsItsOutputOutOfItsName) {
    constexpr double SLEEP_SECONDS = 0.3; // the sleeping test's sleep in junit_subjects
    // A time runs between the arrivals of two texts, so a reader that a busy machine let see the
    // start late measures less than the sleep; half of it still shows the sleep counted.
    constexpr double SLEEP_SEEN = SLEEP_SECONDS / 2;
    // The sleeping test has " ..." in its name and prints "loading ..." right after it, so the
    // first and the last " ..." on its line would both give a wrong name.
    const JunitRun run_result =
        run({"--name", "subject", "--", JUNIT_SUBJECTS_PATH, "sleep-print"});
    EXPECT_EQ(run_result.exit_status, 0);
    EXPECT_EQ(run_result.summary, "testsuite \"subject\" tests=4 failures=0 errors=0\n"
                                  "case \"passes\" passed\n"
                                  "case \"sleeps ... then prints\" passed\n"
                                  "  out \"loading ...\"\n"
                                  "case \"prints\" passed\n"
                                  "  out \"seed=386\\nsecond line\"\n"
                                  "case \"passes_again\" passed\n");
    // The file is read a second time, now with its times. The summary compared above is without
    // them, because a measured time differs from run to run and could not be compared as exact
    // text.
    const std::string lines = summary_of(xml_path(), true);
    const auto times = case_times(lines);
    // An ASSERT, since the checks below index up to times[3].
    ASSERT_EQ(times.size(), 4U) << lines;
    EXPECT_EQ(times[1].first, "sleeps ... then prints");
    EXPECT_GE(times[1].second, SLEEP_SEEN) << lines;
    // The last test runs after the sleep and does next to nothing. If its time were counted from
    // the start of the run, it would contain the sleep and be the longer one.
    EXPECT_LT(times[3].second, times[1].second) << "a time counts from the test's own start";
    const std::size_t suite_at = lines.find("suite-time ");
    ASSERT_NE(suite_at, std::string::npos) << lines;
    // "suite-time " is 11 characters long, so the number starts there. The suite contains the
    // sleeping test and so takes at least as long as that test was seen to.
    EXPECT_GE(std::strtod(lines.c_str() + suite_at + 11, nullptr), SLEEP_SEEN);
}

// A user's own program on vetkit_main, with tests that pass, fail, throw, sleep and print: seven
// test cases, each with its time, the printing test under its own name with its output apart.
TEST_F(VetkitJunit, ShowsAUserProgramAsItsTestsRan) {
    constexpr double SLEEP_SEEN = 0.3 / 2; // half test_sleep's sleep in user_suite, as above
    const JunitRun run_result = run({"--name", "user", "--", USER_SUITE_PATH});
    EXPECT_EQ(run_result.exit_status, 1);
    // The program fails three tests, yet nothing is reported on standard error: its end agrees
    // with the failures in its report, so the run has no problem to name.
    EXPECT_EQ(run_result.errors, "");
    const std::string lines = summary_of(xml_path(), true);
    const auto times = case_times(lines);
    std::vector<std::string> names;
    for (const auto& [name, seconds] : times) {
        names.push_back(name);
    }
    // The names are compared as a whole list, which checks their order as well, and so that index
    // 4 below really is test_sleep.
    EXPECT_EQ(names, (std::vector<std::string>{"test_pass", "test_fail", "test_throw_runtime_error",
                                               "test_throw_int", "test_sleep", "test_print",
                                               "test_pass_later"}));
    ASSERT_EQ(times.size(), 7U) << lines;
    EXPECT_GE(times[4].second, SLEEP_SEEN) << lines;
    // Pieces of the summary are looked for instead of the whole. The last piece spans three cases
    // on purpose: it shows that "seed=386" belongs to test_print and that nothing was added to the
    // tests beside it.
    for (const char* expected :
         {"testsuite \"user\" tests=7 failures=3 errors=0\ncase \"test_pass\" passed\n",
          "case \"test_throw_runtime_error\" failure exception\n"
          "  message \"Failure: test_throw_runtime_error: threw std::runtime_error: boom\"\n",
          "case \"test_throw_int\" failure exception\n"
          "  message \"Failure: test_throw_int: threw int\"\n",
          "case \"test_sleep\" passed\ncase \"test_print\" passed\n  out \"seed=386\"\n"
          "case \"test_pass_later\" passed\n"}) {
        EXPECT_NE(run_result.summary.find(expected), std::string::npos) << expected << "\nin\n"
                                                                        << run_result.summary;
    }
    EXPECT_EQ(run_result.summary.find("bad "), std::string::npos) << run_result.summary;
}

// The program's report in colour and without, shuffled and repeated: one reading.
TEST_F(VetkitJunit, ReadsAProgramInColourOrNotShuffledAndRepeated) {
    // The list already ends with the program, so options appended to it come after "--" and go to
    // the user's program, not to vetkit-junit.
    const std::vector<std::string> program = {"--name", "user", "--", USER_SUITE_PATH};
    const auto run_with = [&](std::initializer_list<const char*> options) {
        std::vector<std::string> args = program;
        args.insert(args.end(), options.begin(), options.end());
        return run(args);
    };
    const JunitRun plain = run_with({"--color=never"});
    const JunitRun coloured = run_with({"--color=always"});
    EXPECT_EQ(plain.exit_status, 1);
    EXPECT_EQ(coloured.exit_status, 1);
    // The two summaries can be compared directly because they hold no times.
    EXPECT_EQ(coloured.summary, plain.summary);
    // The fixed seed gives the same order on each run. Two rounds of seven tests with three
    // failures make 14 tests and 6 failures, so repeated names are counted as separate cases and
    // not merged.
    const JunitRun shuffled = run_with({"--shuffle", "--seed", "3", "--repeat", "2"});
    EXPECT_EQ(shuffled.exit_status, 1);
    // Just the first line is checked, as the cases after it come in shuffled order.
    EXPECT_EQ(shuffled.summary.rfind("testsuite \"user\" tests=14 failures=6 errors=0\n", 0), 0U)
        << shuffled.summary;
}

TEST_F(VetkitJunit, JudgesTheWholeDriverAndNamesTheSuiteAfterTheProgram) {
    // The names come from the same helper header as the expected report, so a test added to the
    // driver needs no change here.
    const std::vector<std::string> names = expected_test_names("");
    std::string summary = "testsuite \"test_driver\" tests=" + std::to_string(names.size()) +
                          " failures=0 errors=0\n";
    for (const std::string& name : names) {
        summary += "case \"" + name + "\" passed\n";
    }
    // No --name is given, so the suite takes its name from the program's path, here "test_driver".
    const JunitRun run_result = run({"--", TEST_DRIVER_PATH});
    EXPECT_EQ(run_result.exit_status, 0);
    EXPECT_EQ(run_result.output, expected_report());
    EXPECT_EQ(run_result.summary, summary);
    EXPECT_EQ(run_result.errors, "");
}

TEST_F(VetkitJunit, SaysWhyAnOutputFileCannotBeWritten) {
    // The report itself is whole and passing and would give 0, so the 2 comes from the file alone.
    // The false goes with a test that names its own -o, here in a directory that does not exist.
    const JunitRun run_result =
        run({"-o", dir_ + "/no/such/dir/out.xml"}, BANNER + passing("a") + summary(1, 0), false);
    EXPECT_EQ(run_result.exit_status, 2);
    EXPECT_EQ(run_result.errors, "vetkit-junit: cannot write " + dir_ +
                                     "/no/such/dir/out.xml: No such file or directory\n");
}

TEST_F(VetkitJunit, RefusesAWrongCommandLineNamingTheArgumentAndWhy) {
    // Shared by the two rows with a stray argument, one alone and one after a valid option, so the
    // check does not depend on where it stands.
    const std::string not_an_option =
        ": not an option; the report comes on standard input, a program to run goes after --";
    const std::string seconds = " is not a whole number of seconds from 1 to 1000000";
    // Each row is a command line and the first line of the complaint about it. In the row with
    // "--timeout" followed by "--", the "--" is not taken as the value but leaves the option
    // without one. The value is accepted both as the next argument and after "=", and both forms
    // appear.
    const std::vector<std::pair<std::vector<std::string>, std::string>> wrong = {
        {{"--"}, "--: no PROGRAM after it"},
        {{"-x"}, "\"-x\": no such option"},
        {{"--name"}, "--name: needs a suite name"},
        {{"--name", "a", "--name=b"}, "--name: given twice"},
        {{"report.txt"}, "\"report.txt\"" + not_an_option},
        {{"--name", "s", "extra"}, "\"extra\"" + not_an_option},
        {{"--timeout", "abc", "--", "p"}, "--timeout: \"abc\"" + seconds},
        {{"--timeout", "0", "--", "p"}, "--timeout: \"0\"" + seconds},
        {{"--timeout=1.5", "--", "p"}, "--timeout: \"1.5\"" + seconds},
        {{"--timeout", "--", "p"}, "--timeout: needs a number of seconds"},
        {{"--timeout", "2"}, "--timeout: only for a PROGRAM run after --"},
    };
    for (const auto& [args, message] : wrong) {
        SCOPED_TRACE(message);
        const JunitRun run_result = run(args);
        EXPECT_EQ(run_result.exit_status, 2);
        // Just the first line is compared; the usage text that follows is looked for separately,
        // so changing its wording does not break these rows.
        EXPECT_EQ(run_result.errors.substr(0, run_result.errors.find('\n')),
                  "vetkit-junit: " + message);
        EXPECT_NE(run_result.errors.find("\nusage: vetkit-junit"), std::string::npos);
        // The summary starts with "cannot read" because there is no XML to parse: the command line
        // is refused before an output file is created.
        EXPECT_EQ(run_result.summary.rfind("cannot read", 0), 0U) << "no file is written";
    }
}

TEST_F(VetkitJunit, HelpListsEveryOptionAndExitStatus) {
    const JunitRun run_result = run({"--help"}, "", false);
    EXPECT_EQ(run_result.exit_status, 0);
    // The option texts start with a line feed and two spaces, so they match an entry at the start
    // of a line and not a mention inside a sentence.
    for (const char* text :
         {"\n  -o FILE, --output FILE ", "\n  --name SUITE ", "\n  --timeout SECONDS ",
          "\n  -h, --help ", "\n  -- PROGRAM [ARGS...] ", "\nExit status:\n", "\n  0  ", "\n  1  ",
          "\n  2  ", "wrong command line", "cannot be written", "SIGINT, SIGTERM and SIGHUP"}) {
        EXPECT_NE(run_result.output.find(text), std::string::npos) << text;
    }
}

// With a terminal on standard input, a user who forgot "< report" is told what it waits for.
TEST_F(VetkitJunit, SaysItWaitsWhenStandardInputIsATerminal) {
    // A pseudo-terminal as standard input and error; Ctrl-D once the message is there.
    const char* const on_a_terminal = R"(
import os, pty, select, sys
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
seen = b""
while b"waiting" not in seen and select.select([fd], [], [], 2)[0]:
    seen += os.read(fd, 4096)
os.write(fd, b"\x04")
while select.select([fd], [], [], 2)[0]:
    try:
        seen += os.read(fd, 4096)
    except OSError:
        break
print(seen.decode(errors="replace"))
print("status", os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))
)";
    // With -c, Python's sys.argv[1] is the path of vetkit-junit, which the child of the fork runs
    // with the pseudo-terminal as its standard streams. The Ctrl-D on an empty line is an end of
    // file to the reader. On Linux reading the master side then fails with an I/O error once the
    // child is gone, which ends the second loop.
    const std::string seen =
        run_program(PYTHON3_PATH, {"-c", on_a_terminal, VETKIT_JUNIT_PATH}).output;
    EXPECT_NE(seen.find("vetkit-junit: waiting for a VetKit report on standard input"),
              std::string::npos)
        << seen;
    // After the end of file the input was empty, so the run ends as any input without a report
    // does, with 2 and not with 0.
    EXPECT_NE(seen.find("status 2"), std::string::npos) << seen;
}

// A program whose own processes hold its output or outlive it: its whole process group is
// stopped, within about a second of the bound, the file is written and no process is left.
struct GroupCase {
    // Used as part of a GoogleTest test name, so it may hold letters, digits and underscores but
    // no spaces, and has to differ from the other labels.
    const char* label;   // also the test's name
    const char* timeout; // empty: none
    // Passed to the shell as "$1" and printed before the script goes on, so the report has arrived
    // whichever way the processes behave afterwards.
    std::string report;  // what the program prints first
    // The rest of the shell script; it starts a process and writes that process's id to "$2".
    std::string script;
    std::string summary;
};

// The process whose id the program wrote to `pid_path` is gone (and is killed if it is not).
void expect_gone(const std::string& pid_path) {
    std::istringstream pid_file(read_file(pid_path));
    pid_t process = 0;
    // The ASSERT leaves this function before kill is reached. That matters: with a process id of
    // 0, kill would address the test's own process group.
    ASSERT_TRUE(pid_file >> process) << "the program wrote no process id";
    // Signal 0 sends nothing and just tells whether the process exists. It also succeeds for a
    // process that has ended but has not been waited for, so the process must have been reaped as
    // well.
    const bool left = kill(process, 0) == 0;
    EXPECT_FALSE(left) << "process " << process << " is still running";
    if (left) {
        // The test has failed by now; this keeps its sleeper from running on into the tests that
        // follow.
        kill(process, SIGKILL);
    }
}

// The case's name where ctest lists the test.
void PrintTo(const GroupCase& c, std::ostream* out) {
    *out << c.label;
}

class VetkitJunitGroup : public VetkitJunit, public testing::WithParamInterface<GroupCase> {};

// The summary of a run that stopped inside its one test. The cause stands twice, as the message of
// the test and in the line on standard error, and no case is added for the run.
std::string cut_short_by(const std::string& cause) {
    return "testsuite \"group\" tests=1 failures=0 errors=1\ncase \"test_hangs\" error cut short\n"
           "  message \"" +
           cause + "\"\n  text \"\"\nerr \"the run ended inside test test_hangs: " + cause + "\"\n";
}

// The summary of a run whose report is whole but whose program left something wrong behind. The
// passing test stays passed and the run gets a case of its own, hence tests=2; the err line names
// /bin/sh, the program that was run.
std::string run_problem(const std::string& cause) {
    return "testsuite \"group\" tests=2 failures=0 errors=1\ncase \"a\" passed\n" +
           run_case(cause) + "err \"/bin/sh: " + cause + "\"\n";
}

// These three strings stand before GROUP_CASES because objects of one source file are initialised
// in the order of their definitions, and the table copies them while it is being built.
const std::string HANGS = BANNER + running("test_hangs");
const std::string WHOLE = BANNER + passing("a") + summary(1, 0);
const std::string TIMED_OUT = "stopped after the timeout of 1 s";

// Rows that end in "wait" hang until the timeout; rows that end in "exit 0" finish with a good
// report and leave the sleeper behind. An ignored SIGTERM is inherited by the sleeper, so that row
// needs a stronger signal. A background job of a script is no group leader, so setsid does not
// fork and $! is the id of the sleep itself.
const GroupCase GROUP_CASES[] = {
    {"GrandchildHoldsTheOutputPastTheTimeout", "1", HANGS, "sleep 12 & echo $! > \"$2\"; wait",
     cut_short_by(TIMED_OUT)},
    {"GrandchildWithItsOutputElsewherePastTheTimeout", "1", HANGS,
     "sleep 12 >/dev/null & echo $! > \"$2\"; wait", cut_short_by(TIMED_OUT)},
    {"ProgramIgnoresSigtermAndHasClosedItsOutput", "1", HANGS,
     "trap '' TERM; exec >&-; sleep 12 & echo $! > \"$2\"; wait", cut_short_by(TIMED_OUT)},
    {"GrandchildHoldsTheOutputAfterTheProgramExited", "", WHOLE,
     "sleep 12 & echo $! > \"$2\"; exit 0",
     run_problem("left processes behind: its output was still held open 1 s after it ended, and "
                 "what it started was stopped")},
    {"NewSessionHoldsTheOutputPastTheTimeout", "1", HANGS,
     "setsid sleep 12 & echo $! > \"$2\"; wait", cut_short_by(TIMED_OUT)},
    {"DaemonInANewSessionAfterTheProgramExited", "", WHOLE,
     "setsid sleep 12 </dev/null >/dev/null 2>&1 & echo $! > \"$2\"; exit 0",
     run_problem("left processes behind, which were still running 1 s after it ended and were "
                 "stopped")},
    {"GrandchildRunsOnAfterTheProgramExited", "", WHOLE,
     "sleep 12 >/dev/null 2>&1 & echo $! > \"$2\"; exit 0",
     run_problem(
         "left processes behind, which were still running 1 s after it ended and were stopped")},
};

TEST_P(VetkitJunitGroup, StopsTheWholeGroupWithinASecondOrTwo) {
    const GroupCase& c = GetParam();
    const std::string pid_path = dir_ + "/pid";
    std::vector<std::string> args = {"--name", "group"};
    // Without --timeout the run has no bound of its own, so those rows show that processes left
    // behind are dealt with once the program has ended.
    if (*c.timeout != '\0') {
        args.insert(args.end(), {"--timeout", c.timeout});
    }
    // The script sees the report as "$1" and the path for the process id as "$2"; the "sh" before
    // them fills $0.
    args.insert(args.end(), {"--", "/bin/sh", "-c", "printf '%s' \"$1\"; " + c.script, "sh",
                             c.report, pid_path});
    // A steady clock, so that setting the system time during the test cannot change the measured
    // span.
    const auto start = std::chrono::steady_clock::now();
    const JunitRun run_result = run(args);
    const auto took = std::chrono::steady_clock::now() - start;
    // Holds for the rows whose program exits with 0 after a passing report too: leaving processes
    // behind is enough for a 2.
    EXPECT_EQ(run_result.exit_status, 2);
    EXPECT_EQ(run_result.summary, c.summary);
    // The grandchild sleeps 12 s: a run that waited for it took that long.
    EXPECT_LT(took, std::chrono::seconds(6));
    expect_gone(pid_path);
}

INSTANTIATE_TEST_SUITE_P(Cases, VetkitJunitGroup, testing::ValuesIn(GROUP_CASES),
                         [](const testing::TestParamInfo<GroupCase>& param_info) {
                             // Replaces the index that GoogleTest would use, so a failing row is
                             // named in the list of tests and can be picked by a filter.
                             return std::string(param_info.param.label);
                         });

// A program that moves itself out of its group (here into vetkit-junit's own) is still stopped
// on the timeout, and waited for.
TEST_F(VetkitJunit, StopsAProgramThatLeftItsProcessGroup) {
    // The program writes its own id here, not that of a child, since it is the program itself that
    // has to be gone.
    const std::string pid_path = dir_ + "/pid";
    const char* const leaves_its_group = R"(
import os, sys, time
os.setpgid(0, os.getpgid(os.getppid()))
open(sys.argv[2], "w").write(str(os.getpid()))
sys.stdout.write(sys.argv[1])
sys.stdout.flush()
time.sleep(12)
)";
    // A signal to the group that the program was started in no longer reaches it, so it has to be
    // stopped by its own id. The script flushes its text by hand because Python buffers standard
    // output on a pipe, and the text would otherwise not arrive before the timeout.
    const JunitRun run_result = run({"--name", "group", "--timeout", "1", "--", PYTHON3_PATH, "-c",
                                     leaves_its_group, HANGS, pid_path});
    EXPECT_EQ(run_result.exit_status, 2);
    EXPECT_EQ(run_result.summary, cut_short_by(TIMED_OUT));
    expect_gone(pid_path);
}

// A reader of vetkit-junit's output that never reads (a pipe whose read end this test holds)
// cannot hold the run past its timeout: the group is stopped and the file written all the same.
// Should vetkit-junit wait for the reader, `timeout` kills it after 6 s, and no file is written.
TEST_F(VetkitJunit, StopsOnTheTimeoutWhileItsOwnOutputIsNotRead) {
    int held[2] = {-1, -1};
    ASSERT_EQ(pipe(held), 0);
    const std::string pid_path = dir_ + "/pid";
    // Far more than the pipes between the program, vetkit-junit and the reader hold.
    const std::string script = "sleep 12 & echo $! > \"$2\"; printf '%s' \"$1\"; yes 'output of "
                               "the test' | head -c 4000000; wait";
    const auto start = std::chrono::steady_clock::now();
    // The outer shell points standard output at the pipe and then becomes `timeout` through exec;
    // "$@" is vetkit-junit with its arguments. The inner shell again gets the report as "$1" and
    // the path for the process id as "$2".
    const ProgramResult result =
        run_program("/bin/sh",
                    {"-c", "exec timeout -s KILL 6 \"$@\" >&" + std::to_string(held[1]), "sh",
                     VETKIT_JUNIT_PATH, "-o", xml_path(), "--name", "group", "--timeout", "1", "--",
                     "/bin/sh", "-c", script, "sh", HANGS, pid_path},
                    {std::nullopt, true});
    const auto took = std::chrono::steady_clock::now() - start;
    // The read end stays open until the run is over. Closed earlier, writing to the pipe would
    // fail at once instead of blocking, and the case would not be tested.
    close(held[0]);
    close(held[1]);
    EXPECT_EQ(result.exit_status, 2);
    // Above the timeout of 1 s with time for stopping the group, and below the 6 s after which
    // `timeout` would kill vetkit-junit.
    EXPECT_LT(took, std::chrono::seconds(4));
    // Just the start of the case is looked for, because the test also printed a long text of its
    // own, which this test does not compare.
    EXPECT_NE(summary_of(xml_path())
                  .find("case \"test_hangs\" error cut short\n  message \"" + TIMED_OUT + "\""),
              std::string::npos);
    expect_gone(pid_path);
}

// SIGINT, SIGTERM and SIGHUP sent to vetkit-junit reach the program's group; vetkit-junit then
// writes its file and ends by the same signal.
class VetkitJunitSignals : public VetkitJunit, public testing::WithParamInterface<int> {};

TEST_P(VetkitJunitSignals, PassesTheSignalOnToTheGroup) {
    const int signo = GetParam();
    const std::string pid_path = dir_ + "/pid";
    // A shell starts vetkit-junit in the background (with the signals' default handling, which
    // a shell's background job lacks for SIGINT), waits for the grandchild to be there, sends
    // the signal and prints how vetkit-junit ended.
    const std::string driver =
        "env --default-signal=INT,TERM,HUP \"$1\" -o \"$2\" --name group -- /bin/sh -c "
        "'printf \"%s\" \"$1\"; sleep 12 & echo $! > \"$2\"; wait' sh \"$3\" \"$4\" >/dev/null "
        "2>&1 & junit=$!\n"
        "until [ -s \"$4\" ]; do sleep 0.05; done\n"
        "kill -" +
        std::to_string(signo) + " $junit; wait $junit; echo $?";
    // Four arguments reach the outer shell: the program, the XML path, the report and the path for
    // the process id. The inner script is in single quotes, so its "$1" and "$2" are left for the
    // inner shell, which receives the outer "$3" and "$4". The loop waits for a file that is not
    // empty, so the signal is sent after the report was printed and the sleeper started.
    const ProgramResult result = run_program(
        "/bin/sh", {"-c", driver, "sh", VETKIT_JUNIT_PATH, xml_path(), HANGS, pid_path});
    // A shell gives 128 plus the signal's number for a process that a signal ended: SIGHUP 129,
    // SIGINT 130, SIGTERM 143.
    EXPECT_EQ(result.output, std::to_string(128 + signo) + "\n") << "ends by the signal";
    // sigabbrev_np, a GNU extension, gives the name without its prefix, such as "INT", so "SIG" is
    // put before it. The file is read after `wait` has returned and was therefore written before
    // vetkit-junit ended.
    EXPECT_EQ(summary_of(xml_path()),
              cut_short_by(std::string("stopped by signal SIG") + sigabbrev_np(signo) +
                           ", passed on from vetkit-junit"));
    expect_gone(pid_path);
}

INSTANTIATE_TEST_SUITE_P(Signals, VetkitJunitSignals, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& param_info) {
                             // Names the tests SIGINT, SIGTERM and SIGHUP instead of by the bare
                             // index.
                             return std::string("SIG") + sigabbrev_np(param_info.param);
                         });

} // namespace
