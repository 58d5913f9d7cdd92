// program_run.cpp - one program run under vetkit-junit: its own process group, a poll loop over
// its output and vetkit-junit's signals, and a stop of all it started that always ends.
#include "program_run.h"

#include "descendants.h"
#include "error_text.h"
#include "signal_watch.h"
#include "unique_fd.h"
#include "vetkit_marks.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vetkit_junit {

namespace {

using std::chrono::milliseconds;

// How long what the program started may hold its output or keep running after it ended.
constexpr milliseconds AFTER_END_WAIT{1000};
// From SIGTERM to SIGKILL.
constexpr milliseconds STOP_GRACE{500};
// How long processes may outlive SIGKILL before vetkit-junit gives up on them.
constexpr milliseconds OUTLIVE_WAIT{1000};
// Whether a process is left can only be asked, so it is asked this often.
constexpr milliseconds PROCESS_POLL{20};
// Reads taken after the last process is gone, for output that came just before its end.
constexpr int FINAL_READS = 64;
// How long the pass-through may go on writing after the stop; then what is left of it is
// dropped (the file holds the whole report).
constexpr milliseconds DROP_WAIT{500};
// The random bytes of a mark token, written as hex after its prefix.
constexpr std::size_t TOKEN_BYTES = 16;
constexpr const char* TOKEN_PREFIX = "vetkit-mark-";

enum class Stop { NONE, TERM_SENT, KILL_SENT };

// One of the program's two output pipes, the reader that keeps what comes through it and the
// pass-through that passes that on.
struct OutputStream {
    UniqueFd fd;
    ReportReader& reader;
    const PassThrough& pass_through;
};

// The state of one run, from the fork to the moment no process that it started is left.
class Run {
  public:
    Run(pid_t pid, OutputStream output, OutputStream errors, SignalWatch& signals,
        unsigned int timeout_seconds)
        : pid_(pid), streams_{std::move(output), std::move(errors)}, signals_(signals) {
        if (timeout_seconds > 0) {
            deadline_ = RunClock::now() + std::chrono::seconds(timeout_seconds);
        }
    }

    ProgramEnd wait_for_end() {
        for (;;) {
            reap();
            const RunClock::time_point now = RunClock::now();
            // The program itself counts until it is reaped; after that, what it started.
            const bool processes_there = !child_done_ || others_there();
            if (!step(now, processes_there)) {
                break;
            }
            wait_for_event(now);
        }
        take_last_output();
        finish_passing_on();
        if (child_done_) {
            end_.exited = WIFEXITED(child_status_);
            end_.exit_status = end_.exited ? WEXITSTATUS(child_status_) : 0;
            end_.signal = WIFSIGNALED(child_status_) ? WTERMSIG(child_status_) : 0;
        }
        return end_;
    }

  private:
    // Decides what the time and the processes call for; false when the run is over.
    bool step(RunClock::time_point now, bool processes_there) {
        switch (stop_) {
        case Stop::NONE:
            if (deadline_ && now >= *deadline_) {
                end_.timed_out = true;
                stop_all(SIGTERM, now);
            } else if (child_done_ && !output_open() && !processes_there) {
                return false;
            } else if (child_done_ && now >= ended_at_ + AFTER_END_WAIT) {
                end_.output_held = output_open();
                end_.left_running = processes_there;
                stop_all(SIGTERM, now);
            }
            return true;
        case Stop::TERM_SENT:
            if (!processes_there) {
                return false;
            }
            if (now >= stop_sent_at_ + STOP_GRACE) {
                stop_all(SIGKILL, now);
            }
            return true;
        case Stop::KILL_SENT:
            if (!processes_there) {
                return false;
            }
            end_.outlived = now >= stop_sent_at_ + OUTLIVE_WAIT;
            return !end_.outlived;
        }
        return false;
    }

    // Whether either output pipe is still held open by a writer.
    bool output_open() const {
        return std::ranges::any_of(streams_, [](const OutputStream& s) { return s.fd.is_open(); });
    }

    // The processes that the program started, in its group or out of it; the group alone when
    // /proc cannot be read.
    bool others_there() {
        if (find_descendants(getpid(), descendants_, problem_)) {
            return !descendants_.empty() || group_there();
        }
        end_.watch_failure = problem_;
        return group_there();
    }

    bool group_there() const {
        return kill(-pid_, 0) == 0 || errno == EPERM;
    }

    // To the group, to the program should it have left it (an unreaped program's id cannot have
    // gone to another process) and to every process descended from vetkit-junit. Each may be
    // gone by now (ESRCH): that is what a stop is for.
    void signal_all(int signo) {
        kill(-pid_, signo);
        if (!child_done_) {
            kill(pid_, signo);
        }
        if (!find_descendants(getpid(), descendants_, problem_)) {
            end_.watch_failure = problem_;
        }
        for (const pid_t pid : descendants_) {
            kill(pid, signo);
        }
    }

    void stop_all(int signo, RunClock::time_point now) {
        signal_all(signo);
        stop_ = signo == SIGKILL ? Stop::KILL_SENT : Stop::TERM_SENT;
        stop_sent_at_ = now;
    }

    // A zombie still counts as a process, so every child is reaped first: the program, and the
    // orphans of what it started, which come to vetkit-junit as their subreaper.
    void reap() {
        int status = 0;
        pid_t done = 0;
        while ((done = waitpid(-1, &status, WNOHANG)) > 0) {
            if (done == pid_) {
                child_done_ = true;
                child_status_ = status;
                ended_at_ = RunClock::now();
            }
        }
    }

    // Waits for output, a signal or the next moment that `step` acts at.
    void wait_for_event(RunClock::time_point now) {
        std::optional<RunClock::time_point> next;
        const auto earliest = [&next](RunClock::time_point at) {
            next = next ? std::min(*next, at) : at;
        };
        if (stop_ == Stop::NONE && deadline_) {
            earliest(*deadline_);
        }
        if (child_done_ || stop_ != Stop::NONE) {
            earliest(now + PROCESS_POLL);
        }
        int wait_ms = -1;
        if (next) {
            const auto left = std::chrono::ceil<milliseconds>(*next - now).count();
            wait_ms = static_cast<int>(std::max<decltype(left)>(left, 0));
        }
        // While the program runs, its output is read only when the pass-through can take a
        // whole read, so that a slow reader of vetkit-junit's output slows the program as a
        // pipe would; once it ended or is being stopped, the output is read whatever the room.
        bool reads[STREAMS] = {};
        pollfd fds[2 + 2 * STREAMS] = {{signals_.fd(), POLLIN, 0}, {-1, POLLIN, 0}};
        for (std::size_t k = 0; k < STREAMS; ++k) {
            const OutputStream& stream = streams_[k];
            reads[k] = stream.fd.is_open() &&
                       (stream.reader.can_pass_on_a_read() || child_done_ || stop_ != Stop::NONE);
            fds[2 + k] = {stream.pass_through.wake_fd(), POLLIN, 0};
            fds[2 + STREAMS + k] = {reads[k] ? stream.fd.get() : -1, POLLIN, 0};
        }
        const int ready = poll(fds, std::size(fds), wait_ms);
        if (ready < 0 && errno != EINTR) {
            // Nothing can be waited for: what runs is stopped, and the run ends.
            end_.watch_failure = "cannot wait for the program: " + junit_error_text(errno);
            if (stop_ == Stop::NONE) {
                stop_all(SIGKILL, now);
            }
            for (OutputStream& stream : streams_) {
                stream.fd.reset();
            }
            return;
        }
        if (ready <= 0) {
            return;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            take_signals(true);
        }
        for (std::size_t k = 0; k < STREAMS; ++k) {
            take_ready(streams_[k], fds[2 + k], reads[k] ? &fds[2 + STREAMS + k] : nullptr);
        }
    }

    // What the poll found for one stream: its pass-through's wake, and its output when `output`
    // was polled.
    static void take_ready(OutputStream& stream, const pollfd& wake, const pollfd* output) {
        if ((wake.revents & POLLIN) != 0) {
            stream.pass_through.take_wake();
        }
        if (output != nullptr && output->revents != 0 &&
            !stream.reader.read_from(stream.fd.get())) {
            stream.fd.reset();
        }
    }

    // Waits for the pass-through to write what it holds: after a stop for DROP_WAIT at most,
    // otherwise until the timeout, if any; a signal to pass on ends the wait at once. What is
    // left then is dropped.
    void finish_passing_on() {
        const RunClock::time_point now = RunClock::now();
        const std::optional<RunClock::time_point> until =
            stop_ != Stop::NONE ? std::optional(now + DROP_WAIT) : deadline_;
        const auto drained = [this] {
            return std::ranges::all_of(
                streams_, [](const OutputStream& s) { return s.pass_through.drained(); });
        };
        while (!drained() && end_.passed_on == 0) {
            int wait_ms = -1;
            if (until) {
                const auto left = std::chrono::ceil<milliseconds>(*until - RunClock::now());
                if (left.count() <= 0) {
                    return;
                }
                wait_ms = static_cast<int>(left.count());
            }
            pollfd fds[1 + STREAMS] = {{signals_.fd(), POLLIN, 0}};
            for (std::size_t k = 0; k < STREAMS; ++k) {
                fds[1 + k] = {streams_[k].pass_through.wake_fd(), POLLIN, 0};
            }
            const int ready = poll(fds, std::size(fds), wait_ms);
            if (ready < 0 && errno != EINTR) {
                return;
            }
            if (ready <= 0) {
                continue;
            }
            if ((fds[0].revents & POLLIN) != 0) {
                take_signals(false);
            }
            for (std::size_t k = 0; k < STREAMS; ++k) {
                if ((fds[1 + k].revents & POLLIN) != 0) {
                    streams_[k].pass_through.take_wake();
                }
            }
        }
    }

    // A stop signal is passed on to everything that runs, which is then stopped. Without
    // `processes_there` (after the run) it is only noted, for vetkit-junit to end by.
    void take_signals(bool processes_there) {
        const int signo = signals_.take();
        if (signo == 0) {
            return;
        }
        end_.passed_on = end_.passed_on != 0 ? end_.passed_on : signo;
        if (!processes_there) {
            return;
        }
        signal_all(signo);
        if (stop_ == Stop::NONE) {
            stop_ = Stop::TERM_SENT;
            stop_sent_at_ = RunClock::now();
        }
    }

    // What is waiting in the pipe when the last process is gone; a writer that vetkit-junit
    // could not stop cannot keep the run going.
    void take_last_output() {
        for (OutputStream& stream : streams_) {
            for (int i = 0; i < FINAL_READS && stream.fd.is_open(); ++i) {
                pollfd fd = {stream.fd.get(), POLLIN, 0};
                if (poll(&fd, 1, 0) <= 0 || !stream.reader.read_from(stream.fd.get())) {
                    break;
                }
            }
            stream.fd.reset();
            // Before the pass-through's last writes: what the reader held back goes out with
            // them.
            stream.reader.end_of_input();
        }
    }

    // Standard output and standard error.
    static constexpr std::size_t STREAMS = 2;

    pid_t pid_;
    OutputStream streams_[STREAMS];
    SignalWatch& signals_;
    std::optional<RunClock::time_point> deadline_;
    bool child_done_ = false;
    int child_status_ = 0;
    RunClock::time_point ended_at_;
    Stop stop_ = Stop::NONE;
    RunClock::time_point stop_sent_at_;
    std::vector<pid_t> descendants_;
    std::string problem_;
    ProgramEnd end_;
};

// What the child sends up its status pipe when it cannot become the program: the step that
// failed and its errno.
enum class ChildStep : int { GROUP, MASK, STANDARD_OUTPUT, STANDARD_ERROR, ENVIRONMENT, EXEC };

struct ChildFailure {
    ChildStep step;
    int error;
};

std::string child_failure_text(const ChildFailure& failure, const char* program) {
    std::string cause = junit_error_text(failure.error);
    switch (failure.step) {
    case ChildStep::GROUP:
        return "cannot give " + std::string(program) + " a process group of its own: " + cause;
    case ChildStep::MASK:
        return "cannot set the signal mask of " + std::string(program) + ": " + cause;
    case ChildStep::STANDARD_OUTPUT:
        return "cannot give " + std::string(program) + " its standard output: " + cause;
    case ChildStep::STANDARD_ERROR:
        return "cannot give " + std::string(program) + " its standard error: " + cause;
    case ChildStep::ENVIRONMENT:
        return "cannot set the environment of " + std::string(program) + ": " + cause;
    case ChildStep::EXEC:
        return "cannot run " + std::string(program) + ": " + cause;
    }
    return cause;
}

// The child's side of the fork: a group of its own, the signal mask and SIGPIPE as a program
// expects them, the pipes as standard output and standard error, the mark token in its
// environment. A step that fails goes up `status_fd`, and the child ends.
[[noreturn]] void start_child(const char* file, char* const* argv, int output_fd, int error_fd,
                              int status_fd, const sigset_t& old_mask, const std::string& token) {
    const auto fail = [status_fd](ChildStep step) {
        const ChildFailure failure{step, errno};
        [[maybe_unused]] const ssize_t sent = write(status_fd, &failure, sizeof failure);
        _exit(127);
    };
    if (setpgid(0, 0) != 0) {
        fail(ChildStep::GROUP);
    }
    if (sigprocmask(SIG_SETMASK, &old_mask, nullptr) != 0) {
        fail(ChildStep::MASK);
    }
    std::signal(SIGPIPE, SIG_DFL);
    if (dup2(output_fd, STDOUT_FILENO) < 0) {
        fail(ChildStep::STANDARD_OUTPUT);
    }
    if (dup2(error_fd, STDERR_FILENO) < 0) {
        fail(ChildStep::STANDARD_ERROR);
    }
    // The fork was taken with one thread, so the environment can be changed here.
    if (setenv(vetkit::MARKS_VARIABLE, token.c_str(), 1) != 0) {
        fail(ChildStep::ENVIRONMENT);
    }
    execvp(file, argv);
    fail(ChildStep::EXEC);
    _exit(127);
}

// A token that no name or output of the run can foresee: random bytes, from the kernel.
bool draw_token(std::string& token, std::string& problem) {
    unsigned char bytes[TOKEN_BYTES];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t done = getrandom(bytes + got, sizeof bytes - got, 0);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done < 0) {
            problem = "cannot draw a token for the marks: " + junit_error_text(errno);
            return false;
        }
        got += static_cast<std::size_t>(done);
    }
    token = TOKEN_PREFIX;
    for (const unsigned char byte : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        token += hex;
    }
    return true;
}

// What must be in place before the fork; empty when it is, else why not.
std::string prepare(const PipeFds& output, const PipeFds& errors, const PipeFds& status,
                    const SignalWatch& signals) {
    const std::initializer_list<int> pipe_errors = {output.error, errors.error, status.error};
    if (const auto* failed = std::ranges::find_if(pipe_errors, [](int e) { return e != 0; });
        failed != pipe_errors.end()) {
        return "cannot make a pipe: " + junit_error_text(*failed);
    }
    if (!signals.failure().empty()) {
        return signals.failure();
    }
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        return "cannot take in the orphans of the program: " + junit_error_text(errno);
    }
    return "";
}

} // namespace

ProgramEnd run_junit_program(char* const* argv, unsigned int timeout_seconds, ReportInput& input,
                             const char* file) {
    const RunClock::time_point start = RunClock::now();
    ProgramEnd end;
    PipeFds output = make_pipe();
    PipeFds errors = make_pipe();
    PipeFds status = make_pipe();
    SignalWatch signals(true);
    std::string token;
    end.start_failure = prepare(output, errors, status, signals);
    if (end.start_failure.empty()) {
        draw_token(token, end.start_failure);
    }
    if (!end.start_failure.empty()) {
        input = ReportReader(start, nullptr).finish(RunClock::now());
        return end;
    }

    const pid_t pid = fork();
    if (pid == 0) {
        start_child(file != nullptr ? file : argv[0], argv, output.write_end.get(),
                    errors.write_end.get(), status.write_end.get(), signals.old_mask(), token);
    }
    output.write_end.reset();
    errors.write_end.reset();
    status.write_end.reset();
    if (pid < 0) {
        end.start_failure = "cannot start a process: " + junit_error_text(errno);
    } else {
        // Also here, so that the group exists before the first signal to it, whoever runs first;
        // a child that has already made it (or has run its program: EACCES) needs none.
        if (setpgid(pid, pid) != 0 && errno != EACCES && errno != ESRCH) {
            end.start_failure = "cannot give " + std::string(argv[0]) +
                                " a process group of its own: " + junit_error_text(errno);
            kill(pid, SIGKILL);
        }
        ChildFailure failure{};
        if (read(status.read_end.get(), &failure, sizeof failure) ==
            static_cast<ssize_t>(sizeof failure)) {
            end.start_failure = child_failure_text(failure, argv[0]);
        }
        if (!end.start_failure.empty()) {
            waitpid(pid, nullptr, 0);
        }
    }
    status.read_end.reset();
    if (!end.start_failure.empty()) {
        input = ReportReader(start, nullptr).finish(RunClock::now());
        return end;
    }
    // Its thread starts only now: after the fork, and with the watched signals blocked, so that
    // only the signalfd takes them.
    PassThrough pass_through(STDOUT_FILENO);
    PassThrough error_pass_through(STDERR_FILENO);
    ReportReader reader(start, &pass_through, {token, false});
    ReportReader error_reader(start, &error_pass_through, {token, false});
    Run run(pid, {std::move(output.read_end), reader, pass_through},
            {std::move(errors.read_end), error_reader, error_pass_through}, signals,
            timeout_seconds);
    end = run.wait_for_end();
    input = reader.finish(RunClock::now());
    ReportInput errors_read = error_reader.finish(RunClock::now());
    input.error_text = std::move(errors_read.text);
    input.error_marks = std::move(errors_read.layout.marks);
    input.problems.insert(input.problems.end(), errors_read.problems.begin(),
                          errors_read.problems.end());
    return end;
}

} // namespace vetkit_junit
