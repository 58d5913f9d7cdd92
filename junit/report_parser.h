// report_parser.h - reads a VetKit report into its tests, their verdicts, output and times.
#pragma once

#include "vetkit_marks.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vetkit_junit {

enum class Verdict {
    PASSED,
    FAILED,
    SKIPPED,  // its mark says it skipped itself, and why
    CUT_SHORT // the report ends before the test's verdict mark
};

// One read of the report: the bytes before `end` had all arrived `seconds` after the run began.
// The runner flushes right after each "Running test <name> ..." text, so a read that ends just
// after a " ..." marks where a name ended, and the reads tell how long each test took.
struct Arrival {
    std::size_t end = 0;
    double seconds = 0;
};

// A mark of the runner (see vetkit_marks.h), taken out of the report: it stood at `offset` of the
// text and arrived `seconds` after the run began.
struct Mark {
    vetkit::MarkKind kind = vetkit::MarkKind::RUN_START;
    int number = 0;
    std::size_t offset = 0;
    double seconds = 0;
};

// Bytes that the reader left out of a long stretch of output, at `offset` of the text it kept.
struct Cut {
    std::size_t offset = 0;
    std::size_t bytes = 0;
};

// What the parser is given beside the text: when each read came, the marks, the cuts.
struct ReportLayout {
    std::vector<Arrival> arrivals;
    std::vector<Mark> marks; // empty for a report without marks: it is read by its texts alone
    std::vector<Cut> cuts;
};

// One "Running test" entry. Every text is a view into the report that was parsed.
struct ReportTest {
    std::string_view name;
    Verdict verdict = Verdict::PASSED;
    // Assertion, signal and tracker lines in report order, without their leading tab.
    std::vector<std::string_view> failure_lines;
    // The line that says why the test failed: its first assertion or signal line, else its first
    // tracker line; empty when it has none.
    std::string_view message;
    bool stopped_by_signal = false; // one of its lines says so, whatever failed before
    bool threw = false;             // an exception escaped it, as the runner's line says
    // Why it skipped itself, as its mark says; empty unless SKIPPED.
    std::string_view skip_reason;
    // Anything else the test printed, one piece per line.
    std::vector<std::string_view> other_output;
    // What it wrote on standard error, one piece per line (see error_output.h).
    std::vector<std::string_view> error_output;
    // The place of its first assertion's failure line, "Failure (file: F, line N)"; empty and 0
    // without one.
    std::string_view failure_file;
    int failure_line = 0;
    // Bytes of its failure lines and of its other output that the reader left out.
    std::size_t failure_left_out = 0;
    std::size_t output_left_out = 0;
    // From the arrival of its name to the arrival of its verdict; a test cut short lasts until the
    // last arrival.
    double seconds = 0;
};

struct ParsedReport {
    bool has_banner = false;
    std::vector<ReportTest> tests;
    int failed_count = 0;    // tests with the red mark
    int skipped_count = 0;   // tests with the yellow mark
    int cut_short_count = 0; // 0 or 1: only the last test can lack its verdict
    bool whole = false;      // it ends with a summary that agrees with its tests
    // Why a report with a banner cannot be trusted apart from a test cut short (no summary, a
    // summary that disagrees); empty when it is whole and consistent.
    std::vector<std::string> problems;
    // What the program wrote on standard error outside its tests, one piece per line.
    std::vector<std::string_view> error_output;
};

// Parses a report, or the reports of a program that ran its tests more than once, one after the
// other (their tests in one list, each summary checked against its own run); never fails: what
// cannot be read becomes a problem. The arrivals, in report order, tell the times and where the
// runner's writes ended (without them every time is 0); with marks, the marks alone tell where
// each run, test and name begin and end.
ParsedReport parse_report(std::string_view report, const ReportLayout& layout = {});

} // namespace vetkit_junit
