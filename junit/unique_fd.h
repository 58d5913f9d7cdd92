// unique_fd.h - a file descriptor with one owner, closed when the owner goes.
#pragma once

#include <unistd.h>
#include <utility>

namespace vetkit_junit {

// Owns one descriptor, or none (-1); closes it on reset and destruction. Moves, never copies.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset(std::exchange(other.fd_, -1));
        }
        return *this;
    }
    ~UniqueFd() {
        reset();
    }

    // The descriptor, -1 for none; it stays owned here.
    int get() const {
        return fd_;
    }
    bool is_open() const {
        return fd_ >= 0;
    }
    // Closes the descriptor held, if any, and holds `fd` instead.
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            // A close that fails has released the descriptor all the same (Linux), and nothing
            // is written through these ones that a failed close could lose.
            ::close(fd_);
        }
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

// Both ends of a pipe; `error` holds errno when the pipe could not be made, else 0.
struct PipeFds {
    UniqueFd read_end;
    UniqueFd write_end;
    int error = 0;
};

// A pipe with both ends closed on exec.
PipeFds make_pipe();

} // namespace vetkit_junit
