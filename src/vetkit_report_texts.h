// vetkit_report_texts.h - private: the fixed texts of a VetKit report, for the runner that prints
// them and for vetkit-junit, which reads them back.
#pragma once

#include <listlab/version.h>

#include <cstddef>
#include <string_view>

namespace vetkit::report_texts {

// The framework's version text, which the banner names: "VetKit v. " and the project's version.
inline constexpr char VERSION_TEXT[] = "VetKit v. " LISTLAB_VERSION_STRING;
// The length of `text`'s first word.
consteval std::size_t first_word_length(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0' && text[length] != ' ') {
        ++length;
    }
    return length;
}
// The banner's first word, whatever the version.
inline constexpr std::string_view FRAMEWORK(VERSION_TEXT, first_word_length(VERSION_TEXT));
// Ends the banner's line, after the version text.
inline constexpr char BANNER_END[] = ": Running tests\n";

// Starts a test's report; then the test's name and NAME_END.
inline constexpr char RUNNING[] = "Running test ";
inline constexpr char NAME_END[] = " ...";
// A verdict mark with the line end that closes a test's report.
inline constexpr char MARK_OK[] = "\x1b[32m OK\x1b[m\n";
inline constexpr char MARK_FAIL[] = "\x1b[31m ... FAIL\x1b[m\n";
// A skipped test's mark: then the reason and MARK_SKIPPED_END.
inline constexpr char MARK_SKIPPED[] = "\x1b[33m SKIPPED: ";
inline constexpr char MARK_SKIPPED_END[] = "\x1b[m\n";

// Every failure line starts with this, after a line end.
inline constexpr std::string_view FAILURE = "\tFailure";
// A failure line of the runner's own; then "<name>: <text>".
inline constexpr char RUNNER_FAILURE[] = "\tFailure: ";
// A failed assertion's line; then "<file>, line <n>): <name>: <message>".
inline constexpr char ASSERTION_FAILURE[] = "\tFailure (file: ";
static_assert(std::string_view(RUNNER_FAILURE).starts_with(FAILURE) &&
              std::string_view(ASSERTION_FAILURE).starts_with(FAILURE));
// The text of a runner's failure line for a test that a signal stopped; then the signal.
inline constexpr char STOPPED_BY_SIGNAL[] = "stopped by signal ";
// Follows the name in a runner's failure line for an exception; then its type.
inline constexpr char THREW[] = ": threw ";

// The refusal sweep's line after a test's mark: then "<name>: <n> calls, <r> runs, <f> findings,
// <a> runs with failed assertions" and a line end.
inline constexpr char SWEEP_SUMS[] = "refusal sweep of ";
// The sweep's summary line, after the total of tests: then the total of runs and a line end.
inline constexpr char SWEEP_TOTAL[] = "Refusal sweep runs: ";

// Starts the summary; then the number of tests run and a line end.
inline constexpr char TOTALS[] = "\nTotal tests run: ";
// The summary's line of a run that skipped tests, before its last line; then the number skipped
// and a line end.
inline constexpr char SUMMARY_SKIPPED[] = "Tests skipped: ";
// The summary's last line when every test passed, its line end included.
inline constexpr char SUMMARY_PASSED[] = "\x1b[32mAll tests run successfully\x1b[m\n";
// The summary's last line when a test failed: then the number failed and SUMMARY_FAILED_END.
inline constexpr char SUMMARY_FAILED[] = "\x1b[31mTests failed: ";
inline constexpr char SUMMARY_FAILED_END[] = "\x1b[m\n";

// The verdict marks and the summary's verdict line of one report: in colour, or, in a report
// without colour, the same texts without the escape sequences.
struct VerdictTexts {
    const char* ok;
    const char* fail;
    const char* skipped;
    const char* skipped_end;
    const char* passed;
    const char* failed;
    const char* failed_end;
};
inline constexpr VerdictTexts COLOURED = {MARK_OK,           MARK_FAIL,      MARK_SKIPPED,
                                          MARK_SKIPPED_END,  SUMMARY_PASSED, SUMMARY_FAILED,
                                          SUMMARY_FAILED_END};
inline constexpr VerdictTexts PLAIN = {
    " OK\n",          " ... FAIL\n", " SKIPPED: ", "\n", "All tests run successfully\n",
    "Tests failed: ", "\n"};

} // namespace vetkit::report_texts
