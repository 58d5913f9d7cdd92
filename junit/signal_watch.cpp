// signal_watch.cpp - the stop signals blocked and read from a signalfd.
#include "signal_watch.h"

#include "error_text.h"

#include <cerrno>
#include <sys/signalfd.h>

namespace vetkit_junit {

SignalWatch::SignalWatch(bool with_child_signal) {
    sigset_t watched;
    sigemptyset(&watched);
    for (const int signo : STOP_SIGNALS) {
        sigaddset(&watched, signo);
    }
    if (with_child_signal) {
        sigaddset(&watched, SIGCHLD);
    }
    // Blocking comes before the descriptor is made: a signal left unblocked would be delivered the
    // usual way instead of staying pending for it.
    if (sigprocmask(SIG_BLOCK, &watched, &old_mask_) != 0) {
        failure_ = "cannot block signals: " + junit_error_text(errno);
        return;
    }
    // Nonblocking, so that the loop in take() ends once no signal is pending instead of hanging
    // there.
    fd_.reset(signalfd(-1, &watched, SFD_CLOEXEC | SFD_NONBLOCK));
    if (!fd_.is_open()) {
        failure_ = "cannot watch for signals: " + junit_error_text(errno);
    }
}

int SignalWatch::take() {
    int stop = 0;
    signalfd_siginfo info{};
    // After a failed constructor fd_ is still -1, so nothing is read and the result is 0.
    while (fd_.is_open() &&
           read(fd_.get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        const int signo = static_cast<int>(info.ssi_signo);
        // SIGINT read before SIGTERM gives SIGINT; the later one is consumed and dropped.
        if (signo != SIGCHLD && stop == 0) {
            stop = signo;
        }
    }
    return stop;
}

} // namespace vetkit_junit
