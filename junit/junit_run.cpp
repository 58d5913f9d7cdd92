// junit_run.cpp - vetkit-junit's pipeline: the report read and passed through, judged, written as
// JUnit XML, and what went wrong told on standard error.
#include "junit_run.h"

#include "error_output.h"
#include "error_text.h"
#include "junit_writer.h"
#include "program_run.h"
#include "report_input.h"
#include "report_parser.h"
#include "run_verdict.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace vetkit_junit {
namespace {

constexpr const char* DEFAULT_SUITE_NAME = "vetkit";
constexpr std::size_t HOSTNAME_BYTES = 256;

// Writes the document of `report` and `run` to `path`, part by part.
bool write_file(const char* path, const ParsedReport& report, const SuiteRun& run,
                std::string& problem) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        problem = std::string("cannot write ") + path + ": " + junit_error_text(errno);
        return false;
    }
    bool written = true;
    write_junit(report, run, [file, &written](std::string_view part) {
        written = written && std::fwrite(part.data(), 1, part.size(), file) == part.size();
    });
    if (std::fclose(file) != 0 || !written) {
        problem = std::string("cannot write ") + path;
        return false;
    }
    return true;
}

std::string base_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Local time without a zone, as GoogleTest's XML gives it: 2026-12-25T10:18:47.
std::string iso_timestamp(std::time_t when) {
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&when, &local) != nullptr) {
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    }
    return text;
}

std::string host_name() {
    char name[HOSTNAME_BYTES] = "";
    if (gethostname(name, sizeof name - 1) != 0) {
        return "";
    }
    return name;
}

// The <testsuite>'s name: --name, else the program's file name, else DEFAULT_SUITE_NAME.
std::string suite_name_of(const JunitOptions& options) {
    if (options.suite_name != nullptr) {
        return options.suite_name;
    }
    return options.program.empty() ? DEFAULT_SUITE_NAME : base_name(options.program[0]);
}

// Reads the report (from the program or standard input), judges it, writes the file and says
// what went wrong; returns the exit status, and in `end_signal` the signal to end by, if any.
int run_junit(const JunitOptions& options, const char* speaker, std::time_t started_at,
              int& end_signal) {
    const bool runs_program = !options.program.empty();
    ReportInput input;
    ProgramEnd end;
    if (runs_program) {
        end = run_junit_program(options.program.data(), options.timeout_seconds, input,
                                options.program_file);
    } else {
        input = read_standard_input();
    }
    const std::string program = runs_program ? options.program[0] : "";
    ParsedReport parsed = parse_report(input.text, input.layout);
    assign_error_output(input.error_text, input.error_marks, parsed);
    RunVerdict verdict = judge_run(parsed, input, runs_program ? &end : nullptr, program,
                                   options.timeout_seconds, speaker);

    if (options.output_file != nullptr) {
        const std::string suite_name = suite_name_of(options);
        const std::string timestamp = iso_timestamp(started_at);
        const std::string hostname = host_name();
        const std::vector<Arrival>& arrivals = input.layout.arrivals;
        const SuiteRun run{suite_name,
                           timestamp,
                           hostname,
                           arrivals.empty() ? 0 : arrivals.back().seconds,
                           verdict.cut_short_cause,
                           verdict.run_causes,
                           verdict.notes};
        std::string problem;
        if (!write_file(options.output_file, parsed, run, problem)) {
            verdict.notes.push_back(problem);
            verdict.exit_status = EXIT_UNTRUSTED;
        }
    }
    // Where standard error and the passed-through report meet, a note starts a line of its own.
    if (runs_program && !verdict.notes.empty() && !input.text.empty() &&
        input.text.back() != '\n') {
        std::fputc('\n', stderr);
    }
    for (const std::string& note : verdict.notes) {
        std::fprintf(stderr, "%s: %s\n", speaker, note.c_str());
    }
    end_signal = end.passed_on != 0 ? end.passed_on : input.stopped_by;
    return verdict.exit_status;
}

// Without the memory for the report, the file still says so: what the run held is gone by now,
// and the file of no test needs little.
int out_of_memory(const JunitOptions& options, const char* speaker, std::time_t started_at) {
    constexpr const char* CAUSE = "ran out of memory";
    std::fprintf(stderr, "%s: %s %s\n", speaker, speaker, CAUSE);
    if (options.output_file == nullptr) {
        return EXIT_UNTRUSTED;
    }
    try {
        const std::vector<std::string> causes = {std::string(speaker) + " " + CAUSE};
        const std::string suite_name = suite_name_of(options);
        const std::string timestamp = iso_timestamp(started_at);
        const std::string hostname = host_name();
        const SuiteRun run{suite_name, timestamp, hostname, 0, "", causes, causes};
        std::string problem;
        if (!write_file(options.output_file, ParsedReport{}, run, problem)) {
            std::fprintf(stderr, "%s: %s\n", speaker, problem.c_str());
        }
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: cannot write %s: out of memory\n", speaker, options.output_file);
    }
    return EXIT_UNTRUSTED;
}

} // namespace

int run_junit_pipeline(const JunitOptions& options, const char* speaker, int& end_signal) {
    std::signal(SIGPIPE, SIG_IGN);
    const std::time_t started_at = std::time(nullptr);
    end_signal = 0;
    try {
        return run_junit(options, speaker, started_at, end_signal);
    } catch (const std::bad_alloc&) {
        return out_of_memory(options, speaker, started_at);
    }
}

void end_by_signal(int signo) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::signal(signo, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signo);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signo);
}

} // namespace vetkit_junit
