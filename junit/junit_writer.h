// junit_writer.h - JUnit XML of a parsed VetKit report, well-formed whatever the report holds.
#pragma once

#include "report_parser.h"

#include <string>
#include <string_view>
#include <vector>

// Appends `raw` as XML character data, or with `attribute` as the inside of a double-quoted
// attribute value: colour codes removed, invalid UTF-8 and every character that XML 1.0 cannot
// hold replaced by U+FFFD, markup characters escaped.
void append_xml_text(std::string& out, std::string_view raw, bool attribute);

// The whole document: one <testsuite> named `suite_name` with one <testcase> per test in report
// order; `notes` (what makes the run untrustworthy) go into the suite's <system-err>.
std::string write_junit(const ParsedReport& report, std::string_view suite_name,
                        const std::vector<std::string>& notes);
