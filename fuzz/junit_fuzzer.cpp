// junit_fuzzer.cpp - arbitrary reports through vetkit-junit's mark filter, parser and XML writer:
// libxml2, which this project did not write, must read every document as well-formed XML
// (without its option for huge texts), and the suite's counts must agree with its test cases and
// with the parsed report.
#include "junit_writer.h"
#include "mark_filter.h"
#include "report_parser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vetkit_junit;

// The token that the seeds' marks carry; an input holds marks only where it writes this token.
constexpr const char* TOKEN = "vetkit-mark-fuzz000000000000";

[[noreturn]] void fail(const char* what, const std::string& xml) {
    std::fprintf(stderr, "junit_fuzzer: %s\n%s\n", what, xml.c_str());
    std::abort();
}

// The number in the attribute `name` of `node`, -1 without one.
long number_attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    const long number =
        value != nullptr ? std::strtol(reinterpret_cast<char*>(value), nullptr, 10) : -1;
    xmlFree(value);
    return number;
}

bool is_element(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Reads `xml` back and checks its counts against its own test cases and against `report`.
void check_document(const std::string& xml, const ParsedReport& report, bool run_case) {
    xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        fail("not well-formed", xml);
    }
    xmlNode* suite = xmlDocGetRootElement(doc);
    if (suite == nullptr || !is_element(suite, "testsuite")) {
        fail("no testsuite", xml);
    }
    long cases = 0;
    long failures = 0;
    long errors = 0;
    for (xmlNode* child = suite->children; child != nullptr; child = child->next) {
        if (!is_element(child, "testcase")) {
            continue;
        }
        ++cases;
        for (xmlNode* verdict = child->children; verdict != nullptr; verdict = verdict->next) {
            failures += is_element(verdict, "failure") ? 1 : 0;
            errors += is_element(verdict, "error") ? 1 : 0;
        }
    }
    const long expected_cases = static_cast<long>(report.tests.size()) + (run_case ? 1 : 0);
    if (number_attribute(suite, "tests") != cases || cases != expected_cases) {
        fail("tests disagree", xml);
    }
    if (number_attribute(suite, "failures") != failures || failures != report.failed_count) {
        fail("failures disagree", xml);
    }
    if (number_attribute(suite, "errors") != errors ||
        errors != report.cut_short_count + (run_case ? 1 : 0)) {
        fail("errors disagree", xml);
    }
    xmlFreeDoc(doc);
}

} // namespace

// The first byte: bit 0 passes the input through the mark filter, the other bits give the size of
// the pieces it is fed in; the rest is the report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool marked = (data[0] & 1U) != 0;
    const std::size_t piece_size = (data[0] >> 1U) + 1U;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string text;
    ReportLayout layout;
    if (marked) {
        MarkFilter filter(TOKEN);
        std::vector<FoundMark> found;
        for (std::size_t at = 0; at < input.size(); at += piece_size) {
            filter.feed(input.substr(at, piece_size), text, found);
        }
        filter.finish(text);
        for (const FoundMark& mark : found) {
            if (mark.offset > text.size()) {
                fail("a mark past the text", text);
            }
            layout.marks.push_back({mark.kind, mark.number, mark.offset, 0});
        }
    } else {
        text.assign(input);
    }
    const ParsedReport report = parse_report(text, layout);
    const bool run_case = !report.problems.empty() || !report.has_banner;
    std::vector<std::string> causes = report.problems;
    if (!report.has_banner) {
        causes.emplace_back("standard input holds no VetKit report");
    }
    const SuiteRun run{"fuzz", "2027-01-03T05:00:00", "host", 0, "the report ends there", causes,
                       causes};
    check_document(write_junit(report, run), report, run_case);
    return 0;
}
