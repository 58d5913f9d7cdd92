// signal_watch.h - the signals that stop vetkit-junit (SIGINT, SIGTERM, SIGHUP), taken through a
// descriptor that a poll loop waits on, so that a stop is handled between reads, never inside one.
#pragma once

#include "unique_fd.h"

#include <csignal>
#include <string>

namespace vetkit_junit {

// The signals that a user or a CI job sends to stop vetkit-junit.
inline constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// Blocks the stop signals (and SIGCHLD with `with_child_signal`) and reads them from a signalfd.
// They stay blocked after the object is gone, so that the caller can still write its file before
// it ends by the signal it got.
class SignalWatch {
  public:
    explicit SignalWatch(bool with_child_signal);

    // Why the signals cannot be watched ("cannot watch for signals: ..."); empty when they are.
    const std::string& failure() const {
        return failure_;
    }
    // The descriptor to poll for POLLIN; -1 when the signals cannot be watched.
    int fd() const {
        return fd_.get();
    }
    // The mask that was in force before, for a child to restore.
    const sigset_t& old_mask() const {
        return old_mask_;
    }
    // Reads every signal that came; returns the first stop signal among them, 0 for none
    // (SIGCHLD only wakes the poll).
    int take();

  private:
    UniqueFd fd_;
    sigset_t old_mask_{};
    std::string failure_;
};

} // namespace vetkit_junit
