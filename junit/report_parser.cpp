// report_parser.cpp - a VetKit report read as its runner writes it, one test after the other.
#include "report_parser.h"

#include "vetkit_report_texts.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>

namespace vetkit_junit {

namespace {

constexpr std::size_t NONE = std::string_view::npos;

// The runner's texts, as the runner prints them.
namespace texts = vetkit::report_texts;
constexpr std::string_view BANNER_START = texts::FRAMEWORK;
constexpr std::string_view BANNER_END = texts::BANNER_END;
constexpr std::string_view TEST_START = texts::RUNNING;
constexpr std::string_view NAME_END = texts::NAME_END;
constexpr std::string_view SKIPPED_START = texts::SUMMARY_SKIPPED;
constexpr std::string_view FAILURE_START = texts::FAILURE;
constexpr std::string_view RUNNER_LINE_START = texts::RUNNER_FAILURE;
constexpr std::string_view ASSERTION_START = texts::ASSERTION_FAILURE;
constexpr std::string_view SIGNAL_TEXT = texts::STOPPED_BY_SIGNAL;
constexpr std::string_view THROW_TEXT = texts::THREW;
constexpr std::string_view TOTAL_START = texts::TOTALS;
// The allocation tracker's failure lines, which it prints inside the running test's report.
constexpr std::string_view TRACKER_START = "\tFailure: Freeing ";
// The refusal sweep's line after a test's mark, and its line after the summary's total.
constexpr std::string_view SWEEP_SUMS_START = texts::SWEEP_SUMS;
constexpr std::string_view SWEEP_TOTAL_START = texts::SWEEP_TOTAL;

// `text` without the line feed that ends it.
constexpr std::string_view without_line_end(std::string_view text) {
    return text.substr(0, text.size() - 1);
}

// The verdict marks and the summary's verdict line: a report has them in colour or, from a
// program told to write none, as the same texts without the escape sequences. A test's verdict
// line ends in a line feed, or, from a program run with --time, in " (<n> ms)" and a line feed.
struct Marks {
    explicit constexpr Marks(const texts::VerdictTexts& verdicts)
        : ok(without_line_end(verdicts.ok)), fail(without_line_end(verdicts.fail)),
          skip(verdicts.skipped), skip_end(without_line_end(verdicts.skipped_end)),
          all_passed(verdicts.passed), some_failed_start(verdicts.failed),
          some_failed_end(verdicts.failed_end) {}

    std::string_view ok;   // then the verdict line's end
    std::string_view fail; // then the verdict line's end
    std::string_view skip; // then the reason, skip_end and the verdict line's end
    std::string_view skip_end;
    std::string_view all_passed;
    std::string_view some_failed_start;
    std::string_view some_failed_end;
};
constexpr Marks COLOUR_MARKS(texts::COLOURED);
constexpr Marks PLAIN_MARKS(texts::PLAIN);

// The marks of `report`: its colour ones when any of them is in it, else the plain ones. A plain
// report's test that prints a plain mark's text of its own ends there.
const Marks& marks_of(std::string_view report) {
    for (const std::string_view mark : {COLOUR_MARKS.ok, COLOUR_MARKS.fail, COLOUR_MARKS.skip,
                                        COLOUR_MARKS.all_passed, COLOUR_MARKS.some_failed_start}) {
        if (report.find(mark) != NONE) {
            return COLOUR_MARKS;
        }
    }
    return PLAIN_MARKS;
}

// The length of the verdict line's end at the start of `rest`: "\n", or " (<n> ms)\n" with the
// test's time in `seconds`; 0 for anything else.
std::size_t verdict_line_end(std::string_view rest, double& seconds) {
    constexpr std::string_view TIME_START = " (";
    constexpr std::string_view TIME_END = " ms)\n";
    if (rest.starts_with('\n')) {
        return 1;
    }
    if (!rest.starts_with(TIME_START)) {
        return 0;
    }
    const char* const digits = rest.data() + TIME_START.size();
    long long milliseconds = 0;
    const auto [stop, error] = std::from_chars(digits, rest.data() + rest.size(), milliseconds);
    const auto used = static_cast<std::size_t>(stop - rest.data());
    if (error != std::errc{} || stop == digits || milliseconds < 0 ||
        !rest.substr(used).starts_with(TIME_END)) {
        return 0;
    }
    seconds = static_cast<double>(milliseconds) / 1000;
    return used + TIME_END.size();
}

// `line`, a skipped test's reason and what follows it up to its line feed, without the time that
// --time put there; the time goes to `seconds`.
std::string_view without_time(std::string_view line, double& seconds) {
    const std::size_t open = line.rfind(" (");
    if (open == NONE) {
        return line;
    }
    const std::string tail = std::string(line.substr(open)) + "\n";
    return verdict_line_end(tail, seconds) == tail.size() ? line.substr(0, open) : line;
}

// Next occurrence of a verdict mark at or after a position that only moves forward, so that a
// report of many tests is searched once, not once per test. With `ends_line`, only a mark that
// the end of a verdict line follows counts.
class MarkFinder {
  public:
    MarkFinder(std::string_view text, std::string_view mark, bool ends_line)
        : text_(text), mark_(mark), ends_line_(ends_line) {}

    std::size_t at_or_after(std::size_t pos) {
        if (!searched_ || (next_ != NONE && next_ < pos)) {
            next_ = text_.find(mark_, pos);
            double seconds = 0;
            while (ends_line_ && next_ != NONE &&
                   verdict_line_end(text_.substr(next_ + mark_.size()), seconds) == 0) {
                next_ = text_.find(mark_, next_ + 1);
            }
            searched_ = true;
        }
        return next_;
    }

  private:
    std::string_view text_;
    std::string_view mark_;
    bool ends_line_;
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

constexpr std::size_t MAX_NAME_CANDIDATES = 16; // bounds the work on a hostile first line

// The time at which the byte at `offset` had arrived: that of the first read that brought it;
// past the last read, that read's time.
double arrival_time(const std::vector<Arrival>& arrivals, std::size_t offset) {
    if (arrivals.empty()) {
        return 0;
    }
    const auto read = std::upper_bound(
        arrivals.begin(), arrivals.end(), offset,
        [](std::size_t wanted, const Arrival& arrival) { return wanted < arrival.end; });
    return read == arrivals.end() ? arrivals.back().seconds : read->seconds;
}

bool a_read_ends_at(const std::vector<Arrival>& arrivals, std::size_t offset) {
    const auto read = std::lower_bound(
        arrivals.begin(), arrivals.end(), offset,
        [](const Arrival& arrival, std::size_t wanted) { return arrival.end < wanted; });
    return read != arrivals.end() && read->end == offset;
}

// True when a failure line in `output` names the test `name`: the runner's own
// "\tFailure: <name>: " or an assertion's "\tFailure (file: F, line L): <name>: ". Each is one
// search through the output, so that no line, however long or full of failures, is read twice.
bool failure_line_names(std::string_view output, std::string_view name) {
    const std::string own = std::string(RUNNER_LINE_START) + std::string(name) + ": ";
    const std::string after_place = "): " + std::string(name) + ": ";
    return output.find(own) != NONE ||
           (output.find(ASSERTION_START) != NONE && output.find(after_place) != NONE);
}

// Where the name ends in the test's text (which starts just after "Running test "). The name
// ends at one of the " ..." texts of its first line; the test's own output may follow at once and
// hold " ..." too, and so may the name. In order of weight: the " ..." after which a failure
// line names the test; the first one at which a read of the report ended (the runner flushes
// there); the first one followed by nothing or by a failure line only (what the runner writes
// for a test that printed nothing of its own); the first one. Without any, the first line.
std::size_t name_end(std::string_view text, std::size_t text_offset,
                     const std::vector<Arrival>& arrivals) {
    std::vector<std::size_t> candidates;
    const std::size_t line_end = text.find('\n');
    for (std::size_t pos = text.find(NAME_END);
         pos != NONE && pos < line_end && candidates.size() < MAX_NAME_CANDIDATES;
         pos = text.find(NAME_END, pos + 1)) {
        candidates.push_back(pos);
    }
    if (candidates.empty()) {
        return NONE;
    }
    const auto named = [text](std::size_t pos) {
        return failure_line_names(text.substr(pos), text.substr(0, pos));
    };
    const auto flushed = [text_offset, &arrivals](std::size_t pos) {
        return a_read_ends_at(arrivals, text_offset + pos + NAME_END.size());
    };
    const auto nothing_after = [text](std::size_t pos) {
        const std::string_view after = text.substr(pos + NAME_END.size());
        return after.empty() || after.starts_with(FAILURE_START);
    };
    for (const auto& rule : {std::function<bool(std::size_t)>(named), {flushed}, {nothing_after}}) {
        const auto found = std::find_if(candidates.begin(), candidates.end(), rule);
        if (found != candidates.end()) {
            return *found;
        }
    }
    return candidates.front();
}

// Reads the file and line of an assertion's failure line, "\tFailure (file: F, line N): ...",
// into `test`; the first ", line <digits>): " after the file's start ends the file.
void take_failure_place(std::string_view piece, ReportTest& test) {
    constexpr std::string_view LINE_START = ", line ";
    const std::string_view place = piece.substr(ASSERTION_START.size());
    for (std::size_t at = place.find(LINE_START); at != NONE; at = place.find(LINE_START, at + 1)) {
        const std::string_view rest = place.substr(at + LINE_START.size());
        int line = 0;
        const auto [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), line);
        if (error == std::errc{} && stop != rest.data() && line > 0 &&
            std::string_view(stop, static_cast<std::size_t>(rest.data() + rest.size() - stop))
                .starts_with("): ")) {
            test.failure_file = place.substr(0, at);
            test.failure_line = line;
            return;
        }
    }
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
    if (test.failure_line == 0 && piece.starts_with(ASSERTION_START)) {
        take_failure_place(piece, test);
    }
    if (piece.starts_with(RUNNER_LINE_START)) {
        test.stopped_by_signal = test.stopped_by_signal || piece.find(SIGNAL_TEXT) != NONE;
        test.threw = test.threw || piece.find(THROW_TEXT) != NONE;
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

// Counts the bytes that the reader cut out of the test's text, which spans [start, end) of the
// report: a cut inside one of its failure lines, or next to one (at its tab or its line feed),
// is the failure text's, any other its output's.
void count_left_out(std::string_view report, std::size_t start, std::size_t end,
                    const std::vector<Cut>& cuts, ReportTest& test) {
    for (const Cut& cut : cuts) {
        if (cut.offset <= start || cut.offset > end) {
            continue;
        }
        const bool in_failure_line =
            std::any_of(test.failure_lines.begin(), test.failure_lines.end(),
                        [&report, &cut](std::string_view line) {
                            const auto from = static_cast<std::size_t>(line.data() - report.data());
                            return cut.offset + 1 >= from && cut.offset <= from + line.size() + 1;
                        });
        (in_failure_line ? test.failure_left_out : test.output_left_out) += cut.bytes;
    }
}

// The test whose text (from its name up to, not including, its verdict mark) starts at
// `start` in the report.
ReportTest read_test(std::string_view report, std::size_t start, std::size_t end,
                     const ReportLayout& layout) {
    const std::vector<Arrival>& arrivals = layout.arrivals;
    const std::string_view text = report.substr(start, end == NONE ? NONE : end - start);
    ReportTest test;
    const std::size_t found = name_end(text, start, arrivals);
    const std::size_t name_stop = found != NONE ? found : std::min(text.find('\n'), text.size());
    const std::size_t output_start = found != NONE ? found + NAME_END.size() : name_stop;
    test.name = text.substr(0, name_stop);
    read_output(text.substr(output_start), test);
    const double began = arrival_time(arrivals, start + (output_start > 0 ? output_start - 1 : 0));
    const double ended = end == NONE ? (arrivals.empty() ? 0 : arrivals.back().seconds)
                                     : arrival_time(arrivals, end);
    test.seconds = std::max(0.0, ended - began);
    count_left_out(report, start, end == NONE ? report.size() : end, layout.cuts, test);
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

// Reads the summary of one run's report, whose tests are those of `parsed` from `first_test` on.
void read_summary(std::string_view text, std::size_t first_test, int failed_before,
                  int skipped_before, ParsedReport& parsed) {
    int total = 0;
    if (!take_count(text, "\n", total)) {
        parsed.problems.emplace_back("the summary's \"Total tests run\" line cannot be read");
        return;
    }
    if (text.starts_with(SWEEP_TOTAL_START)) {
        const std::size_t line_end = text.find('\n');
        text.remove_prefix(line_end == NONE ? text.size() : line_end + 1);
    }
    const int listed = static_cast<int>(parsed.tests.size() - first_test);
    if (total != listed) {
        parsed.problems.push_back("the summary counts " + std::to_string(total) +
                                  " tests, the report lists " + std::to_string(listed));
    }
    // A run without a skipped test has no "Tests skipped" line.
    int skipped = 0;
    if (text.starts_with(SKIPPED_START)) {
        text.remove_prefix(SKIPPED_START.size());
        if (!take_count(text, "\n", skipped)) {
            parsed.problems.emplace_back("the summary's \"Tests skipped\" line cannot be read");
            return;
        }
    }
    if (const int marked = parsed.skipped_count - skipped_before; skipped != marked) {
        parsed.problems.push_back("the summary counts " + std::to_string(skipped) +
                                  " skipped tests, the report marks " + std::to_string(marked));
    }
    // The verdict line in colour or without: the two do not start alike.
    const Marks& marks =
        text.starts_with(PLAIN_MARKS.some_failed_start) || text.starts_with(PLAIN_MARKS.all_passed)
            ? PLAIN_MARKS
            : COLOUR_MARKS;
    int failed = 0;
    if (text.starts_with(marks.some_failed_start)) {
        text.remove_prefix(marks.some_failed_start.size());
        if (!take_count(text, marks.some_failed_end, failed)) {
            parsed.problems.emplace_back("the summary's \"Tests failed\" line cannot be read");
            return;
        }
    } else if (!text.starts_with(marks.all_passed)) {
        parsed.problems.emplace_back("the summary has no verdict line");
        return;
    }
    if (const int marked = parsed.failed_count - failed_before; failed != marked) {
        parsed.problems.push_back("the summary counts " + std::to_string(failed) +
                                  " failed tests, the report marks " + std::to_string(marked));
    }
}

// Reads the line at `pos`, which is part of no test's own text, and returns where the next one
// starts. The refusal sweep's sums of the test just read belong to that test's output; anything
// else is output of the program's own, between or before the tests.
std::size_t after_line_between_tests(std::string_view report, std::size_t pos,
                                     ParsedReport& parsed) {
    const std::size_t line_end = report.find('\n', pos);
    if (line_end == NONE) {
        return report.size();
    }
    const std::string_view line = report.substr(pos, line_end - pos);
    if (!parsed.tests.empty() && line.starts_with(SWEEP_SUMS_START) &&
        line.substr(SWEEP_SUMS_START.size())
            .starts_with(std::string(parsed.tests.back().name) + ": ")) {
        parsed.tests.back().other_output.push_back(line);
    }
    return line_end + 1;
}

// The reason of a skipped test whose verdict line goes on with `line` after its mark, without
// the mark's end and the time that --time put there, which goes to the test.
std::string_view skip_reason_of(std::string_view line, const Marks& verdicts, ReportTest& test) {
    std::string_view reason = without_time(line.substr(0, line.find('\n')), test.seconds);
    if (!verdicts.skip_end.empty() && reason.ends_with(verdicts.skip_end)) {
        reason.remove_suffix(verdicts.skip_end.size());
    }
    return reason;
}

// Takes the verdict that the runner wrote at `at`, just after the test's end mark, in colour or
// without, and counts it.
void take_verdict_at(std::string_view report, std::size_t at, ReportTest& test,
                     ParsedReport& parsed) {
    const std::string_view rest = report.substr(at);
    const bool in_colour = rest.starts_with(COLOUR_MARKS.ok) ||
                           rest.starts_with(COLOUR_MARKS.fail) ||
                           rest.starts_with(COLOUR_MARKS.skip);
    const Marks& verdicts = in_colour ? COLOUR_MARKS : PLAIN_MARKS;
    if (rest.starts_with(verdicts.ok)) {
        test.verdict = Verdict::PASSED;
        verdict_line_end(rest.substr(verdicts.ok.size()), test.seconds);
    } else if (rest.starts_with(verdicts.skip)) {
        test.verdict = Verdict::SKIPPED;
        test.skip_reason = skip_reason_of(rest.substr(verdicts.skip.size()), verdicts, test);
        ++parsed.skipped_count;
    } else {
        if (rest.starts_with(verdicts.fail)) {
            verdict_line_end(rest.substr(verdicts.fail.size()), test.seconds);
        }
        test.verdict = Verdict::FAILED;
        ++parsed.failed_count;
    }
}

// Reads the test whose start mark is marks[i] and moves `i` to its last mark; false when the
// report ends inside it (the test is then cut short).
bool read_marked_test(std::string_view report, const ReportLayout& layout, std::size_t& i,
                      ParsedReport& parsed) {
    using vetkit::MarkKind;
    const std::vector<Mark>& marks = layout.marks;
    const Mark& start = marks[i];
    if (i + 1 == marks.size() || marks[i + 1].kind != MarkKind::NAME_END) {
        // The run ended inside the name: read it as a report without marks would be.
        const bool has_start = report.substr(start.offset).starts_with(TEST_START);
        ReportTest test =
            read_test(report, start.offset + (has_start ? TEST_START.size() : 0), NONE, layout);
        test.verdict = Verdict::CUT_SHORT;
        parsed.tests.push_back(std::move(test));
        return false;
    }
    const Mark& name_mark = marks[++i];
    const bool ended = i + 1 < marks.size() && marks[i + 1].kind == MarkKind::TEST_END;
    const std::size_t body_end = ended ? marks[i + 1].offset : report.size();
    std::string_view name = report.substr(start.offset, name_mark.offset - start.offset);
    name.remove_prefix(name.starts_with(TEST_START) ? TEST_START.size() : 0);
    name.remove_suffix(name.ends_with(NAME_END) ? NAME_END.size() : 0);
    ReportTest test;
    test.name = name;
    read_output(report.substr(name_mark.offset, body_end - name_mark.offset), test);
    const double last_arrival =
        layout.arrivals.empty() ? name_mark.seconds : layout.arrivals.back().seconds;
    test.seconds = std::max(0.0, (ended ? marks[i + 1].seconds : last_arrival) - name_mark.seconds);
    count_left_out(report, name_mark.offset, body_end, layout.cuts, test);
    if (!ended) {
        test.verdict = Verdict::CUT_SHORT;
        parsed.tests.push_back(std::move(test));
        return false;
    }
    ++i;
    take_verdict_at(report, body_end, test, parsed);
    parsed.tests.push_back(std::move(test));
    // The lines after the verdict, up to the next mark, may hold the sweep's sums of the test.
    const std::size_t next_mark = i + 1 < marks.size() ? marks[i + 1].offset : report.size();
    const std::size_t verdict_end = report.find('\n', body_end);
    for (std::size_t pos = verdict_end == NONE ? next_mark : verdict_end + 1; pos < next_mark;) {
        pos = after_line_between_tests(report.substr(0, next_mark), pos, parsed);
    }
    return true;
}

// A report with the runner's marks: each run, test and name is where its marks say, whatever the
// names and the output hold; the texts between the marks are read as in any report.
ParsedReport parse_marked_report(std::string_view report, const ReportLayout& layout) {
    using vetkit::MarkKind;
    ParsedReport parsed;
    const std::vector<Mark>& marks = layout.marks;
    std::size_t run_first_test = 0;
    int run_failed_before = 0;
    int run_skipped_before = 0;
    bool in_run = false;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const Mark& mark = marks[i];
        if (mark.kind == MarkKind::RUN_START) {
            parsed.has_banner = true;
            in_run = true;
            run_first_test = parsed.tests.size();
            run_failed_before = parsed.failed_count;
            run_skipped_before = parsed.skipped_count;
        } else if (mark.kind == MarkKind::RUN_END) {
            in_run = false;
            const std::string_view rest = report.substr(mark.offset);
            if (rest.starts_with(TOTAL_START)) {
                read_summary(rest.substr(TOTAL_START.size()), run_first_test, run_failed_before,
                             run_skipped_before, parsed);
            } else {
                parsed.problems.emplace_back(
                    "the summary's \"Total tests run\" line cannot be read");
            }
        } else if (mark.kind == MarkKind::TEST_START &&
                   !read_marked_test(report, layout, i, parsed)) {
            parsed.cut_short_count = 1;
            return parsed;
        }
    }
    if (in_run) {
        parsed.problems.emplace_back("the report ends before its summary (\"Total tests run\")");
    }
    parsed.whole = parsed.has_banner && parsed.problems.empty();
    return parsed;
}

} // namespace

ParsedReport parse_report(std::string_view report, const ReportLayout& layout) {
    if (!layout.marks.empty()) {
        return parse_marked_report(report, layout);
    }
    ParsedReport parsed;
    std::size_t pos = after_banner(report);
    if (pos == NONE) {
        return parsed;
    }
    parsed.has_banner = true;
    const Marks& marks = marks_of(report);
    MarkFinder ok_marks(report, marks.ok, true);
    MarkFinder fail_marks(report, marks.fail, true);
    MarkFinder skip_marks(report, marks.skip, false);
    // Where the tests and failures of the run whose report is being read begin: a program may
    // run its tests more than once, each run with a report and a summary of its own.
    std::size_t run_first_test = 0;
    int run_failed_before = 0;
    int run_skipped_before = 0;
    while (pos < report.size()) {
        const std::string_view rest = report.substr(pos);
        if (rest.starts_with(TOTAL_START)) {
            const std::string_view after_totals = rest.substr(TOTAL_START.size());
            read_summary(after_totals, run_first_test, run_failed_before, run_skipped_before,
                         parsed);
            const std::size_t next_run = after_banner(after_totals);
            if (next_run == NONE) {
                parsed.whole = parsed.problems.empty();
                return parsed;
            }
            pos += TOTAL_START.size() + next_run;
            run_first_test = parsed.tests.size();
            run_failed_before = parsed.failed_count;
            run_skipped_before = parsed.skipped_count;
            continue;
        }
        if (!rest.starts_with(TEST_START)) {
            pos = after_line_between_tests(report, pos, parsed);
            continue;
        }
        const std::size_t start = pos + TEST_START.size();
        const std::size_t ok_at = ok_marks.at_or_after(start);
        const std::size_t fail_at = fail_marks.at_or_after(start);
        const std::size_t skip_at = skip_marks.at_or_after(start);
        const std::size_t end = std::min({ok_at, fail_at, skip_at});
        ReportTest test = read_test(report, start, end, layout);
        if (end == NONE) {
            test.verdict = Verdict::CUT_SHORT;
            parsed.cut_short_count = 1;
            parsed.tests.push_back(std::move(test));
            return parsed;
        }
        if (end == ok_at) {
            pos = end + marks.ok.size();
            pos += verdict_line_end(report.substr(pos), test.seconds);
        } else if (end == skip_at) {
            const std::size_t reason = end + marks.skip.size();
            // The runner writes the reason as one line; a report cut inside it has no summary.
            const std::size_t line_end = report.find('\n', reason);
            test.verdict = Verdict::SKIPPED;
            test.skip_reason = skip_reason_of(report.substr(reason), marks, test);
            ++parsed.skipped_count;
            pos = line_end == NONE ? report.size() : line_end + 1;
        } else {
            test.verdict = Verdict::FAILED;
            ++parsed.failed_count;
            pos = end + marks.fail.size();
            pos += verdict_line_end(report.substr(pos), test.seconds);
        }
        parsed.tests.push_back(std::move(test));
    }
    parsed.problems.emplace_back("the report ends before its summary (\"Total tests run\")");
    return parsed;
}

} // namespace vetkit_junit
