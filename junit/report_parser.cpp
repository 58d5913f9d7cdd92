// report_parser.cpp - a VetKit report read as its runner writes it, one test after the other.
#include "report_parser.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

constexpr std::size_t NONE = std::string_view::npos;

constexpr std::string_view BANNER_START = "VetKit";
constexpr std::string_view BANNER_END = ": Running tests\n";
constexpr std::string_view TEST_START = "Running test ";
constexpr std::string_view NAME_END = " ...";
constexpr std::string_view OK_MARK = "\x1b[32m OK\x1b[m\n";
constexpr std::string_view FAIL_MARK = "\x1b[31m ... FAIL\x1b[m\n";
constexpr std::string_view FAILURE_START = "\tFailure";
constexpr std::string_view TRACKER_START = "\tFailure: Freeing ";
constexpr std::string_view SIGNAL_START = "\tFailure: ";
constexpr std::string_view SIGNAL_TEXT = ": stopped by signal ";
constexpr std::string_view TOTAL_START = "\nTotal tests run: ";
constexpr std::string_view ALL_PASSED = "\x1b[32mAll tests run successfully\x1b[m\n";
constexpr std::string_view SOME_FAILED_START = "\x1b[31mTests failed: ";
constexpr std::string_view SOME_FAILED_END = "\x1b[m\n";

// Next occurrence of a verdict mark at or after a position that only moves forward, so that a
// report of many tests is searched once, not once per test.
class MarkFinder {
  public:
    MarkFinder(std::string_view text, std::string_view mark) : text_(text), mark_(mark) {}

    std::size_t at_or_after(std::size_t pos) {
        if (!searched_ || (next_ != NONE && next_ < pos)) {
            next_ = text_.find(mark_, pos);
            searched_ = true;
        }
        return next_;
    }

  private:
    std::string_view text_;
    std::string_view mark_;
    std::size_t next_ = NONE;
    bool searched_ = false;
};

// Position just past the banner line "VetKit ...: Running tests", or NONE without one.
std::size_t after_banner(std::string_view report) {
    for (std::size_t end = report.find(BANNER_END); end != NONE;
         end = report.find(BANNER_END, end + 1)) {
        const std::size_t line_feed = report.rfind('\n', end);
        const std::size_t line_start = line_feed == NONE ? 0 : line_feed + 1;
        if (report.substr(line_start).starts_with(BANNER_START)) {
            return end + BANNER_END.size();
        }
    }
    return NONE;
}

// Where the name ends in the text after "Running test ": at the first " ..." that is followed by
// the end of the test's text, a line feed or a failure line's tab.
std::size_t name_end(std::string_view text) {
    for (std::size_t pos = text.find(NAME_END); pos != NONE; pos = text.find(NAME_END, pos + 1)) {
        const std::size_t after = pos + NAME_END.size();
        if (after == text.size() || text[after] == '\n' || text[after] == '\t') {
            return pos;
        }
    }
    return NONE;
}

void add_piece(std::string_view piece, ReportTest& test) {
    if (!piece.starts_with(FAILURE_START)) {
        if (!piece.empty()) {
            test.other_output.push_back(piece);
        }
        return;
    }
    const std::string_view line = piece.substr(1);
    test.failure_lines.push_back(line);
    if (piece.starts_with(TRACKER_START)) {
        return;
    }
    if (test.message.empty()) {
        test.message = line;
    }
    if (piece.starts_with(SIGNAL_START) && piece.find(SIGNAL_TEXT) != NONE) {
        test.stopped_by_signal = true;
    }
}

// Splits what a test printed after its name into lines, and a line again before each failure
// line that was printed straight after another one (an assertion's line has no line feed).
void read_output(std::string_view output, ReportTest& test) {
    while (!output.empty()) {
        const std::size_t line_end = output.find('\n');
        std::string_view line = output.substr(0, line_end);
        output = line_end == NONE ? std::string_view{} : output.substr(line_end + 1);
        while (!line.empty()) {
            const std::size_t next = line.find(FAILURE_START, 1);
            add_piece(line.substr(0, next), test);
            line = next == NONE ? std::string_view{} : line.substr(next);
        }
    }
    if (test.message.empty() && !test.failure_lines.empty()) {
        test.message = test.failure_lines.front();
    }
}

// The test's text from its name up to (not including) its verdict mark.
ReportTest read_test(std::string_view text) {
    ReportTest test;
    // Without " ..." (output printed straight after it) the name is the rest of its line.
    const std::size_t found = name_end(text);
    const std::size_t end = found != NONE ? found : std::min(text.find('\n'), text.size());
    const std::size_t output_start = found != NONE ? found + NAME_END.size() : end;
    test.name = text.substr(0, end);
    read_output(text.substr(output_start), test);
    return test;
}

// Reads a decimal count at the start of `text` and removes it with the `end` text after it.
bool take_count(std::string_view& text, std::string_view end, int& count) {
    const char* const last = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), last, count);
    if (error != std::errc{}) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(stop - text.data()));
    if (!text.starts_with(end)) {
        return false;
    }
    text.remove_prefix(end.size());
    return true;
}

void read_summary(std::string_view text, ParsedReport& parsed) {
    int total = 0;
    if (!take_count(text, "\n", total)) {
        parsed.problems.emplace_back("the summary's \"Total tests run\" line cannot be read");
        return;
    }
    const int listed = static_cast<int>(parsed.tests.size());
    if (total != listed) {
        parsed.problems.push_back("the summary counts " + std::to_string(total) +
                                  " tests, the report lists " + std::to_string(listed));
    }
    int failed = 0;
    if (text.starts_with(SOME_FAILED_START)) {
        text.remove_prefix(SOME_FAILED_START.size());
        if (!take_count(text, SOME_FAILED_END, failed)) {
            parsed.problems.emplace_back("the summary's \"Tests failed\" line cannot be read");
            return;
        }
    } else if (!text.starts_with(ALL_PASSED)) {
        parsed.problems.emplace_back("the summary has no verdict line");
        return;
    }
    if (failed != parsed.failed_count) {
        parsed.problems.push_back("the summary counts " + std::to_string(failed) +
                                  " failed tests, the report marks " +
                                  std::to_string(parsed.failed_count));
    }
}

} // namespace

ParsedReport parse_report(std::string_view report) {
    ParsedReport parsed;
    std::size_t pos = after_banner(report);
    if (pos == NONE) {
        parsed.problems.emplace_back(
            "no banner \"VetKit ...: Running tests\": this is not a VetKit report");
        return parsed;
    }
    MarkFinder ok_marks(report, OK_MARK);
    MarkFinder fail_marks(report, FAIL_MARK);
    while (pos < report.size()) {
        const std::string_view rest = report.substr(pos);
        if (rest.starts_with(TOTAL_START)) {
            read_summary(rest.substr(TOTAL_START.size()), parsed);
            return parsed;
        }
        if (!rest.starts_with(TEST_START)) {
            // Not part of any test: output of the program's own, between or before the tests.
            const std::size_t line_end = report.find('\n', pos);
            pos = line_end == NONE ? report.size() : line_end + 1;
            continue;
        }
        const std::size_t start = pos + TEST_START.size();
        const std::size_t ok_at = ok_marks.at_or_after(start);
        const std::size_t fail_at = fail_marks.at_or_after(start);
        const std::size_t end = std::min(ok_at, fail_at);
        ReportTest test = read_test(report.substr(start, end == NONE ? NONE : end - start));
        if (end == NONE) {
            test.verdict = Verdict::CUT_SHORT;
            parsed.cut_short_count = 1;
            parsed.problems.push_back("the report ends inside test " + std::string(test.name));
            parsed.tests.push_back(std::move(test));
            return parsed;
        }
        if (end == ok_at) {
            pos = end + OK_MARK.size();
        } else {
            test.verdict = Verdict::FAILED;
            ++parsed.failed_count;
            pos = end + FAIL_MARK.size();
        }
        parsed.tests.push_back(std::move(test));
    }
    parsed.problems.emplace_back("the report ends before its summary (\"Total tests run\")");
    return parsed;
}
