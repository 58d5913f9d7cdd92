// program_run.cpp - one program run under vetkit-junit: its own process group, a poll loop over
// its output and vetkit-junit's signals, and a stop of the whole group that always ends.
#include "program_run.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;

// How long the program's group may hold its output or keep running after the program ended.
constexpr milliseconds AFTER_END_WAIT{1000};
// From SIGTERM to SIGKILL.
constexpr milliseconds STOP_GRACE{500};
// How long processes of the group may outlive SIGKILL before vetkit-junit gives up on them.
constexpr milliseconds OUTLIVE_WAIT{1000};
// Whether a process of the group is left can only be asked, so it is asked this often.
constexpr milliseconds GROUP_POLL{20};
// Reads taken after the group is gone, for output that came just before its end.
constexpr int FINAL_READS = 64;
// How long the pass-through may go on writing after the group was stopped; then what is left of
// it is dropped (the file holds the whole report).
constexpr milliseconds DROP_WAIT{500};
constexpr int PASSED_ON_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

std::string error_text(int error) {
    return std::strerror(error); // NOLINT(concurrency-mt-unsafe): no other thread calls it
}

enum class Stop { NONE, TERM_SENT, KILL_SENT };

// The state of one run, from the fork to the moment no process of the group is left.
class Run {
  public:
    Run(pid_t pid, int output_fd, int signal_fd, unsigned int timeout_seconds, ReportReader& reader,
        const PassThrough& pass_through)
        : pid_(pid), output_fd_(output_fd), signal_fd_(signal_fd), reader_(reader),
          pass_through_(pass_through) {
        if (timeout_seconds > 0) {
            deadline_ = RunClock::now() + std::chrono::seconds(timeout_seconds);
        }
    }

    ProgramEnd wait_for_end() {
        for (;;) {
            reap();
            const RunClock::time_point now = RunClock::now();
            // The program itself counts until it is reaped, even if it left its group.
            const bool group_there = !child_done_ || group_has_processes();
            if (!step(now, group_there)) {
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
    bool output_open() const {
        return output_fd_ >= 0;
    }

    void close_output() {
        if (output_fd_ >= 0) {
            close(output_fd_);
            output_fd_ = -1;
        }
    }

    // Decides what the time and the group's state call for; false when the run is over.
    bool step(RunClock::time_point now, bool group_there) {
        switch (stop_) {
        case Stop::NONE:
            if (deadline_ && now >= *deadline_) {
                end_.timed_out = true;
                stop_group(SIGTERM, now);
            } else if (child_done_ && !output_open() && !group_there) {
                return false;
            } else if (child_done_ && now >= ended_at_ + AFTER_END_WAIT) {
                end_.output_held = output_open();
                end_.left_running = group_there;
                stop_group(SIGTERM, now);
            }
            return true;
        case Stop::TERM_SENT:
            if (!group_there) {
                return false;
            }
            if (now >= stop_sent_at_ + STOP_GRACE) {
                stop_group(SIGKILL, now);
            }
            return true;
        case Stop::KILL_SENT:
            if (!group_there) {
                return false;
            }
            end_.group_outlived = now >= stop_sent_at_ + OUTLIVE_WAIT;
            return !end_.group_outlived;
        }
        return false;
    }

    // To the group, and to the program itself should it have left the group; an unreaped
    // program's id cannot have gone to another process.
    void signal_all(int signo) const {
        kill(-pid_, signo);
        if (!child_done_) {
            kill(pid_, signo);
        }
    }

    void stop_group(int signo, RunClock::time_point now) {
        signal_all(signo);
        stop_ = signo == SIGKILL ? Stop::KILL_SENT : Stop::TERM_SENT;
        stop_sent_at_ = now;
    }

    // A zombie still counts as a member of its group, so every child is reaped first: the
    // program, and its orphans, which come to vetkit-junit as their subreaper.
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

    bool group_has_processes() const {
        return kill(-pid_, 0) == 0 || errno == EPERM;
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
            earliest(now + GROUP_POLL);
        }
        int wait_ms = -1;
        if (next) {
            const auto left = std::chrono::ceil<milliseconds>(*next - now).count();
            wait_ms = static_cast<int>(std::max<decltype(left)>(left, 0));
        }
        // While the program runs, its output is read only when the pass-through can take a
        // whole read, so that a slow reader of vetkit-junit's output slows the program as a
        // pipe would; once it ended or is being stopped, the output is read whatever the room.
        const bool reads =
            output_open() && (reader_.can_pass_on_a_read() || child_done_ || stop_ != Stop::NONE);
        pollfd fds[3] = {{signal_fd_, POLLIN, 0},
                         {pass_through_.wake_fd(), POLLIN, 0},
                         {reads ? output_fd_ : -1, POLLIN, 0}};
        if (poll(fds, 3, wait_ms) <= 0) {
            return;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            take_signals(true);
        }
        if ((fds[1].revents & POLLIN) != 0) {
            pass_through_.take_wake();
        }
        if (reads && fds[2].revents != 0 && !reader_.read_from(output_fd_)) {
            close_output();
        }
    }

    // Waits for the pass-through to write what it holds: after a stop for DROP_WAIT at most,
    // otherwise until the timeout, if any; a signal to pass on ends the wait at once. What is
    // left then is dropped.
    void finish_passing_on() {
        const RunClock::time_point now = RunClock::now();
        const std::optional<RunClock::time_point> until =
            stop_ != Stop::NONE ? std::optional(now + DROP_WAIT) : deadline_;
        while (!pass_through_.drained() && end_.passed_on == 0) {
            int wait_ms = -1;
            if (until) {
                const auto left = std::chrono::ceil<milliseconds>(*until - RunClock::now());
                if (left.count() <= 0) {
                    return;
                }
                wait_ms = static_cast<int>(left.count());
            }
            pollfd fds[2] = {{signal_fd_, POLLIN, 0}, {pass_through_.wake_fd(), POLLIN, 0}};
            if (poll(fds, 2, wait_ms) <= 0) {
                continue;
            }
            if ((fds[0].revents & POLLIN) != 0) {
                take_signals(false);
            }
            if ((fds[1].revents & POLLIN) != 0) {
                pass_through_.take_wake();
            }
        }
    }

    // SIGCHLD only wakes the loop; the others are passed on to the group, which is then stopped.
    // Without `group_there` (after the run) the first one is only noted, for vetkit-junit to end
    // by.
    void take_signals(bool group_there) {
        signalfd_siginfo info{};
        while (read(signal_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            const int signo = static_cast<int>(info.ssi_signo);
            if (signo == SIGCHLD) {
                continue;
            }
            end_.passed_on = end_.passed_on != 0 ? end_.passed_on : signo;
            if (!group_there) {
                continue;
            }
            signal_all(signo);
            if (stop_ == Stop::NONE) {
                stop_ = Stop::TERM_SENT;
                stop_sent_at_ = RunClock::now();
            }
        }
    }

    // What is waiting in the pipe when the group is gone; a writer outside the group (one that
    // left it) cannot keep the run going.
    void take_last_output() {
        for (int i = 0; i < FINAL_READS && output_open(); ++i) {
            pollfd fd = {output_fd_, POLLIN, 0};
            if (poll(&fd, 1, 0) <= 0 || !reader_.read_from(output_fd_)) {
                break;
            }
        }
        close_output();
    }

    pid_t pid_;
    int output_fd_;
    int signal_fd_;
    ReportReader& reader_;
    const PassThrough& pass_through_;
    std::optional<RunClock::time_point> deadline_;
    bool child_done_ = false;
    int child_status_ = 0;
    RunClock::time_point ended_at_;
    Stop stop_ = Stop::NONE;
    RunClock::time_point stop_sent_at_;
    ProgramEnd end_;
};

// The child's side of the fork: a group of its own, the signal mask and SIGPIPE as a program
// expects them, the pipe as standard output. On a failed exec, its errno goes up `status_fd`.
[[noreturn]] void start_child(char* const* argv, int output_fd, int status_fd,
                              const sigset_t& old_mask) {
    setpgid(0, 0);
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    std::signal(SIGPIPE, SIG_DFL);
    dup2(output_fd, STDOUT_FILENO);
    execvp(argv[0], argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t sent = write(status_fd, &error, sizeof error);
    _exit(127);
}

} // namespace

ProgramEnd run_program(char* const* argv, unsigned int timeout_seconds, ReportInput& input) {
    const RunClock::time_point start = RunClock::now();
    ProgramEnd end;
    int output[2] = {-1, -1};
    int status[2] = {-1, -1};
    if (pipe2(output, O_CLOEXEC) != 0 || pipe2(status, O_CLOEXEC) != 0) {
        end.start_failure = "cannot make a pipe: " + error_text(errno);
        input = ReportReader(start, nullptr).finish(RunClock::now());
        return end;
    }
    sigset_t watched;
    sigemptyset(&watched);
    for (const int signo : PASSED_ON_SIGNALS) {
        sigaddset(&watched, signo);
    }
    sigaddset(&watched, SIGCHLD);
    sigset_t old_mask;
    sigprocmask(SIG_BLOCK, &watched, &old_mask);
    const int signal_fd = signalfd(-1, &watched, SFD_CLOEXEC | SFD_NONBLOCK);
    prctl(PR_SET_CHILD_SUBREAPER, 1);

    const pid_t pid = fork();
    if (pid == 0) {
        start_child(argv, output[1], status[1], old_mask);
    }
    close(output[1]);
    close(status[1]);
    int exec_error = 0;
    if (pid < 0) {
        end.start_failure = "cannot start a process: " + error_text(errno);
    } else {
        // Also here, so that the group exists before the first signal to it, whoever runs first.
        setpgid(pid, pid);
        if (read(status[0], &exec_error, sizeof exec_error) ==
            static_cast<ssize_t>(sizeof exec_error)) {
            end.start_failure =
                std::string("cannot run ") + argv[0] + ": " + error_text(exec_error);
            waitpid(pid, nullptr, 0);
        }
    }
    close(status[0]);
    if (end.start_failure.empty()) {
        // Its thread starts only now: after the fork, and with the watched signals blocked, so
        // that only the signalfd takes them.
        PassThrough pass_through(STDOUT_FILENO);
        ReportReader reader(start, &pass_through);
        Run run(pid, output[0], signal_fd, timeout_seconds, reader, pass_through);
        end = run.wait_for_end();
        input = reader.finish(RunClock::now());
    } else {
        close(output[0]);
        input = ReportReader(start, nullptr).finish(RunClock::now());
    }
    if (signal_fd >= 0) {
        close(signal_fd);
    }
    return end;
}
