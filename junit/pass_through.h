// pass_through.h - passes a report on to standard output from a thread of its own, so that a
// reader that stops reading holds up that thread only, never the run.
#pragma once

#include <cstddef>
#include <memory>

namespace vetkit_junit {

// Bytes queued here are written to a file descriptor in order, with blocking writes, by a thread
// that the object starts. A caller that waits for room() keeps the queue within QUEUE_BYTES; a
// push that would take it past LIMIT_BYTES is dropped, with every later one, so that what goes
// out is always a start of what was pushed. After a write fails (a reader that closed: EPIPE,
// with SIGPIPE ignored) nothing more is passed on. Should the thread (or its eventfd) not be had,
// each push writes at once.
class PassThrough {
  public:
    static constexpr std::size_t QUEUE_BYTES = std::size_t{1024} * 1024;
    static constexpr std::size_t LIMIT_BYTES = 16 * QUEUE_BYTES;

    explicit PassThrough(int fd);
    PassThrough(const PassThrough&) = delete;
    PassThrough& operator=(const PassThrough&) = delete;
    // Drops what is still queued; a write still blocked is left to end with the process.
    ~PassThrough();

    // Queues `size` bytes, or drops them and all later ones when they would pass LIMIT_BYTES.
    void push(const char* data, std::size_t size);
    // How many more bytes the queue takes within QUEUE_BYTES.
    std::size_t room() const;
    // Every queued byte is written, or can no longer be.
    bool drained() const;
    // Readable after each write the thread finishes; poll it to wait for room or the drain.
    int wake_fd() const;
    // Empties the wake descriptor after it was readable.
    void take_wake() const;

  private:
    struct Shared;
    // The thread's body: writes what is queued until a write fails or the object is gone.
    static void write_queued(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    bool threaded_ = false; // false when no thread could be started: pushes write at once
};

} // namespace vetkit_junit
