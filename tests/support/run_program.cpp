// run_program.cpp - fork and exec with standard output on a pipe or a temporary file, standard
// input and error from and to temporary files when asked.
#include "run_program.h"

#include "files.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The child's descriptors: each one at or above 0 replaces standard input, output or error, and
// `to_close` (when at or above 0) is closed in the child.
struct ChildFds {
    int input = -1;
    int output = -1;
    int errors = -1;
    int to_close = -1;
};

// Starts `path` with `fds` and returns its process id.
pid_t start_program(const std::string& path, const std::vector<std::string>& args,
                    const ChildFds& fds) {
    // The pointers lead into path and args, which outlive the call; execv takes them as non-const
    // but does not write through them. Building the array before fork keeps allocation out of the
    // child.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        if (fds.input >= 0) {
            dup2(fds.input, STDIN_FILENO);
        }
        if (fds.errors >= 0) {
            dup2(fds.errors, STDERR_FILENO);
        }
        // Unlike input and errors, output is not tested for -1, so each caller sets it beforehand.
        dup2(fds.output, STDOUT_FILENO);
        close(fds.output);
        if (fds.to_close >= 0) {
            close(fds.to_close);
        }
        execv(path.c_str(), argv.data());
        // Reached only when execv fails: _exit ends the child without flushing stdio buffers
        // copied from the parent, and the caller sees exit status 127.
        _exit(127);
    }
    return pid;
}

// An exit with code 3 gives exit_status 3 and leaves end_signal 0; death by SIGKILL leaves
// exit_status at -1 and sets end_signal to 9.
void record_status(int status, ProgramResult& result) {
    if (WIFEXITED(status)) {
        result.exit_status = WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        result.end_signal = WTERMSIG(status);
    }
}

// A temporary file, closed (and so removed) when the run is over.
struct TemporaryFile {
    TemporaryFile() : file(std::tmpfile()) {
        if (file == nullptr) {
            throw std::runtime_error("no temporary file for the program");
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        std::fclose(file);
    }
    int fd() const {
        return fileno(file);
    }
    std::FILE* file;
};

} // namespace

ProgramResult run_program(const std::string& path, const std::vector<std::string>& args,
                          const ProgramStreams& streams) {
    ChildFds fds;
    std::optional<TemporaryFile> input;
    if (streams.input) {
        input.emplace();
        std::fwrite(streams.input->data(), 1, streams.input->size(), input->file);
        // The child reads the descriptor, not this stdio buffer, so the bytes must reach the file
        // first. Both processes share one file offset, so without the rewind the child would start
        // at the end of the input.
        std::fflush(input->file);
        std::rewind(input->file);
        fds.input = input->fd();
    }
    std::optional<TemporaryFile> errors;
    if (streams.collect_errors) {
        errors.emplace();
        fds.errors = errors->fd();
    }
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    fds.output = pipe_fds[1];
    fds.to_close = pipe_fds[0];
    const pid_t pid = start_program(path, args, fds);
    // The read loop sees the end of the output only once every write end is closed, so the parent
    // gives up its own first.
    close(pipe_fds[1]);
    ProgramResult result;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(pipe_fds[0], chunk, sizeof chunk)) > 0) {
        result.output.append(chunk, static_cast<std::size_t>(got));
    }
    close(pipe_fds[0]);
    int status = 0;
    // Waiting comes after reading: a child that fills the pipe blocks until it is drained, so
    // waiting first could hang both.
    waitpid(pid, &status, 0);
    record_status(status, result);
    if (errors) {
        result.errors = read_from_start(errors->file);
    }
    return result;
}

ProgramResult run_program_to_file(const std::string& path, const std::vector<std::string>& args,
                                  int timeout_seconds) {
    constexpr std::chrono::milliseconds POLL_INTERVAL{10};
    const TemporaryFile sink;
    ChildFds fds;
    fds.output = sink.fd();
    const pid_t pid = start_program(path, args, fds);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, so each pass either finds it
    // ended or checks the deadline.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // The killed child still has to be reaped, and this wait fills in the status recorded
            // below.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    ProgramResult result;
    record_status(status, result);
    result.output = read_from_start(sink.file);
    return result;
}
