// vetkit_main_time_test.cpp - vetkit_main's --time, seen from outside a ten-test program: each
// verdict line ends in its test's time, in a report with colour and without.
#include "run_program.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The program's report for `args`, run with colour and without the steering variables.
std::string report_of(const std::vector<std::string>& args) {
    std::vector<std::string> command = {"-u", "NO_COLOR", "-u", "CLICOLOR_FORCE", TEN_TESTS_PATH};
    command.insert(command.end(), args.begin(), args.end());
    return run_program("/usr/bin/env", command).output;
}

// `report` with each line that `change` maps to another text changed.
template <typename Change> std::string each_line(const std::string& report, Change change) {
    std::string changed;
    std::size_t from = 0;
    for (std::size_t end = report.find('\n'); end != std::string::npos;
         from = end + 1, end = report.find('\n', from)) {
        changed += change(report.substr(from, end - from)) + "\n";
    }
    return changed + report.substr(from);
}

// `line` with a time " (<n> ms)" at its end written " (T ms)".
std::string any_time(const std::string& line) {
    const std::size_t open = line.rfind(" (");
    const std::string digits =
        open == std::string::npos ? "" : line.substr(open + 2, line.size() - open - 2);
    const bool timed = digits.size() > 4 && digits.ends_with(" ms)") &&
                       digits.find_first_not_of("0123456789") == digits.size() - 4;
    return timed ? line.substr(0, open) + " (T ms)" : line;
}

// `line` with " (T ms)" added when it is a verdict line.
std::string with_time(const std::string& line) {
    for (const char* end : {" OK", " OK\x1b[m", " ... FAIL", " ... FAIL\x1b[m"}) {
        if (line.ends_with(end)) {
            return line + " (T ms)";
        }
    }
    return line;
}

// The report with --time is the report without it, each verdict line ending in " (<n> ms)"
// before its line feed (after the colour's end), and nothing else changed.
TEST(Time, EndsEachVerdictLineWithTheTestsTime) {
    for (const char* colour : {"--color=always", "--color=never"}) {
        SCOPED_TRACE(colour);
        const std::string untimed = report_of({colour});
        const std::string timed = report_of({colour, "--time"});
        EXPECT_EQ(each_line(timed, any_time), each_line(untimed, with_time));
    }
}

TEST(Time, GivenTwiceIsAWrongCommandLineAndHelpListsIt) {
    const ProgramResult twice =
        run_program(TEN_TESTS_PATH, {"--time", "--time"}, {std::string(), true});
    EXPECT_EQ(twice.exit_status, 2);
    EXPECT_NE(twice.errors.find("\"--time\": given twice"), std::string::npos) << twice.errors;
    EXPECT_NE(run_program(TEN_TESTS_PATH, {"--help"}).output.find("--time"), std::string::npos);
}

} // namespace
