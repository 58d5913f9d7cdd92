// pass_through.cpp - the writer thread behind PassThrough: a bounded queue, blocking writes and
// an eventfd that tells the poll loop each time a write has finished.
#include "pass_through.h"

#include "unique_fd.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <sys/eventfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace vetkit_junit {

namespace {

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

} // namespace

// What the object and its thread share; the thread keeps it alive should it outlive the object.
struct PassThrough::Shared {
    explicit Shared(int out_fd) : fd(out_fd), wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

    // Called with `mutex` held.
    std::size_t room() const {
        const std::size_t used = pending.size() + in_flight;
        return used < QUEUE_BYTES ? QUEUE_BYTES - used : 0;
    }

    const int fd;
    const UniqueFd wake;
    mutable std::mutex mutex;
    std::condition_variable queued;
    std::string pending;       // not yet taken by the thread
    std::size_t in_flight = 0; // taken by the thread and being written
    bool broken = false;       // a write failed: nothing more goes out
    bool cut = false;          // a push did not fit: nothing more is queued
    bool closing = false;      // the object is gone: the thread ends
};

void PassThrough::write_queued(const std::shared_ptr<Shared>& shared) {
    std::string out;
    for (;;) {
        {
            std::unique_lock lock(shared->mutex);
            shared->queued.wait(lock, [&] { return shared->closing || !shared->pending.empty(); });
            if (shared->closing) {
                return;
            }
            out.clear();
            out.swap(shared->pending);
            shared->in_flight = out.size();
        }
        const bool written = write_all(shared->fd, out.data(), out.size());
        {
            const std::lock_guard lock(shared->mutex);
            shared->in_flight = 0;
            shared->broken = !written;
            if (!written) {
                shared->pending.clear();
            }
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t told = write(shared->wake.get(), &one, sizeof one);
        if (!written) {
            return;
        }
    }
}

PassThrough::PassThrough(int fd) : shared_(std::make_shared<Shared>(fd)) {
    if (!shared_->wake.is_open()) {
        return;
    }
    try {
        std::thread(write_queued, shared_).detach();
        threaded_ = true;
    } catch (const std::system_error&) {
        // Without a thread, each push writes at once, as a plain pipe through would.
    }
}

PassThrough::~PassThrough() {
    const std::lock_guard lock(shared_->mutex);
    shared_->closing = true;
    shared_->pending.clear();
    shared_->queued.notify_one();
}

void PassThrough::push(const char* data, std::size_t size) {
    if (!threaded_) {
        shared_->broken = shared_->broken || !write_all(shared_->fd, data, size);
        return;
    }
    const std::lock_guard lock(shared_->mutex);
    const std::size_t used = shared_->pending.size() + shared_->in_flight;
    shared_->cut = shared_->cut || used + size > LIMIT_BYTES;
    if (shared_->broken || shared_->cut) {
        return;
    }
    shared_->pending.append(data, size);
    shared_->queued.notify_one();
}

std::size_t PassThrough::room() const {
    const std::lock_guard lock(shared_->mutex);
    // Bytes that can no longer go out cost no room.
    return shared_->broken || shared_->cut ? QUEUE_BYTES : shared_->room();
}

bool PassThrough::drained() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->broken || (shared_->pending.empty() && shared_->in_flight == 0);
}

int PassThrough::wake_fd() const {
    return shared_->wake.get();
}

void PassThrough::take_wake() const {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(shared_->wake.get(), &count, sizeof count);
}

} // namespace vetkit_junit
