// report_texts.h - the texts of a framework report (banner, verdict marks, failure lines, totals
// and summary) and whole expected reports built from them, for the tests that read the reports of
// suites and framework programs.
#pragma once

#include "run_program.h"

#include <string>
#include <vector>

namespace report_texts {

// The report's fixed texts, as the framework prints them.
inline constexpr const char* BANNER = "\nVetKit v. 1.3.0: Running tests\n";
inline constexpr const char* MARK_OK = "\x1b[32m OK\x1b[m";
inline constexpr const char* MARK_FAIL = "\x1b[31m ... FAIL\x1b[m";
inline constexpr const char* TOTALS = "\nTotal tests run: ";
inline constexpr const char* SUMMARY_PASSED = "\x1b[32mAll tests run successfully\x1b[m\n";
inline constexpr const char* SUMMARY_FAILED = "\x1b[31mTests failed: ";
inline constexpr const char* SUMMARY_FAILED_END = "\x1b[m\n";

// Runs a suite program and returns its report with each failure line's file reduced to its base
// name and its line number to "N", so that expectations do not depend on the checkout or on the
// layout of the suite's source.
inline ProgramResult run_normalized(const char* program, const std::vector<std::string>& args) {
    ProgramResult result = run_program(program, args);
    static const std::string open = "(file: ";
    static const std::string mid = ", line ";
    std::string& text = result.output;
    std::size_t at = 0;
    while ((at = text.find(open, at)) != std::string::npos) {
        const std::size_t path = at + open.size();
        const std::size_t comma = text.find(mid, path);
        const std::size_t close = comma == std::string::npos ? comma : text.find(')', comma);
        if (close == std::string::npos) {
            break;
        }
        const std::size_t slash = text.rfind('/', comma);
        const std::size_t base = slash == std::string::npos || slash < path ? path : slash + 1;
        const std::string replacement = open + text.substr(base, comma - base) + mid + "N)";
        text.replace(at, close + 1 - at, replacement);
        at += replacement.size();
    }
    return result;
}

inline std::string passing(const std::string& name) {
    return "Running test " + name + " ..." + MARK_OK + "\n";
}

// A test whose run printed `body`: what the stand-ins printed and the failure lines.
inline std::string failing(const std::string& name, const std::string& body) {
    return "Running test " + name + " ..." + body + MARK_FAIL + "\n";
}

inline std::string failure(const std::string& file, const std::string& name,
                           const std::string& msg) {
    return "\n\tFailure (file: " + file + ", line N): " + name + ": " + msg;
}

// The whole report of a run of `total` tests with `failed` failures, whose test lines are
// `lines`.
inline std::string report(const std::string& lines, int total, int failed) {
    std::string text = BANNER + lines + TOTALS + std::to_string(total) + "\n";
    if (failed == 0) {
        return text + SUMMARY_PASSED;
    }
    return text + SUMMARY_FAILED + std::to_string(failed) + SUMMARY_FAILED_END;
}

} // namespace report_texts
