// junit_writer.cpp - JUnit XML from a parsed report: colour codes out, unsafe characters replaced.
#include "junit_writer.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace vetkit_junit {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD"; // U+FFFD in UTF-8
constexpr std::string_view NO_LINE_MESSAGE = "the test failed without a failure line";
// The document goes to its sink in parts of about this size, so that it is never held whole.
constexpr std::size_t SINK_BYTES = std::size_t{1024} * 1024;
// Of a long text, a name or a message, the XML keeps this much of its start and of its end.
constexpr std::size_t KEPT_TEXT_BYTES = std::size_t{1024} * 1024;

// Without the cast, a byte such as 0xC3 would be negative where char is signed and miss every
// range check below.
unsigned byte_at(std::string_view text, std::size_t index) {
    return static_cast<unsigned char>(text[index]);
}

// Length of the ANSI control sequence (ESC '[' parameters, final byte) that starts `text`, or 0.
std::size_t control_sequence_length(std::string_view text) {
    if (text.size() < 2 || text[0] != '\x1b' || text[1] != '[') {
        return 0;
    }
    // For ESC "[31m", i passes '3' and '1', stops at 'm' (0x6D) and the result is 5.
    std::size_t i = 2;
    while (i < text.size() && byte_at(text, i) >= 0x20 && byte_at(text, i) <= 0x3F) {
        ++i;
    }
    if (i < text.size() && byte_at(text, i) >= 0x40 && byte_at(text, i) <= 0x7E) {
        return i + 1;
    }
    // An unfinished sequence is not skipped: append_xml_text then replaces its ESC and keeps the
    // rest as text.
    return 0;
}

// Length of the well-formed UTF-8 sequence that starts `text`, with its code point; 0 for a
// malformed, overlong, surrogate or out-of-range sequence.
std::size_t utf8_length(std::string_view text, char32_t& code) {
    // `text` must not be empty; the loop in append_xml_text ensures that.
    const unsigned lead = byte_at(text, 0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    unsigned low = 0x80; // bounds of the second byte; the later ones are always 0x80 to 0xBF
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0FU;
        // After 0xE0 a second byte under 0xA0 would be overlong; after 0xED one above 0x9F would
        // give a surrogate.
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07U;
        // The same for four bytes: 0xF0 needs 0x90 or more to reach U+10000, and 0xF4 at most 0x8F
        // to stay within U+10FFFF.
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    // Must come before the loop, which reads `length` bytes unchecked.
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte_at(text, i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
        // Each later byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC. After a failure `code`
        // is half built, so callers test the length first.
        code = (code << 6U) | (next & 0x3FU);
    }
    return length;
}

bool xml_allows(char32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The escaped form of a character that needs one; empty for every other character.
std::string_view escape_of(char32_t code, bool attribute) {
    switch (code) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    // A parser turns a raw carriage return into a line feed; the reference keeps it.
    case '\r':
        return "&#13;";
    case '"':
        return attribute ? "&quot;" : "";
    // An attribute value's tabs and line feeds would be read as spaces.
    case '\t':
        return attribute ? "&#9;" : "";
    case '\n':
        return attribute ? "&#10;" : "";
    default:
        return "";
    }
}

// Line feeds go only between lines, so an empty list adds nothing.
void append_lines(std::string& out, const std::vector<std::string_view>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        append_xml_text(out, lines[i], false);
    }
}

// The bytes from `from` up to `to` of `lines` joined by line feeds.
std::string joined_range(const std::vector<std::string_view>& lines, std::size_t from,
                         std::size_t to) {
    std::string text;
    std::size_t at = 0; // where the current line starts in the joined text
    for (std::size_t i = 0; i < lines.size() && at < to; ++i) {
        const std::string_view line = i > 0 ? std::string_view("\n") : std::string_view();
        for (const std::string_view part : {line, lines[i]}) {
            const std::size_t part_end = at + part.size();
            if (part_end > from && at < to) {
                const std::size_t begin = std::max(from, at) - at;
                text.append(part.substr(begin, std::min(to, part_end) - at - begin));
            }
            at = part_end;
        }
    }
    return text;
}

// The line that stands for what was left out of the middle of a long text.
std::string left_out_line(std::size_t bytes) {
    return "[... " + std::to_string(bytes) + " bytes left out by vetkit-junit ...]";
}

// Appends `lines` joined by line feeds as character data, or with `attribute` as an attribute
// value; of a text longer than 2 * KEPT_TEXT_BYTES, or one from which the reader already left
// `left_out` bytes out, only the first and last KEPT_TEXT_BYTES, with a line between them that
// says how much is missing.
void append_kept_text(std::string& out, const std::vector<std::string_view>& lines,
                      std::size_t left_out, bool attribute = false) {
    const std::size_t total =
        std::accumulate(lines.begin(), lines.end(), lines.empty() ? 0 : lines.size() - 1,
                        [](std::size_t sum, std::string_view line) { return sum + line.size(); });
    if (total <= 2 * KEPT_TEXT_BYTES && left_out == 0) {
        if (attribute) {
            append_xml_text(out, joined_range(lines, 0, total), true);
        } else {
            append_lines(out, lines);
        }
        return;
    }
    // A text that the reader cut, and that is short now, had its cut in its middle.
    const std::size_t head_end = std::min(total / 2, KEPT_TEXT_BYTES);
    const std::size_t tail_start = std::max(head_end, total - std::min(total, KEPT_TEXT_BYTES));
    const std::string kept = joined_range(lines, 0, head_end) + "\n" +
                             left_out_line(left_out + tail_start - head_end) + "\n" +
                             joined_range(lines, tail_start, total);
    append_xml_text(out, kept, attribute);
}

// `name` is written unescaped and must already be a valid XML name.
void append_attribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    append_xml_text(out, value, true);
    out += '"';
}

// Seconds with three decimals, as GoogleTest writes them.
std::string seconds_text(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

void append_case_start(std::string& out, std::string_view name, std::string_view suite_name,
                       double seconds) {
    out += "  <testcase name=\"";
    append_kept_text(out, {name}, 0, true);
    out += '"';
    append_attribute(out, "classname", suite_name);
    append_attribute(out, "time", seconds_text(seconds));
}

void append_testcase(std::string& out, const ReportTest& test, const SuiteRun& run) {
    append_case_start(out, test.name, run.name, test.seconds);
    // Where a CI page points for a failure: its first assertion's place.
    if (test.verdict == Verdict::FAILED && test.failure_line > 0) {
        append_attribute(out, "file", test.failure_file);
        append_attribute(out, "line", std::to_string(test.failure_line));
    }
    // A passing or skipped test's tracker lines are output of the test, not the reason of a
    // failure.
    const bool lines_are_output =
        test.verdict == Verdict::PASSED || test.verdict == Verdict::SKIPPED;
    const bool has_output =
        !test.other_output.empty() || (lines_are_output && !test.failure_lines.empty());
    if (test.verdict == Verdict::PASSED && !has_output && test.error_output.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    if (test.verdict == Verdict::SKIPPED) {
        out += "    <skipped";
        append_attribute(out, "message", test.skip_reason);
        out += "/>\n";
    }
    if (test.verdict == Verdict::FAILED) {
        out += "    <failure message=\"";
        append_kept_text(out, {test.message.empty() ? NO_LINE_MESSAGE : test.message}, 0, true);
        out += '"';
        append_attribute(out, "type",
                         test.stopped_by_signal ? "signal"
                         : test.threw           ? "exception"
                                                : "assertion");
        out += '>';
        append_kept_text(out, test.failure_lines, test.failure_left_out);
        out += "</failure>\n";
    } else if (test.verdict == Verdict::CUT_SHORT) {
        out += "    <error";
        append_attribute(out, "message", run.cut_short_cause);
        append_attribute(out, "type", "cut short");
        out += '>';
        append_kept_text(out, test.failure_lines, test.failure_left_out);
        out += "</error>\n";
    }
    if (has_output) {
        out += "    <system-out>";
        std::vector<std::string_view> output;
        std::size_t left_out = test.output_left_out;
        if (lines_are_output) {
            output = test.failure_lines;
            left_out += test.failure_left_out;
        }
        output.insert(output.end(), test.other_output.begin(), test.other_output.end());
        append_kept_text(out, output, left_out);
        out += "</system-out>\n";
    }
    if (!test.error_output.empty()) {
        out += "    <system-err>";
        append_kept_text(out, test.error_output, 0);
        out += "</system-err>\n";
    }
    out += "  </testcase>\n";
}

} // namespace

void append_xml_text(std::string& out, std::string_view raw, bool attribute) {
    while (!raw.empty()) {
        // Tried before decoding, or the ESC would become U+FFFD and "[31m" would stay in the text.
        if (const std::size_t skip = control_sequence_length(raw); skip > 0) {
            raw.remove_prefix(skip);
            continue;
        }
        char32_t code = 0;
        const std::size_t length = utf8_length(raw, code);
        if (length == 0 || !xml_allows(code)) {
            out += REPLACEMENT;
            // A malformed sequence loses one byte, so decoding resumes at the next: E2 28 gives
            // U+FFFD and "(". A well-formed but forbidden character is dropped whole. Either way
            // the loop advances.
            raw.remove_prefix(length == 0 ? 1 : length);
            continue;
        }
        const std::string_view escaped = escape_of(code, attribute);
        out += escaped.empty() ? raw.substr(0, length) : escaped;
        raw.remove_prefix(length);
    }
}

std::string join_causes(const std::vector<std::string>& causes) {
    std::string text;
    for (const std::string& cause : causes) {
        text += (text.empty() ? "" : "; ") + cause;
    }
    return text;
}

void write_junit(const ParsedReport& report, const SuiteRun& run, const XmlSink& sink) {
    const bool run_case = !run.run_causes.empty();
    const std::size_t cases = report.tests.size() + (run_case ? 1 : 0);
    const int errors = report.cut_short_count + (run_case ? 1 : 0);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuite";
    append_attribute(out, "name", run.name);
    append_attribute(out, "tests", std::to_string(cases));
    append_attribute(out, "failures", std::to_string(report.failed_count));
    append_attribute(out, "errors", std::to_string(errors));
    append_attribute(out, "skipped", std::to_string(report.skipped_count));
    append_attribute(out, "time", seconds_text(run.seconds));
    append_attribute(out, "timestamp", run.timestamp);
    append_attribute(out, "hostname", run.hostname);
    out += ">\n";
    for (const ReportTest& test : report.tests) {
        append_testcase(out, test, run);
        if (out.size() >= SINK_BYTES) {
            sink(out);
            out.clear();
        }
    }
    if (run_case) {
        // Its time is none of the tests': the run's own is the suite's.
        append_case_start(out, RUN_CASE_NAME, run.name, 0);
        out += ">\n    <error";
        append_attribute(out, "message", join_causes(run.run_causes));
        append_attribute(out, "type", "run");
        out += '>';
        append_lines(out, {run.run_causes.begin(), run.run_causes.end()});
        out += "</error>\n  </testcase>\n";
    }
    // The program's standard error outside its tests, then vetkit-junit's own notes.
    if (!report.error_output.empty() || !run.notes.empty()) {
        out += "  <system-err>";
        append_kept_text(out, report.error_output, 0);
        if (!report.error_output.empty() && !run.notes.empty()) {
            out += '\n';
        }
        append_lines(out, {run.notes.begin(), run.notes.end()});
        out += "</system-err>\n";
    }
    out += "</testsuite>\n";
    sink(out);
}

std::string write_junit(const ParsedReport& report, const SuiteRun& run) {
    std::string document;
    write_junit(report, run, [&document](std::string_view part) { document += part; });
    return document;
}

} // namespace vetkit_junit
