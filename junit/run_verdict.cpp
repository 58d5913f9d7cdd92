// run_verdict.cpp - the causes of an untrusted run, each in one short phrase.
#include "run_verdict.h"

#include "junit_writer.h"

#include <cstring>

namespace vetkit_junit {

namespace {

// How the program ended, as far as it says something is wrong. `inside_test`: a test was
// running then, so even an exit with status 0 is its cause. `speaker` passed signals on.
std::vector<std::string> ending_causes(const ProgramEnd& end, const ParsedReport& parsed,
                                       bool inside_test, unsigned int timeout_seconds,
                                       const char* speaker) {
    std::vector<std::string> causes;
    const std::string ended = end.signal != 0
                                  ? "stopped by signal " + signal_name(end.signal)
                                  : "exited with status " + std::to_string(end.exit_status);
    if (end.timed_out) {
        causes.push_back("stopped after the timeout of " + std::to_string(timeout_seconds) + " s");
    } else if (end.passed_on != 0 && end.passed_on == end.signal) {
        causes.push_back(ended + ", passed on from " + speaker);
    } else if (end.passed_on != 0) {
        causes.push_back(ended + " after " + speaker + " passed on " + signal_name(end.passed_on));
    } else if (end.signal != 0) {
        causes.push_back(inside_test || !parsed.whole
                             ? ended
                             : "died by signal " + signal_name(end.signal) + " after its summary");
    } else if (inside_test ||
               (end.exit_status != 0 && !(parsed.whole && parsed.failed_count > 0))) {
        // A non-zero status after a whole report with failures is the failures' verdict.
        causes.push_back(ended);
    }
    if (end.output_held) {
        causes.emplace_back("left processes behind: its output was still held open 1 s after it "
                            "ended, and what it started was stopped");
    } else if (end.left_running) {
        causes.emplace_back("left processes behind, which were still running 1 s after it ended "
                            "and were stopped");
    }
    if (end.outlived) {
        causes.emplace_back("processes that it started outlived SIGKILL");
    }
    if (!end.watch_failure.empty()) {
        causes.push_back(end.watch_failure);
    }
    return causes;
}

// Where how the run ended goes: into the cause of the test that was running, or, without one,
// among the run's own causes.
void place_ending_causes(const ParsedReport& parsed, const ReportInput& input,
                         const ProgramEnd* program, unsigned int timeout_seconds,
                         const char* speaker, RunVerdict& verdict) {
    const bool inside_test = parsed.cut_short_count > 0;
    const std::string stopped =
        input.stopped_by != 0 ? "vetkit-junit was stopped by " + signal_name(input.stopped_by) : "";
    // A test that went on past what was kept is cut short by that cut, not by how the program
    // ended, which is then a problem of the run.
    const bool cut_by_reader = input.cut_off && inside_test;
    const bool ended_inside_test = inside_test && !cut_by_reader;
    if (cut_by_reader) {
        verdict.cut_short_cause = "the report past 64 MiB was not read";
    }
    std::vector<std::string> ending;
    if (program != nullptr && program->start_failure.empty()) {
        ending = ending_causes(*program, parsed, ended_inside_test, timeout_seconds, speaker);
    } else if (ended_inside_test) {
        ending.push_back(stopped.empty() ? "the report ends there" : stopped);
    } else if (!stopped.empty()) {
        ending.push_back(stopped);
    }
    if (ended_inside_test) {
        verdict.cut_short_cause = join_causes(ending);
    } else {
        verdict.run_causes.insert(verdict.run_causes.end(), ending.begin(), ending.end());
    }
}

} // namespace

std::string signal_name(int signo) {
    const char* abbreviation = sigabbrev_np(signo);
    return abbreviation != nullptr ? std::string("SIG") + abbreviation
                                   : "signal " + std::to_string(signo);
}

RunVerdict judge_run(const ParsedReport& parsed, const ReportInput& input,
                     const ProgramEnd* program, const std::string& program_name,
                     unsigned int timeout_seconds, const char* speaker) {
    RunVerdict verdict;
    const bool started = program == nullptr || program->start_failure.empty();
    const bool inside_test = parsed.cut_short_count > 0;
    if (!started) {
        verdict.run_causes.push_back(program->start_failure);
    } else if (!parsed.has_banner) {
        verdict.run_causes.emplace_back(program != nullptr ? "printed no report"
                                                           : "standard input holds no VetKit "
                                                             "report");
    }
    verdict.run_causes.insert(verdict.run_causes.end(), input.problems.begin(),
                              input.problems.end());
    verdict.run_causes.insert(verdict.run_causes.end(), parsed.problems.begin(),
                              parsed.problems.end());
    place_ending_causes(parsed, input, program, timeout_seconds, speaker, verdict);

    if (inside_test) {
        verdict.notes.push_back("the run ended inside test " +
                                std::string(parsed.tests.back().name) + ": " +
                                verdict.cut_short_cause);
    }
    if (!verdict.run_causes.empty()) {
        const bool named = program == nullptr || !started;
        verdict.notes.push_back((named ? "" : program_name + ": ") +
                                join_causes(verdict.run_causes));
    }
    if (inside_test || !verdict.run_causes.empty()) {
        verdict.exit_status = EXIT_UNTRUSTED;
    } else if (parsed.failed_count > 0) {
        verdict.exit_status = EXIT_TESTS_FAILED;
    } else if (!parsed.tests.empty() &&
               static_cast<std::size_t>(parsed.skipped_count) == parsed.tests.size()) {
        verdict.exit_status = EXIT_ALL_SKIPPED;
    }
    return verdict;
}

} // namespace vetkit_junit
