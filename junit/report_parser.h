// report_parser.h - reads a VetKit report into its tests, their verdicts and failure lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class Verdict {
    PASSED,
    FAILED,
    CUT_SHORT // the report ends before the test's verdict mark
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
    // Anything else the test printed, one piece per line.
    std::vector<std::string_view> other_output;
};

struct ParsedReport {
    std::vector<ReportTest> tests;
    int failed_count = 0;    // tests with the red mark
    int cut_short_count = 0; // 0 or 1: only the last test can lack its verdict
    // Why the report cannot be trusted (no banner, cut short, summary disagreeing); empty when it
    // is whole and consistent.
    std::vector<std::string> problems;
};

// Parses a report; never fails: what cannot be read becomes a problem.
ParsedReport parse_report(std::string_view report);
