// vetkit_shuffle.h - private: the random order of a shuffled run, the same from the same seed on
// every platform.
#pragma once

#include <cstdint>
#include <vector>

namespace vetkit {

// splitmix64: a small generator whose numbers depend on its seed alone.
class ShuffleSource {
  public:
    explicit ShuffleSource(std::uint64_t seed) : state_(seed) {}

    // The next number of the sequence.
    std::uint64_t next();

    // A number from 0 to bound - 1, each as likely; `bound` is at least 1.
    std::uint64_t below(std::uint64_t bound);

  private:
    std::uint64_t state_;
};

// Puts `indices` into an order drawn from `source` (Fisher-Yates), each order as likely.
void shuffle(std::vector<int>& indices, ShuffleSource& source);

// A seed for a shuffled run that was given none, another one in each run.
std::uint64_t fresh_seed();

} // namespace vetkit
