// report_texts.h - the texts of a framework report (banner, verdict marks, failure lines, totals
// and summary) and whole expected reports built from them, for the tests that read the reports of
// suites, framework programs and vetkit-junit.
#pragma once

#include "run_program.h"

#include <string>
#include <vector>

namespace report_texts {

// The report's fixed texts, as the framework prints them.
inline constexpr const char* BANNER = "\nVetKit v. 1.3.0: Running tests\n";
inline constexpr const char* RUNNING = "Running test "; // then the test's name and NAME_END
inline constexpr const char* NAME_END = " ...";
inline constexpr const char* MARK_OK = "\x1b[32m OK\x1b[m";
inline constexpr const char* MARK_FAIL = "\x1b[31m ... FAIL\x1b[m";
inline constexpr const char* MARK_SKIPPED = "\x1b[33m SKIPPED: "; // then the reason, MARK_END
inline constexpr const char* MARK_END = "\x1b[m";
inline constexpr const char* SKIPPED_TOTAL = "Tests skipped: ";
inline constexpr const char* TOTALS = "\nTotal tests run: ";
inline constexpr const char* SUMMARY_PASSED = "\x1b[32mAll tests run successfully\x1b[m\n";
inline constexpr const char* SUMMARY_FAILED = "\x1b[31mTests failed: ";
inline constexpr const char* SUMMARY_FAILED_END = "\x1b[m\n";

// A verdict mark with the line end that follows it, as it closes a test's report.
inline const std::string VERDICT_OK = std::string(MARK_OK) + "\n";
inline const std::string VERDICT_FAIL = std::string(MARK_FAIL) + "\n";

// `text` without the escape sequences of colour ("\x1b[...m"): what a report without colour holds.
inline std::string uncoloured(const std::string& text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "\x1b[") == 0) {
            const std::size_t end = text.find('m', at);
            if (end != std::string::npos) {
                at = end;
                continue;
            }
        }
        plain += text[at];
    }
    return plain;
}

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

// The text that starts a test's report; what the test prints and its verdict follow.
inline std::string running(const std::string& name) {
    return RUNNING + name + NAME_END;
}

inline std::string passing(const std::string& name) {
    return running(name) + VERDICT_OK;
}

// A test whose run printed `body`: what the stand-ins printed and the failure lines.
inline std::string failing(const std::string& name, const std::string& body) {
    return running(name) + body + VERDICT_FAIL;
}

inline std::string failure(const std::string& file, const std::string& name,
                           const std::string& msg) {
    return "\n\tFailure (file: " + file + ", line N): " + name + ": " + msg;
}

// A test that skipped itself with `reason`, after printing `output`.
inline std::string skipped(const std::string& name, const std::string& reason,
                           const std::string& output = "") {
    return running(name) + output + MARK_SKIPPED + reason + MARK_END + "\n";
}

// The failure line of a test that a signal stopped, e.g. "SIGABRT (Aborted)".
inline std::string stopped_by(const std::string& name, const std::string& signal) {
    return "\n\tFailure: " + name + ": stopped by signal " + signal;
}

// A test whose one failure line says that `signal` stopped it.
inline std::string crashed(const std::string& name, const std::string& signal) {
    return failing(name, stopped_by(name, signal));
}

// The totals and the verdict line that end a run of `total` tests with `failed` failures and
// `skipped` skipped tests.
inline std::string summary(int total, int failed, int skipped = 0) {
    std::string text = TOTALS + std::to_string(total) + "\n";
    if (skipped > 0) {
        text += SKIPPED_TOTAL + std::to_string(skipped) + "\n";
    }
    if (failed == 0) {
        return text + SUMMARY_PASSED;
    }
    return text + SUMMARY_FAILED + std::to_string(failed) + SUMMARY_FAILED_END;
}

// The whole report of a run of `total` tests with `failed` failures and `skipped` skipped tests,
// whose test lines are `lines`.
inline std::string report(const std::string& lines, int total, int failed, int skipped = 0) {
    return BANNER + lines + summary(total, failed, skipped);
}

// The names of the report's tests that begin with `prefix`, in report order: what each
// "Running test <name> ..." text names, up to the first " ..." after it (or the report's end).
inline std::vector<std::string> test_names(const std::string& report,
                                           const std::string& prefix = "") {
    const std::string start = RUNNING + prefix;
    std::vector<std::string> names;
    for (std::size_t at = report.find(start); at != std::string::npos;
         at = report.find(start, at + 1)) {
        const std::size_t begin = at + std::char_traits<char>::length(RUNNING);
        names.push_back(report.substr(begin, report.find(NAME_END, begin) - begin));
    }
    return names;
}

} // namespace report_texts
