// junit_writer.h - JUnit XML of a parsed VetKit report, well-formed whatever the report holds.
#pragma once

#include "report_parser.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vetkit_junit {

// Appends `raw` as XML character data, or with `attribute` as the inside of a double-quoted
// attribute value: colour codes removed, invalid UTF-8 and every character that XML 1.0 cannot
// hold replaced by U+FFFD, markup characters escaped.
void append_xml_text(std::string& out, std::string_view raw, bool attribute);

// What the XML says about the run beside its tests.
struct SuiteRun {
    std::string_view name;
    std::string_view timestamp; // the start, ISO 8601 local time: 2026-12-25T10:18:47
    std::string_view hostname;
    double seconds = 0; // the whole run
    // The <error> message of a test cut short.
    std::string_view cut_short_cause;
    // Problems of no test: with any, a test case of its own, RUN_CASE_NAME, with one <error>.
    std::vector<std::string> run_causes;
    // The suite's <system-err>: what makes the run untrustworthy, as standard error said it.
    std::vector<std::string> notes;
};

// The name of the test case that holds the problems of no test.
constexpr std::string_view RUN_CASE_NAME = "(run)";

// Causes as one message: "printed no report; exited with status 1".
std::string join_causes(const std::vector<std::string>& causes);

// Takes the document part by part, in order.
using XmlSink = std::function<void(std::string_view part)>;

// The whole document: one <testsuite> with one <testcase> per test in report order, each with
// its time, and the test case of the run's own problems last; handed to `sink` in parts.
void write_junit(const ParsedReport& report, const SuiteRun& run, const XmlSink& sink);
// The same document as one text.
std::string write_junit(const ParsedReport& report, const SuiteRun& run);

} // namespace vetkit_junit
