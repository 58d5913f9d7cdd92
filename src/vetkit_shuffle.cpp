// vetkit_shuffle.cpp - splitmix64 and a Fisher-Yates shuffle, so that a seed names one order
// whatever the standard library.
#include "vetkit_shuffle.h"

#include <chrono>
#include <limits>
#include <unistd.h>
#include <utility>

namespace vetkit {

std::uint64_t ShuffleSource::next() {
    constexpr std::uint64_t GOLDEN_GAMMA = 0x9e3779b97f4a7c15U;
    constexpr std::uint64_t MIX_1 = 0xbf58476d1ce4e5b9U;
    constexpr std::uint64_t MIX_2 = 0x94d049bb133111ebU;
    state_ += GOLDEN_GAMMA;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30U)) * MIX_1;
    z = (z ^ (z >> 27U)) * MIX_2;
    return z ^ (z >> 31U);
}

std::uint64_t ShuffleSource::below(std::uint64_t bound) {
    // Numbers at or past the last whole multiple of `bound` are drawn again, so that no remainder
    // comes up more often than another.
    constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = MAX - MAX % bound;
    std::uint64_t drawn = next();
    while (drawn >= limit) {
        drawn = next();
    }
    return drawn % bound;
}

void shuffle(std::vector<int>& indices, ShuffleSource& source) {
    for (std::size_t i = indices.size(); i > 1; --i) {
        const std::size_t j = static_cast<std::size_t>(source.below(i));
        std::swap(indices[i - 1], indices[j]);
    }
}

std::uint64_t fresh_seed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    ShuffleSource mixer(static_cast<std::uint64_t>(nanoseconds) ^
                        (static_cast<std::uint64_t>(getpid()) << 32U));
    return mixer.next();
}

} // namespace vetkit
