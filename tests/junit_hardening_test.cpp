// junit_hardening_test.cpp - vetkit-junit at the edges: names and output that imitate the
// report, large output, signals while it reads standard input, reports from a terminal, few
// descriptors and a small stack.
#include "junit_fixture.h"
#include "report_texts.h"
#include "run_program.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace report_texts;
using namespace junit_fixture;

constexpr std::size_t MIB = std::size_t{1024} * 1024;

// A name that holds " ...", output that starts with " ..." and output that imitates a verdict,
// a test and a summary: with the runner's marks, each test is named and bounded as it ran, the
// marks are nowhere in the output passed on or in the XML, and no test inherits the request.
TEST_F(VetkitJunit, ReadsAMarkedReportByItsMarks) {
    const JunitRun run_result = run({"--name", "subject", "--", JUNIT_SUBJECTS_PATH, "marks"});
    EXPECT_EQ(run_result.exit_status, 0) << run_result.errors;
    EXPECT_EQ(run_result.summary, "testsuite \"subject\" tests=5 failures=0 errors=0\n"
                                  "case \"passes\" passed\n"
                                  "case \"name ... printing dots\" passed\n"
                                  "  out \" ... more\"\n"
                                  "case \"imitates a report\" passed\n"
                                  "  out \" OK\\nRunning test fake ... ... FAIL\\n"
                                  "Total tests run: 9\"\n"
                                  "case \"sees no marks variable\" passed\n"
                                  "case \"passes_again\" passed\n");
    EXPECT_EQ(run_result.output, run_program(JUNIT_SUBJECTS_PATH, {"marks"}).output)
        << "the report passes through without its marks";
}

// A test that ended the process is read as the runner closed it, a failure with its line, the
// same with the marks as without; the run itself is cut short before its summary.
TEST_F(VetkitJunit, ReadsATestThatEndedTheProcessAsItsFailure) {
    const std::string cause =
        "the report ends before its summary (\\\"Total tests run\\\"); exited with status 1";
    const std::string line = "Failure: test_exits: ended the process (exit status 3)";
    const JunitRun run_result =
        run({"--name", "subject", "--", VETKIT_ENDING_SCENARIOS_PATH, "exits"});
    EXPECT_EQ(run_result.exit_status, 2) << run_result.errors;
    EXPECT_EQ(run_result.summary, "testsuite \"subject\" tests=3 failures=1 errors=1\n"
                                  "case \"test_passes\" passed\n"
                                  "case \"test_exits\" failure assertion\n  message \"" +
                                      line + "\"\n  text \"" + line + "\"\n" + run_case(cause) +
                                      "err \"" + VETKIT_ENDING_SCENARIOS_PATH + ": " + cause +
                                      "\"\n");
}

// A main that calls run_tests writes no marks, and passes no request for them on to what its
// tests start: a VetKit program that printed marked lines into its report would be read instead.
TEST_F(VetkitJunit, AProgramWithoutMarksPassesNoRequestForThemOn) {
    const JunitRun run_result = run({"--name", "subject", "--", JUNIT_SUBJECTS_PATH, "unmarked"});
    EXPECT_EQ(run_result.exit_status, 0) << run_result.errors;
    EXPECT_EQ(run_result.summary, "testsuite \"subject\" tests=3 failures=0 errors=0\n"
                                  "case \"passes\" passed\n"
                                  "case \"sees no marks variable\" passed\n"
                                  "case \"passes_again\" passed\n");
}

// The text of `lines` lines of output, each 32 bytes with its line feed.
std::string output_lines(std::size_t lines) {
    std::string text;
    text.reserve(lines * 32);
    char line[40];
    for (std::size_t i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, "output line %019zu\n", i);
        text += line;
    }
    return text;
}

// A test's output beyond 2 MiB keeps its first and its last MiB, with a line between them that
// says how much is left out, whether the reader already left out some of it (5 MiB) or not.
TEST_F(VetkitJunit, KeepsTheFirstAndLastMibOfALongOutput) {
    for (const std::size_t mib : {3, 5}) {
        SCOPED_TRACE(mib);
        const std::string output = output_lines(mib * MIB / 32);
        const JunitRun run_result =
            run({"--name", "unit"},
                BANNER + running("big") + output + VERDICT_OK + passing("after") + summary(2, 0));
        EXPECT_EQ(run_result.exit_status, 0);
        const std::string joined = output.substr(0, output.size() - 1);
        const std::string kept =
            joined.substr(0, MIB) + "\\n[... " + std::to_string(joined.size() - 2 * MIB) +
            " bytes left out by vetkit-junit ...]\\n" + joined.substr(joined.size() - MIB);
        std::string quoted;
        for (const char c : kept) {
            quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
        }
        EXPECT_EQ(run_result.summary, "testsuite \"unit\" tests=2 failures=0 errors=0\n"
                                      "case \"big\" passed\n  out \"" +
                                          quoted + "\"\ncase \"after\" passed\n");
    }
}

struct HugeCase {
    const char* label;
    int tests;          // before the last test, "after"
    std::size_t blocks; // of 1 MiB of output, each of those tests'
    std::size_t extra;  // bytes of output each of those tests prints beyond its blocks
};

// Reports past the 64 MiB that the reader keeps of a report, in one test's output or in many
// tests': every test is in the XML, and vetkit-junit's peak memory stays below 100 MiB.
TEST_F(VetkitJunit, ReadsEveryTestOfAHugeReportInLittleMemory) {
    const HugeCase cases[] = {{"one test prints 66 MiB", 1, 66, 0},
                              {"96 tests print 704 KiB each", 96, 0, 704 * 1024}};
    const std::string report_path = dir_ + "/report.txt";
    // Its peak resident size in MiB, as the kernel counted it for the finished child. A sanitizer
    // build would count the freed memory that AddressSanitizer holds back: it holds none here.
    const char* const peak_of = R"(
import os, resource, subprocess, sys
env = dict(os.environ, ASAN_OPTIONS="quarantine_size_mb=0")
with open(sys.argv[2], "rb") as report:
    status = subprocess.run(sys.argv[3:], stdin=report, env=env).returncode
print(status, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss // 1024)
)";
    const std::string block = output_lines(MIB / 32);
    for (const HugeCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::FILE* report = std::fopen(report_path.c_str(), "wb");
        ASSERT_NE(report, nullptr);
        const std::string extra = output_lines(c.extra / 32);
        std::string text = BANNER;
        for (int t = 0; t < c.tests; ++t) {
            text += running("t" + std::to_string(t));
            std::fwrite(text.data(), 1, text.size(), report);
            for (std::size_t i = 0; i < c.blocks; ++i) {
                std::fwrite(block.data(), 1, block.size(), report);
            }
            text = extra + VERDICT_OK;
        }
        text += passing("after") + summary(c.tests + 1, 0);
        std::fwrite(text.data(), 1, text.size(), report);
        std::fclose(report);
        const ProgramResult result = run_program(
            PYTHON3_PATH, {"-c", peak_of, "x", report_path, VETKIT_JUNIT_PATH, "-o", xml_path()});
        int status = -1;
        long peak_mib = -1;
        ASSERT_EQ(std::sscanf(result.output.c_str(), "%d %ld", &status, &peak_mib), 2);
        EXPECT_EQ(status, 0);
        EXPECT_LT(peak_mib, 100) << "MiB at its peak";
        const std::string summary = summary_of(xml_path());
        EXPECT_EQ(summary.substr(0, summary.find('\n')),
                  "testsuite \"vetkit\" tests=" + std::to_string(c.tests + 1) +
                      " failures=0 errors=0");
        EXPECT_NE(summary.find("\ncase \"after\" passed\n"), std::string::npos);
    }
    std::remove(report_path.c_str());
}

// A report that vetkit-junit cannot hold in the memory it has (here a flood of 24 MiB of failure
// lines in one test, with its operator new capped at 32 MiB): the file is written all the same,
// with the cause.
TEST_F(VetkitJunit, WritesTheFileWhenMemoryRunsOut) {
    std::string flood;
    const std::string line = "\tFailure: Freeing 0 (NULL)\n";
    for (std::size_t size = 0; size < 24 * MIB; size += line.size()) {
        flood += line;
    }
    const ProgramResult result =
        run_program(CAPPED_JUNIT_PATH, {"-o", xml_path(), "--name", "unit"},
                    {BANNER + running("flood") + flood + VERDICT_OK + summary(1, 0), true});
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(result.errors, "vetkit-junit: vetkit-junit ran out of memory\n");
    EXPECT_EQ(summary_of(xml_path()), "testsuite \"unit\" tests=1 failures=0 errors=1\n" +
                                          run_case("vetkit-junit ran out of memory") +
                                          "err \"vetkit-junit ran out of memory\"\n");
}

// SIGINT, SIGTERM or SIGHUP while vetkit-junit waits for more of a report on standard input:
// the file is written with the cause, and vetkit-junit ends by the signal.
class VetkitJunitStdinSignals : public VetkitJunit, public testing::WithParamInterface<int> {};

TEST_P(VetkitJunitStdinSignals, WritesTheFileAndEndsByTheSignal) {
    const int signo = GetParam();
    const std::string pid_path = dir_ + "/pid";
    // The report's writer stays for 12 s; vetkit-junit gets the signal once it has blocked the
    // stop signals, which it reads between its reads of the report.
    const std::string driver =
        "{ printf '%s' \"$3\"; sleep 12 & echo $! > \"$4\"; wait; } | "
        "env --default-signal=INT,TERM,HUP \"$1\" -o \"$2\" --name unit >/dev/null 2>&1 &\n"
        "junit=$!\n"
        "until grep -qE '^SigBlk:.*[1-9a-f]' /proc/$junit/status 2>/dev/null; do sleep 0.05; done\n"
        "kill -" +
        std::to_string(signo) + " $junit; kill $(cat \"$4\"); wait $junit; echo $?";
    const ProgramResult result =
        run_program("/bin/sh", {"-c", driver, "sh", VETKIT_JUNIT_PATH, xml_path(),
                                BANNER + running("test_waits"), pid_path});
    EXPECT_EQ(result.output, std::to_string(128 + signo) + "\n") << "ends by the signal";
    const std::string cause = std::string("vetkit-junit was stopped by SIG") + sigabbrev_np(signo);
    EXPECT_EQ(summary_of(xml_path()),
              "testsuite \"unit\" tests=1 failures=0 errors=1\ncase \"test_waits\" error cut "
              "short\n  message \"" +
                  cause + "\"\n  text \"\"\nerr \"the run ended inside test test_waits: " + cause +
                  "\"\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, VetkitJunitStdinSignals, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& param_info) {
                             return std::string("SIG") + sigabbrev_np(param_info.param);
                         });

// A report captured with script(1), through a terminal: its "\r\n" line ends and the lines that
// script adds before and after it do not hide the report.
TEST_F(VetkitJunit, ReadsAReportCapturedFromATerminal) {
    const std::string typescript = dir_ + "/report.txt";
    const ProgramResult captured =
        run_program("/usr/bin/script",
                    {"-q", "-e", "-c", std::string(JUNIT_SUBJECTS_PATH) + " fail", typescript});
    ASSERT_EQ(captured.exit_status, 1) << "the subject's failed test";
    const ProgramResult result =
        run_program("/bin/sh", {"-c", "exec \"$1\" -o \"$2\" --name unit < \"$3\"", "sh",
                                VETKIT_JUNIT_PATH, xml_path(), typescript});
    std::remove(typescript.c_str());
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(summary_of(xml_path()),
              "testsuite \"unit\" tests=3 failures=1 errors=0\ncase \"passes\" passed\n"
              "case \"fails\" failure assertion\n"
              "  message \"Failure (file: subject.cpp, line 2): fails: fails on purpose\"\n"
              "  text \"Failure (file: subject.cpp, line 2): fails: fails on purpose\"\n"
              "case \"passes_again\" passed\n");
}

// With from 6 to 10 descriptors allowed, and with a 64 KiB stack: vetkit-junit passes the run or
// says which call failed, in the XML too, and never hangs or crashes.
TEST_F(VetkitJunit, NamesTheCallThatALimitMadeFail) {
    const std::vector<std::string> limits = {"-n 6", "-n 7", "-n 8", "-n 9", "-n 10", "-s 64"};
    for (const std::string& limit : limits) {
        SCOPED_TRACE(limit);
        const ProgramResult result = run_program(
            "/bin/sh",
            {"-c", "ulimit " + limit + " && exec \"$1\" -o \"$2\" --name unit -- \"$3\" pass", "sh",
             VETKIT_JUNIT_PATH, xml_path(), JUNIT_SUBJECTS_PATH},
            {std::nullopt, true});
        const std::string summary = summary_of(xml_path());
        if (result.exit_status == 0) {
            EXPECT_EQ(summary, "testsuite \"unit\" tests=2 failures=0 errors=0\n"
                               "case \"passes\" passed\ncase \"passes_again\" passed\n");
            continue;
        }
        EXPECT_EQ(result.exit_status, 2);
        EXPECT_NE(result.errors.find(": Too many open files\n"), std::string::npos)
            << result.errors;
        EXPECT_NE(summary.find("case \"(run)\" error run\n  message \"cannot "), std::string::npos)
            << summary;
    }
}

} // namespace
