// main.cpp - vetkit-junit: reads a VetKit report, from standard input or from a program that it
// runs, writes it as JUnit XML and tells by its exit status whether the run can be trusted.
#include "junit_writer.h"
#include "report_parser.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int EXIT_PASSED = 0;
constexpr int EXIT_TESTS_FAILED = 1;
// The run cannot be trusted: cut short, unreadable, inconsistent, or the program died by a
// signal, ran past its timeout or exited non-zero; also for a wrong command line.
constexpr int EXIT_UNTRUSTED = 2;
constexpr int EXIT_CANNOT_EXEC = 127;
constexpr std::size_t MAX_REPORT_BYTES = std::size_t{64} * 1024 * 1024;
constexpr std::size_t CHUNK_BYTES = std::size_t{64} * 1024;
constexpr const char* DEFAULT_SUITE_NAME = "vetkit";
constexpr long MAX_TIMEOUT_SECONDS = 1000000;
constexpr const char* USAGE =
    "usage: vetkit-junit [-o FILE] [--name SUITE] < report\n"
    "       vetkit-junit [-o FILE] [--name SUITE] [--timeout SECONDS] -- PROGRAM [ARGS...]\n";

struct Options {
    const char* output_file = nullptr;
    const char* suite_name = nullptr;
    unsigned int timeout_seconds = 0; // 0: the program may run as long as it likes
    std::vector<char*> program; // argv for execvp, null-terminated; empty: read standard input
};

enum class Command { RUN, HELP, WRONG };

// How the program of `--` ended.
struct ProgramEnd {
    bool ran = false;
    int exit_status = 0;
    int signal = 0; // non-zero when it was stopped by a signal
    bool timed_out = false;
};

// The running program, for the alarm that stops it when it runs past --timeout.
volatile std::sig_atomic_t running_child = 0;
volatile std::sig_atomic_t child_timed_out = 0;

extern "C" void stop_running_child(int) {
    if (running_child > 0) {
        child_timed_out = 1;
        kill(running_child, SIGKILL);
    }
}

// A whole number of seconds from 1 to MAX_TIMEOUT_SECONDS; 0 for anything else.
unsigned int read_seconds(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long seconds = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || seconds < 1 || seconds > MAX_TIMEOUT_SECONDS) {
        return 0;
    }
    return static_cast<unsigned int>(seconds);
}

Command parse_arguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            if (i + 1 == argc) {
                return Command::WRONG;
            }
            options.program.assign(argv + i + 1, argv + argc);
            options.program.push_back(nullptr);
            return Command::RUN;
        }
        if (arg == "-h" || arg == "--help") {
            return Command::HELP;
        }
        if (arg == "--timeout" && i + 1 < argc) {
            options.timeout_seconds = read_seconds(argv[i + 1]);
            if (options.timeout_seconds == 0) {
                return Command::WRONG;
            }
            ++i;
            continue;
        }
        if ((arg == "-o" || arg == "--name") && i + 1 < argc) {
            (arg == "-o" ? options.output_file : options.suite_name) = argv[i + 1];
            ++i;
            continue;
        }
        return Command::WRONG;
    }
    return Command::RUN;
}

std::string error_text(int error) {
    return std::strerror(error); // NOLINT(concurrency-mt-unsafe): one thread
}

// Writes all bytes, retrying after interruptions and partial writes; false when writing fails.
bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = write(fd, data, size);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// Reads `fd` to its end into `report`, keeping at most MAX_REPORT_BYTES; with `echo` every byte
// also goes to standard output (as long as it can be written). False when the report is not
// read whole.
bool read_report(int fd, bool echo, std::string& report, std::vector<std::string>& notes) {
    std::vector<char> chunk(CHUNK_BYTES);
    bool too_long = false;
    for (;;) {
        const ssize_t got = read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            notes.push_back("cannot read the report: " + error_text(errno));
            return false;
        }
        if (got == 0) {
            break;
        }
        const auto size = static_cast<std::size_t>(got);
        echo = echo && write_all(STDOUT_FILENO, chunk.data(), size);
        const std::size_t room = MAX_REPORT_BYTES - report.size();
        too_long = too_long || size > room;
        report.append(chunk.data(), std::min(size, room));
    }
    if (too_long) {
        notes.emplace_back("the report is longer than 64 MiB; only its start is read");
    }
    return !too_long;
}

// Runs the program with its standard output on a pipe, passes the output through and keeps it;
// with a timeout, an alarm kills the program when it runs longer.
ProgramEnd run_program(char* const* argv, unsigned int timeout_seconds, std::string& report,
                       std::vector<std::string>& notes, bool& read_whole) {
    int fds[2];
    if (pipe(fds) != 0) {
        notes.push_back("cannot make a pipe: " + error_text(errno));
        return {};
    }
    const pid_t pid = fork();
    if (pid < 0) {
        notes.push_back("cannot start a process: " + error_text(errno));
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execvp(argv[0], argv);
        const std::string message =
            std::string("vetkit-junit: cannot run ") + argv[0] + ": " + error_text(errno) + "\n";
        write_all(STDERR_FILENO, message.data(), message.size());
        _exit(EXIT_CANNOT_EXEC);
    }
    close(fds[1]);
    if (timeout_seconds > 0) {
        running_child = pid;
        struct sigaction action {};
        action.sa_handler = stop_running_child;
        sigaction(SIGALRM, &action, nullptr);
        alarm(timeout_seconds);
    }
    read_whole = read_report(fds[0], true, report, notes);
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            notes.push_back("cannot wait for the program: " + error_text(errno));
            return {};
        }
    }
    alarm(0);
    running_child = 0;
    if (WIFSIGNALED(status)) {
        return {true, 0, WTERMSIG(status), child_timed_out != 0};
    }
    return {true, WEXITSTATUS(status), 0, false};
}

bool write_file(const char* path, const std::string& text, std::vector<std::string>& notes) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        notes.push_back(std::string("cannot write ") + path + ": " + error_text(errno));
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written) {
        notes.push_back(std::string("cannot write ") + path);
        return false;
    }
    return true;
}

std::string base_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    const Command command = parse_arguments(argc, argv, options);
    if (command == Command::HELP) {
        std::fputs(USAGE, stdout);
        return EXIT_PASSED;
    }
    if (command == Command::WRONG) {
        std::fputs(USAGE, stderr);
        return EXIT_UNTRUSTED;
    }
    // A closed standard output must not end the run: the report is still read and judged.
    std::signal(SIGPIPE, SIG_IGN);

    std::vector<std::string> notes;
    std::string report;
    bool read_whole = false;
    ProgramEnd end{true, 0, 0};
    const bool runs_program = !options.program.empty();
    if (runs_program) {
        end =
            run_program(options.program.data(), options.timeout_seconds, report, notes, read_whole);
    } else {
        read_whole = read_report(STDIN_FILENO, false, report, notes);
    }
    const std::string program = runs_program ? options.program[0] : "";
    if (end.timed_out) {
        notes.push_back(program + " ran longer than " + std::to_string(options.timeout_seconds) +
                        " s and was stopped");
    } else if (end.signal != 0) {
        notes.push_back(program + " was stopped by signal " + std::to_string(end.signal) + " (" +
                        strsignal(end.signal) + ")"); // NOLINT(concurrency-mt-unsafe): one thread
    }
    const ParsedReport parsed = parse_report(report);
    notes.insert(notes.end(), parsed.problems.begin(), parsed.problems.end());
    const bool untrusted = !read_whole || !end.ran || end.signal != 0 || !parsed.problems.empty();
    int status = EXIT_PASSED;
    if (untrusted) {
        status = EXIT_UNTRUSTED;
    } else if (parsed.failed_count > 0) {
        status = EXIT_TESTS_FAILED;
    } else if (end.exit_status != 0) {
        notes.push_back(program + " exited with status " + std::to_string(end.exit_status));
        status = EXIT_UNTRUSTED;
    }

    if (options.output_file != nullptr) {
        const std::string suite_name = options.suite_name != nullptr ? options.suite_name
                                       : runs_program                ? base_name(program)
                                                                     : DEFAULT_SUITE_NAME;
        if (!write_file(options.output_file, write_junit(parsed, suite_name, notes), notes)) {
            status = EXIT_UNTRUSTED;
        }
    }
    // Where standard error and the passed-through report meet, a note starts a line of its own.
    if (runs_program && !notes.empty() && !report.empty() && report.back() != '\n') {
        std::fputc('\n', stderr);
    }
    for (const std::string& note : notes) {
        std::fprintf(stderr, "vetkit-junit: %s\n", note.c_str());
    }
    return status;
}
