// main.cpp - vetkit-junit: reads a VetKit report, from standard input or from a program that it
// runs, writes it as JUnit XML and tells by its exit status whether the run can be trusted.
#include "command_line.h"
#include "error_output.h"
#include "error_text.h"
#include "junit_writer.h"
#include "program_run.h"
#include "report_input.h"
#include "report_parser.h"
#include "run_verdict.h"

#include <cerrno>
#include <chrono>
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

// After the file is written, vetkit-junit ends by the signal it passed on, as an interrupted
// program should, so that a shell or ctest sees the interruption.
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

// The <testsuite>'s name: --name, else the program's file name, else DEFAULT_SUITE_NAME.
std::string suite_name_of(const JunitOptions& options) {
    if (options.suite_name != nullptr) {
        return options.suite_name;
    }
    return options.program.empty() ? DEFAULT_SUITE_NAME : base_name(options.program[0]);
}

// Reads the report (from the program or standard input), judges it, writes the file and says
// what went wrong; returns the exit status, and in `end_signal` the signal to end by, if any.
int run_junit(const JunitOptions& options, std::time_t started_at, int& end_signal) {
    const bool runs_program = !options.program.empty();
    ReportInput input;
    ProgramEnd end;
    if (runs_program) {
        end = run_junit_program(options.program.data(), options.timeout_seconds, input);
    } else {
        input = read_standard_input();
    }
    const std::string program = runs_program ? options.program[0] : "";
    ParsedReport parsed = parse_report(input.text, input.layout);
    assign_error_output(input.error_text, input.error_marks, parsed);
    RunVerdict verdict =
        judge_run(parsed, input, runs_program ? &end : nullptr, program, options.timeout_seconds);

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
        std::fprintf(stderr, "vetkit-junit: %s\n", note.c_str());
    }
    end_signal = end.passed_on != 0 ? end.passed_on : input.stopped_by;
    return verdict.exit_status;
}

// Without the memory for the report, the file still says so: what the run held is gone by now,
// and the file of no test needs little.
int out_of_memory(const JunitOptions& options, std::time_t started_at) {
    constexpr const char* CAUSE = "vetkit-junit ran out of memory";
    std::fprintf(stderr, "vetkit-junit: %s\n", CAUSE);
    if (options.output_file == nullptr) {
        return EXIT_UNTRUSTED;
    }
    try {
        const std::vector<std::string> causes = {CAUSE};
        const std::string suite_name = suite_name_of(options);
        const std::string timestamp = iso_timestamp(started_at);
        const std::string hostname = host_name();
        const SuiteRun run{suite_name, timestamp, hostname, 0, "", causes, causes};
        std::string problem;
        if (!write_file(options.output_file, ParsedReport{}, run, problem)) {
            std::fprintf(stderr, "vetkit-junit: %s\n", problem.c_str());
        }
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "vetkit-junit: cannot write %s: out of memory\n", options.output_file);
    }
    return EXIT_UNTRUSTED;
}

// The whole of vetkit-junit: the command line, the run, the file, the exit status or signal.
int junit_main(int argc, char** argv) {
    const JunitCommandLine line = parse_junit_command_line(argc, argv);
    if (line.kind == JunitCommandLine::Kind::HELP) {
        std::fputs(USAGE_TEXT, stdout);
        std::fputs(HELP_TEXT, stdout);
        return EXIT_PASSED;
    }
    if (line.kind == JunitCommandLine::Kind::WRONG) {
        std::fprintf(stderr, "vetkit-junit: %s\n%sRun vetkit-junit --help for more.\n",
                     line.wrong.c_str(), USAGE_TEXT);
        return EXIT_UNTRUSTED;
    }
    // A closed standard output must not end the run: the report is still read and judged.
    std::signal(SIGPIPE, SIG_IGN);
    const std::time_t started_at = std::time(nullptr);
    int end_signal = 0;
    int status = EXIT_UNTRUSTED;
    try {
        status = run_junit(line.options, started_at, end_signal);
    } catch (const std::bad_alloc&) {
        status = out_of_memory(line.options, started_at);
    }
    if (end_signal != 0) {
        end_by_signal(end_signal);
    }
    return status;
}

} // namespace
} // namespace vetkit_junit

int main(int argc, char** argv) {
    return vetkit_junit::junit_main(argc, argv);
}
