// junit_stages_test.cpp - vetkit-junit's stages alone: the mark filter, the reader, the parser
// and the XML writer, each fed what the stage before it would give.
#include "error_output.h"
#include "junit_writer.h"
#include "mark_filter.h"
#include "report_input.h"
#include "report_parser.h"
#include "report_texts.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace report_texts;
using namespace vetkit_junit;
using vetkit::MarkKind;

constexpr const char* TOKEN = "vetkit-mark-0123456789abcdef";

std::string mark_line(MarkKind kind, int number) {
    return std::string(TOKEN) + " " + std::string(vetkit::mark_word(kind)) + " " +
           std::to_string(number) + "\n";
}

// A marked report of one run: a test whose name holds " ..." and whose output imitates a
// verdict, then a failing test.
std::string marked_report() {
    return mark_line(MarkKind::RUN_START, 2) + BANNER + mark_line(MarkKind::TEST_START, 1) +
           running("a ... b") + mark_line(MarkKind::NAME_END, 1) + " ... out" + VERDICT_OK +
           mark_line(MarkKind::TEST_END, 1) + VERDICT_OK + mark_line(MarkKind::TEST_START, 2) +
           running("c") + mark_line(MarkKind::NAME_END, 2) + "\n\tFailure: c: threw int" +
           mark_line(MarkKind::TEST_END, 2) + VERDICT_FAIL + mark_line(MarkKind::RUN_END, 2) +
           summary(2, 1);
}

// The text and marks that the filter gives for `stream` cut into pieces of `piece_size` bytes.
std::pair<std::string, std::vector<FoundMark>> filtered(const std::string& stream,
                                                        std::size_t piece_size) {
    MarkFilter filter(TOKEN);
    std::string text;
    std::vector<FoundMark> marks;
    for (std::size_t at = 0; at < stream.size(); at += piece_size) {
        filter.feed(std::string_view(stream).substr(at, piece_size), text, marks);
    }
    filter.finish(text);
    return {text, marks};
}

// Wherever the reads end, even inside a token or a mark, the filter gives the report without
// its marks and every mark at its place; a token's start, or a token in no mark, stays text.
TEST(JunitMarkFilter, FindsEveryMarkWhereverTheReadsEnd) {
    const std::string not_marks =
        std::string(TOKEN).substr(0, 9) + " " + TOKEN + " no-mark 1\n" + TOKEN;
    const std::string stream = marked_report() + not_marks;
    const auto [whole_text, whole_marks] = filtered(stream, stream.size());
    EXPECT_EQ(whole_text, BANNER + running("a ... b") + " ... out" + VERDICT_OK + VERDICT_OK +
                              running("c") + "\n\tFailure: c: threw int" + VERDICT_FAIL +
                              summary(2, 1) + not_marks);
    ASSERT_EQ(whole_marks.size(), 8U);
    EXPECT_EQ(whole_marks[0].offset, 0U);
    EXPECT_EQ(whole_marks[2].offset, std::string(BANNER).size() + running("a ... b").size());
    for (std::size_t piece_size = 1; piece_size < 40; ++piece_size) {
        SCOPED_TRACE(piece_size);
        const auto [text, marks] = filtered(stream, piece_size);
        EXPECT_EQ(text, whole_text);
        ASSERT_EQ(marks.size(), whole_marks.size());
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i].offset, whole_marks[i].offset);
            EXPECT_EQ(marks[i].kind, whole_marks[i].kind);
            EXPECT_EQ(marks[i].number, whole_marks[i].number);
        }
    }
}

ReportLayout layout_of(const std::vector<FoundMark>& found) {
    ReportLayout layout;
    for (const FoundMark& mark : found) {
        layout.marks.push_back({mark.kind, mark.number, mark.offset, 0});
    }
    return layout;
}

// With marks, names and output are what the marks say; without them, the same text is misread
// (the first " ..." ends the name), which is why the runner marks it.
TEST(JunitParser, ReadsNamesAndOutputByTheMarks) {
    const auto [text, marks] = filtered(marked_report(), 4096);
    const ParsedReport marked = parse_report(text, layout_of(marks));
    ASSERT_EQ(marked.tests.size(), 2U);
    EXPECT_EQ(marked.tests[0].name, "a ... b");
    EXPECT_EQ(marked.tests[0].verdict, Verdict::PASSED);
    EXPECT_EQ(marked.tests[0].other_output,
              (std::vector<std::string_view>{" ... out\x1b[32m OK\x1b[m"}));
    EXPECT_EQ(marked.tests[1].name, "c");
    EXPECT_EQ(marked.tests[1].verdict, Verdict::FAILED);
    EXPECT_TRUE(marked.tests[1].threw);
    EXPECT_TRUE(marked.whole);
    EXPECT_EQ(marked.problems, std::vector<std::string>{});

    const ParsedReport unmarked = parse_report(text);
    ASSERT_FALSE(unmarked.tests.empty());
    EXPECT_EQ(unmarked.tests[0].name, "a");
}

// A marked report of a run with --time, in colour and without: each verdict with the time
// after it, which is its test's time.
TEST(JunitParser, ReadsTheTimesOfAMarkedReport) {
    const std::string timed =
        mark_line(MarkKind::RUN_START, 3) + BANNER + mark_line(MarkKind::TEST_START, 1) +
        running("a") + mark_line(MarkKind::NAME_END, 1) + mark_line(MarkKind::TEST_END, 1) +
        MARK_OK + " (1250 ms)\n" + mark_line(MarkKind::TEST_START, 2) + running("b") +
        mark_line(MarkKind::NAME_END, 2) + "\n\tFailure: b: threw int" +
        mark_line(MarkKind::TEST_END, 2) + MARK_FAIL + " (20 ms)\n" +
        mark_line(MarkKind::TEST_START, 3) + running("c") + mark_line(MarkKind::NAME_END, 3) +
        mark_line(MarkKind::TEST_END, 3) + MARK_SKIPPED + "not today" + MARK_END + " (3 ms)\n" +
        mark_line(MarkKind::RUN_END, 3) + summary(3, 1, 1);
    for (const std::string& report : {timed, uncoloured(timed)}) {
        const auto [text, marks] = filtered(report, 4096);
        const ParsedReport parsed = parse_report(text, layout_of(marks));
        ASSERT_EQ(parsed.tests.size(), 3U);
        EXPECT_EQ(parsed.tests[0].verdict, Verdict::PASSED);
        EXPECT_DOUBLE_EQ(parsed.tests[0].seconds, 1.25);
        EXPECT_EQ(parsed.tests[1].verdict, Verdict::FAILED);
        EXPECT_DOUBLE_EQ(parsed.tests[1].seconds, 0.02);
        EXPECT_EQ(parsed.tests[2].verdict, Verdict::SKIPPED);
        EXPECT_EQ(parsed.tests[2].skip_reason, "not today");
        EXPECT_DOUBLE_EQ(parsed.tests[2].seconds, 0.003);
        EXPECT_TRUE(parsed.whole) << (parsed.problems.empty() ? "" : parsed.problems.front());
    }
}

// Standard error by its test marks: each test's part, up to its end mark or the report's end,
// is its own; what stands before, between and after the tests, or in a test the report does
// not hold, is the run's.
TEST(JunitErrorOutput, GivesEachTestItsPartByTheMarks) {
    const std::string_view errors = "before\na1\nbetween\nb1\nb2after\nlost";
    const std::vector<Mark> marks = {{MarkKind::TEST_START, 1, 7, 0},
                                     {MarkKind::TEST_END, 1, 10, 0},
                                     {MarkKind::TEST_START, 2, 18, 0},
                                     {MarkKind::TEST_END, 2, 23, 0},
                                     {MarkKind::TEST_START, 3, 29, 0}};
    ParsedReport parsed;
    parsed.tests.resize(2);
    assign_error_output(errors, marks, parsed);
    EXPECT_EQ(parsed.tests[0].error_output, std::vector<std::string_view>{"a1"});
    EXPECT_EQ(parsed.tests[1].error_output, (std::vector<std::string_view>{"b1", "b2"}));
    EXPECT_EQ(parsed.error_output,
              (std::vector<std::string_view>{"before", "between", "after", "lost"}));
}

struct EndCase {
    const char* label;
    std::size_t marks_kept; // the marked report's first marks, its text up to the next one
    std::size_t tests;
    int cut_short_count;
    bool whole;
};

// A run whose report ends inside a name, inside a test, between tests or before its summary.
TEST(JunitParser, TellsWhereAMarkedRunEnded) {
    const EndCase cases[] = {
        {"inside the first name", 2, 1, 1, false},
        {"inside the first test", 3, 1, 1, false},
        {"between the tests", 4, 1, 0, false},
        {"before the summary", 7, 2, 0, false},
        {"whole", 8, 2, 0, true},
    };
    const auto [text, all_marks] = filtered(marked_report(), 4096);
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<FoundMark> kept(all_marks.begin(),
                                          all_marks.begin() + static_cast<long>(c.marks_kept));
        const std::size_t end =
            c.marks_kept < all_marks.size() ? all_marks[c.marks_kept].offset : text.size();
        const ParsedReport parsed =
            parse_report(std::string_view(text).substr(0, end), layout_of(kept));
        EXPECT_EQ(parsed.tests.size(), c.tests);
        EXPECT_EQ(parsed.cut_short_count, c.cut_short_count);
        EXPECT_EQ(parsed.whole, c.whole);
    }
}

// The writer alone: one passing and one failing test, the suite's attributes and a run's cause.
TEST(JunitWriter, WritesTheSuiteItsCasesAndTheRunsCauses) {
    ParsedReport report;
    report.has_banner = true;
    report.failed_count = 1;
    ReportTest passed;
    passed.name = "a<b";
    passed.seconds = 0.25;
    ReportTest failed;
    failed.name = "c";
    failed.verdict = Verdict::FAILED;
    failed.failure_lines = {"Failure: c: threw int"};
    failed.message = failed.failure_lines.front();
    failed.threw = true;
    failed.other_output = {"seed=1"};
    report.tests = {passed, failed};
    const SuiteRun run{"unit",
                       "2027-01-03T05:00:00",
                       "host",
                       1.5,
                       "",
                       {"exited with status 3"},
                       {"unit: exited with status 3"}};
    EXPECT_EQ(write_junit(report, run),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<testsuite name=\"unit\" tests=\"3\" failures=\"1\" errors=\"1\" skipped=\"0\" "
              "time=\"1.500\" timestamp=\"2027-01-03T05:00:00\" hostname=\"host\">\n"
              "  <testcase name=\"a&lt;b\" classname=\"unit\" time=\"0.250\"/>\n"
              "  <testcase name=\"c\" classname=\"unit\" time=\"0.000\">\n"
              "    <failure message=\"Failure: c: threw int\" type=\"exception\">Failure: c: threw "
              "int</failure>\n"
              "    <system-out>seed=1</system-out>\n"
              "  </testcase>\n"
              "  <testcase name=\"(run)\" classname=\"unit\" time=\"0.000\">\n"
              "    <error message=\"exited with status 3\" type=\"run\">exited with status "
              "3</error>\n"
              "  </testcase>\n"
              "  <system-err>unit: exited with status 3</system-err>\n"
              "</testsuite>\n");
}

// What the reader keeps of `stream`, read from a file as vetkit-junit reads its input.
ReportInput read_back(const std::string& stream, const ReadingRules& rules) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr) {
        return {};
    }
    std::fwrite(stream.data(), 1, stream.size(), file);
    std::fflush(file);
    lseek(fileno(file), 0, SEEK_SET);
    ReportReader reader(RunClock::now(), nullptr, rules);
    while (reader.read_from(fileno(file))) {
    }
    std::fclose(file);
    return reader.finish(RunClock::now());
}

// Of a test's long text the reader keeps the ends, failure lines as output, with and without
// the runner's marks, and whatever texts of the report's own the output holds: what it leaves
// out is counted as that text's, and the test, its first and last lines and the test after it
// are read as written.
TEST(JunitReader, KeepsTheEndsOfALongText) {
    struct Case {
        const char* label;
        const char* prefix; // of each of the test's lines, before its number
        const char* suffix; // after it
        bool failure;       // they are failure lines, and the test fails
        bool marked;
    };
    constexpr Case cases[] = {{"failure lines", "\tFailure: line ", "", true, false},
                              {"failure lines with marks", "\tFailure: line ", "", true, true},
                              {"output that holds \" ...\"", "loading ", " ...", false, false}};
    constexpr std::size_t LINES = 5 * 1024 * 1024 / 32; // each about 32 bytes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string flood;
        std::string first;
        char line[40];
        for (std::size_t i = 0; i < LINES; ++i) {
            std::snprintf(line, sizeof line, "%s%016zu%s\n", c.prefix, i, c.suffix);
            flood += line;
            first = i == 0 ? line : first;
        }
        const std::string verdict = c.failure ? VERDICT_FAIL : VERDICT_OK;
        const int failed = c.failure ? 1 : 0;
        const std::string plain =
            BANNER + running("flood") + flood + verdict + passing("after") + summary(2, failed);
        const std::string marked =
            mark_line(MarkKind::RUN_START, 2) + BANNER + mark_line(MarkKind::TEST_START, 1) +
            running("flood") + mark_line(MarkKind::NAME_END, 1) + flood +
            mark_line(MarkKind::TEST_END, 1) + verdict + mark_line(MarkKind::TEST_START, 2) +
            running("after") + mark_line(MarkKind::NAME_END, 2) + mark_line(MarkKind::TEST_END, 2) +
            VERDICT_OK + mark_line(MarkKind::RUN_END, 2) + summary(2, failed);
        const ReportInput input =
            c.marked ? read_back(marked, {TOKEN, false}) : read_back(plain, {});
        EXPECT_FALSE(input.cut_off);
        const ParsedReport report = parse_report(input.text, input.layout);
        ASSERT_EQ(report.tests.size(), 2U);
        EXPECT_TRUE(report.whole);
        const ReportTest& test = report.tests[0];
        EXPECT_EQ(test.name, "flood");
        EXPECT_EQ(test.verdict, c.failure ? Verdict::FAILED : Verdict::PASSED);
        const std::vector<std::string_view>& lines =
            c.failure ? test.failure_lines : test.other_output;
        const std::size_t left_out = c.failure ? test.failure_left_out : test.output_left_out;
        ASSERT_FALSE(lines.empty());
        // A failure line is kept without its tab; each line without its line feed.
        const std::size_t tab = c.failure ? 1 : 0;
        EXPECT_EQ(lines.front(), first.substr(tab, first.size() - tab - 1));
        EXPECT_EQ(lines.back(), std::string_view(line).substr(tab, std::strlen(line) - tab - 1));
        EXPECT_GT(left_out, 0U);
        EXPECT_EQ(c.failure ? test.output_left_out : test.failure_left_out, 0U);
        EXPECT_EQ(input.text.size() + left_out, plain.size());
        EXPECT_EQ(report.tests[1].name, "after");
        EXPECT_EQ(report.tests[1].verdict, Verdict::PASSED);
    }
}

// Bytes that the reader left out are counted in the line that says how much is missing.
TEST(JunitWriter, CountsWhatTheReaderLeftOut) {
    ParsedReport report;
    ReportTest test;
    test.name = "t";
    const std::string head(std::size_t{1024} * 1024, 'h');
    const std::string tail(std::size_t{1024} * 1024, 't');
    test.other_output = {head, tail};
    test.output_left_out = 5000;
    report.tests = {test};
    const std::string xml = write_junit(report, {"unit", "", "", 0, "", {}, {}});
    // 5000 bytes left out by the reader, and the line feed between the two kept MiB.
    EXPECT_NE(xml.find("<system-out>" + head + "\n[... 5001 bytes left out by vetkit-junit ...]\n" +
                       tail + "</system-out>"),
              std::string::npos);
}

} // namespace
