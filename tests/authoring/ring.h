// ring.h - a ring buffer of ints, the small class of the authoring suites: the same tests of it
// written in VetKit's forms and in GoogleTest's.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

// Holds up to its capacity of values, oldest first; a push into a full ring drops the oldest.
// Every member may be called from several threads at once.
class Ring {
  public:
    // A ring of `capacity` slots; std::invalid_argument for none.
    explicit Ring(std::size_t capacity) : slots_(capacity) {
        if (capacity == 0) {
            throw std::invalid_argument("a ring needs a slot");
        }
    }

    // Adds `value` after the newest, dropping the oldest when the ring is full.
    void push(int value) {
        {
            const std::lock_guard lock(mutex_);
            slots_[(first_ + size_) % slots_.size()] = value;
            if (size_ < slots_.size()) {
                ++size_;
            } else {
                first_ = (first_ + 1) % slots_.size();
            }
        }
        pushed_.notify_one();
    }

    // Takes the oldest value out; std::out_of_range when the ring is empty.
    int pop() {
        const std::lock_guard lock(mutex_);
        if (size_ == 0) {
            throw std::out_of_range("pop from an empty ring");
        }
        return take();
    }

    // Takes the oldest value out, waiting for a push while the ring is empty.
    int pop_wait() {
        std::unique_lock lock(mutex_);
        pushed_.wait(lock, [this] { return size_ != 0; });
        return take();
    }

    // The value `index` places after the oldest; std::out_of_range past the newest.
    int at(std::size_t index) const {
        const std::lock_guard lock(mutex_);
        if (index >= size_) {
            throw std::out_of_range("ring index " + std::to_string(index) + " past " +
                                    std::to_string(size_) + " values");
        }
        return slots_[(first_ + index) % slots_.size()];
    }

    std::size_t size() const {
        const std::lock_guard lock(mutex_);
        return size_;
    }

    // The mean of the values held; 0 for an empty ring.
    double mean() const {
        const std::lock_guard lock(mutex_);
        double sum = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            sum += slots_[(first_ + i) % slots_.size()];
        }
        return size_ == 0 ? 0 : sum / static_cast<double>(size_);
    }

  private:
    // The oldest value, taken out; the lock is held and the ring holds a value.
    int take() {
        const int value = slots_[first_];
        first_ = (first_ + 1) % slots_.size();
        --size_;
        return value;
    }

    mutable std::mutex mutex_;
    std::condition_variable pushed_;
    std::vector<int> slots_;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
};
