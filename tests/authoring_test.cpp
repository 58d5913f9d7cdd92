// authoring_test.cpp - the ring's tests written in VetKit's forms and in GoogleTest's: what each
// program reports for every test, and that the VetKit suite's source is no longer; and the
// README's example program, which prints the report the README shows.
#include "files.h"
#include "report_texts.h"
#include "run_program.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace report_texts; // the texts of the VetKit report

enum class Outcome { PASSES, FAILS, CRASHES, SKIPPED };

// A test of both suites: its name, how it ends, and what VetKit prints for it between its
// "Running test" text and its verdict mark.
struct RingTest {
    std::string name;
    Outcome outcome;
    std::string printed;
};

constexpr const char* SOURCE = "ring_vetkit.cpp";
constexpr const char* HANG_TEST = "hangs_when_nothing_comes";
constexpr int TIMEOUT_SECONDS = 1;

std::string failed(const std::string& name, const std::string& msg) {
    return failure(SOURCE, name, msg);
}

const std::vector<RingTest> kRingTests = {
    {"counts_its_values", Outcome::PASSES, ""},
    {"drops_the_oldest_when_full", Outcome::PASSES, ""},
    {"pops_the_oldest_first", Outcome::PASSES, ""},
    {"means_its_values", Outcome::PASSES, ""},
    {"refuses_what_it_cannot_do", Outcome::PASSES, ""},
    {"fails_each_kind_of_check", Outcome::FAILS,
     failed("fails_each_kind_of_check", "CHECK(ring.size() == 3): 2 == 3") +
         failed("fails_each_kind_of_check", "Expected 3, actual 2. after 2 pushes") +
         failed("fails_each_kind_of_check", "Expected true, actual false") +
         failed("fails_each_kind_of_check", "Expected 2, actual 1.5, tolerance 1e-09")},
    // The REQUIRE stops the test before its pop, which would throw.
    {"fails_a_require_and_stops", Outcome::FAILS,
     failed("fails_a_require_and_stops", "REQUIRE(ring.size() == 1): 0 == 1")},
    {"fails_by_the_wrong_exception", Outcome::FAILS,
     failed("fails_by_the_wrong_exception", "CHECK_THROWS_AS(ring.at(5), std::length_error): "
                                            "threw std::out_of_range: ring index 5 past 0 values")},
    {"fails_by_an_escaped_exception", Outcome::FAILS,
     "\n\tFailure: fails_by_an_escaped_exception: threw std::out_of_range: pop from an empty ring"},
    {"crashes_on_a_null_ring", Outcome::CRASHES,
     stopped_by("crashes_on_a_null_ring", "SIGSEGV (Segmentation fault)")},
    {"prints_its_mean", Outcome::PASSES, "mean 4\n"},
    {"keeps_a_forked_child_apart", Outcome::PASSES, ""},
    {"hands_values_to_a_thread", Outcome::PASSES, ""},
    {HANG_TEST, Outcome::SKIPPED, ""},
};

// Sets an environment variable of the programs that a test runs, for the test's length; the
// value it had, if any, comes back after.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* before = std::getenv(name); before != nullptr) {
            before_ = before;
        }
        setenv(name, value, 1);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (before_) {
            setenv(name_, before_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> before_;
};

// In a sanitizer build the suites' crash must meet the program's own handling (VetKit's guard,
// or the system's for GoogleTest) rather than AddressSanitizer's, and a crashed test's frames
// are left behind, so there is no leak check at the end.
ScopedVariable crashes_reach_the_program() {
    return {"ASAN_OPTIONS",
            "allow_user_segv_handler=1:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:"
            "detect_leaks=0"};
}

// A size as the README writes it: 2,743.
std::string with_thousands(std::size_t value) {
    std::string text = std::to_string(value);
    for (std::size_t at = text.size(); at > 3; at -= 3) {
        text.insert(at - 3, ",");
    }
    return text;
}

TEST(Authoring, VetkitSuiteIsNoLongerThanTheGoogleTestOneAndTheReadmeSaysBoth) {
    const std::size_t vetkit = read_file(RING_VETKIT_SOURCE).size();
    const std::size_t gtest = read_file(RING_GTEST_SOURCE).size();
    EXPECT_LE(vetkit, gtest) << "bytes of " << RING_VETKIT_SOURCE << " and " << RING_GTEST_SOURCE;
    const std::string sizes = with_thousands(vetkit) + " bytes of source in these forms, " +
                              with_thousands(gtest) + " in GoogleTest";
    // The README's lines are wrapped: compare its text with single blanks.
    std::string readme = read_file(README_PATH);
    std::replace(readme.begin(), readme.end(), '\n', ' ');
    EXPECT_NE(std::string::npos, readme.find(sizes)) << sizes;
}

TEST(Authoring, BothSuitesHoldTheSameTests) {
    std::string vetkit_list;
    std::string gtest_list = "Ring.\n";
    for (const RingTest& test : kRingTests) {
        vetkit_list += test.name + "\n";
        gtest_list += "  " + test.name + "\n";
    }
    EXPECT_EQ(vetkit_list, run_program(RING_VETKIT_PATH, {"--list"}).output);
    // gtest_main's own line comes first.
    const std::string listed = run_program(RING_GTEST_PATH, {"--gtest_list_tests"}).output;
    EXPECT_EQ(gtest_list, listed.substr(std::min(listed.find("Ring.\n"), listed.size())));
}

TEST(Authoring, VetkitReportsEachTestAsItRanAndTheRunGoesOn) {
    const ScopedVariable options = crashes_reach_the_program();
    std::string lines;
    int failures = 0;
    for (const RingTest& test : kRingTests) {
        switch (test.outcome) {
        case Outcome::PASSES:
            lines += running(test.name) + test.printed + VERDICT_OK;
            break;
        case Outcome::FAILS:
        case Outcome::CRASHES:
            lines += failing(test.name, test.printed);
            ++failures;
            break;
        case Outcome::SKIPPED:
            lines += skipped(test.name, "set RING_HANG to run it", test.printed);
            break;
        }
    }
    const ProgramResult run = run_normalized(RING_VETKIT_PATH, {});
    // Into a pipe, the report is written without colour.
    EXPECT_EQ(uncoloured(report(lines, static_cast<int>(kRingTests.size()), failures, 1)),
              run.output);
    EXPECT_EQ(1, run.exit_status);
}

TEST(Authoring, GoogleTestPassesFailsCrashesAndSkipsEachTestAlone) {
    const ScopedVariable options = crashes_reach_the_program();
    for (const RingTest& test : kRingTests) {
        SCOPED_TRACE(test.name);
        const ProgramResult run =
            run_program(RING_GTEST_PATH, {"--gtest_filter=Ring." + test.name});
        switch (test.outcome) {
        case Outcome::PASSES:
            EXPECT_EQ(0, run.exit_status);
            EXPECT_NE(std::string::npos, run.output.find("[       OK ] Ring." + test.name));
            break;
        case Outcome::FAILS:
            EXPECT_EQ(1, run.exit_status);
            EXPECT_NE(std::string::npos, run.output.find("[  FAILED  ] Ring." + test.name));
            break;
        case Outcome::CRASHES:
            EXPECT_EQ(SIGSEGV, run.end_signal);
            break;
        case Outcome::SKIPPED:
            EXPECT_EQ(0, run.exit_status);
            EXPECT_NE(std::string::npos, run.output.find("[  SKIPPED ] Ring." + test.name));
            break;
        }
    }
}

// Asked to hang, the test does so in both suites: vetkit-junit stops VetKit's and names it, and
// GoogleTest's runs until it is killed.
TEST(Authoring, HangingTestIsStoppedByVetkitJunitAndNeverEndsInGoogleTest) {
    const ScopedVariable hang("RING_HANG", "1");
    const ProgramResult vetkit = run_program(VETKIT_JUNIT_PATH,
                                             {"--timeout", std::to_string(TIMEOUT_SECONDS), "--",
                                              RING_VETKIT_PATH, "--filter", HANG_TEST},
                                             {.input = std::nullopt, .collect_errors = true});
    EXPECT_EQ(2, vetkit.exit_status);
    const std::string stopped = std::string("inside test ") + HANG_TEST +
                                ": stopped after the timeout of " +
                                std::to_string(TIMEOUT_SECONDS) + " s";
    EXPECT_NE(std::string::npos, vetkit.errors.find(stopped)) << vetkit.errors;

    const ProgramResult gtest = run_program_to_file(
        RING_GTEST_PATH, {std::string("--gtest_filter=Ring.") + HANG_TEST}, TIMEOUT_SECONDS);
    EXPECT_EQ(SIGKILL, gtest.end_signal);
}

// The README shows the example's report after its banner, in colour as on a terminal, and its
// exit status.
TEST(Authoring, ReadmeExamplePrintsTheReportTheReadmeShows) {
    const std::string readme = read_file(README_PATH);
    const std::string start = "Its report (exit status 1):\n\n```\n";
    const std::size_t at = readme.find(start);
    ASSERT_NE(std::string::npos, at) << "no report of the example in " << README_PATH;
    const std::size_t begin = at + start.size();
    std::string shown = readme.substr(begin, readme.find("```", begin) - begin);
    // The README writes the escape character as a visible one.
    const std::string escape_shown = "\u241b";
    for (std::size_t escape = 0;
         (escape = shown.find(escape_shown, escape)) != std::string::npos;) {
        shown.replace(escape, escape_shown.size(), "\x1b");
    }
    const ProgramResult run = run_program(README_EXAMPLE_PATH, {"--color=always"});
    EXPECT_EQ(BANNER + shown, run.output);
    EXPECT_EQ(1, run.exit_status);
}

} // namespace
