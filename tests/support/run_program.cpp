// run_program.cpp - fork and exec with standard output on a pipe or a temporary file.
#include "run_program.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Starts `path` with `output_fd` as its standard output and returns its process id.
pid_t start_program(const std::string& path, const std::vector<std::string>& args, int output_fd,
                    int fd_to_close) {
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
        dup2(output_fd, STDOUT_FILENO);
        close(output_fd);
        if (fd_to_close >= 0) {
            close(fd_to_close);
        }
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

void record_status(int status, ProgramResult& result) {
    if (WIFEXITED(status)) {
        result.exit_status = WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        result.end_signal = WTERMSIG(status);
    }
}

} // namespace

ProgramResult run_program(const std::string& path, const std::vector<std::string>& args) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t pid = start_program(path, args, pipe_fds[1], pipe_fds[0]);
    close(pipe_fds[1]);
    ProgramResult result{-1, {}};
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(pipe_fds[0], chunk, sizeof chunk)) > 0) {
        result.output.append(chunk, static_cast<std::size_t>(got));
    }
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    record_status(status, result);
    return result;
}

ProgramResult run_program_to_file(const std::string& path, const std::vector<std::string>& args,
                                  int timeout_seconds) {
    constexpr std::chrono::milliseconds POLL_INTERVAL{10};
    std::FILE* sink = std::tmpfile();
    if (sink == nullptr) {
        throw std::runtime_error("no temporary file for the output");
    }
    const pid_t pid = start_program(path, args, fileno(sink), -1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    ProgramResult result{-1, {}};
    record_status(status, result);
    std::rewind(sink);
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, sink)) > 0) {
        result.output.append(chunk, got);
    }
    std::fclose(sink);
    return result;
}
